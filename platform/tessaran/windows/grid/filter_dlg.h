#pragma once

#include "platform/tessaran/windows/grid/data/sql_parameters.h"
#include "platform/ui/window_handle.h"

// Asks the user for the parameters of a statement; sql_parameters.h says how they are written.
class CFilterDlg {
 public:
  // What is asked for. Whatever is not stays in the text.
  enum Mode { kValues = 1, kDateRange = 2, kValuesAndDateRange = 3 };

  // The control of the first value; the others follow it in the order of the text.
  static constexpr UINT kFirstValueId = 1100;
  static constexpr UINT kDateFromId = 1001;
  static constexpr UINT kDateToId = 1002;

  CFilterDlg(TextView text, Mode mode, HWND parent, TextView title);

  // Answers IDOK or IDCANCEL. With nothing to ask for it answers IDOK at once.
  int DoModal();
  // The statement, after IDOK with the values in it as literals.
  const CString& GetText() const { return text_; }
  // Replaces the date ranges in `text` by conditions on the days chosen.
  void UpdateDateRangeIfPresent(CString& text) const;

 private:
  CString text_;
  Mode mode_;
  HWND parent_;
  CString title_;
  grid::DateRange range_;
};
