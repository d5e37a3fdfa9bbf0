#pragma once

#include <vector>

#include "platform/tessaran/windows/dialog/data_exchange.h"
#include "platform/ui/controls/edits.h"

class QCompleter;

// Completes what is typed into an edit from a list of texts, such as the towns already entered: the texts
// that begin with what has been typed, in either case, drop down under the edit, until the edit is hidden.
class CDrvAutoFill {
 public:
  CDrvAutoFill() = default;
  CDrvAutoFill(const CDrvAutoFill&) = delete;
  CDrvAutoFill& operator=(const CDrvAutoFill&) = delete;

  // Takes the place of an earlier list and edit. The edit must outlive this object or be the last to go.
  void Attach(CEdit& edit, std::vector<CString> texts);
  const std::vector<CString>& texts() const { return texts_; }

 private:
  std::vector<CString> texts_;
  QCompleter* completer_ = nullptr;
};

// Gives the edit the distinct, non-empty values of the column as completions, in alphabetical order. The
// table and column are names, quoted as such. `instance` is unused and kept for the callers' sake.
void CB_FillDistinct(_Connection* connection, IUnknown* instance, CFlgDataExchange& dx, UINT id,
                     CDrvAutoFill& fill, TextView table, TextView column);
