#pragma once

#include <array>
#include <span>

#include "platform/base/types.h"
#include "platform/tessaran/errors.h"

// The Polish text of one error code. Each %s in it stands for the next insert.
struct DrvMessage {
  HRESULT code;
  TextView text;
  // Said when there are no inserts, if the text makes no sense without them.
  TextView bare_text = {};
};

// Adds a module's messages to the framework's for as long as it lives. The table must outlive it. The
// messages also describe a failure that is only a code, wherever com::ErrorText or ErrorMessage is asked.
class CDrvMessageTable {
 public:
  explicit CDrvMessageTable(std::span<const DrvMessage> messages);
  CDrvMessageTable(const CDrvMessageTable&) = delete;
  CDrvMessageTable& operator=(const CDrvMessageTable&) = delete;
  ~CDrvMessageTable();

 private:
  std::span<const DrvMessage> messages_;
};

// The message of an error code: `CDrvSmartMessage(kErrObjectLocked).Format(user, workstation)`.
// A missing insert is empty and a spare one is ignored. A code that no table holds gets a general text.
class CDrvSmartMessage {
 public:
  explicit CDrvSmartMessage(HRESULT code) : code_(code) {}

  CString FormatList(std::span<const TextView> inserts) const;

  template <class... Inserts>
  CString Format(const Inserts&... inserts) const {
    const std::array<TextView, sizeof...(Inserts)> list{TextView(inserts)...};
    return FormatList(list);
  }

 private:
  HRESULT code_;
};

// Whether the code lies in the range that the framework and its modules share.
constexpr bool IsDrvError(HRESULT code) { return code >= kErrFirst && code <= kErrLast; }
