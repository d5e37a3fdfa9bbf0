#pragma once

#include "platform/com/error.h"

// How database failures reach callers. They tell these apart.
inline constexpr HRESULT DB_E_CANTCONVERTVALUE = com::Code(0x80040E07);
inline constexpr HRESULT DB_E_PERMISSIONDENIED = com::Code(0x80040E09);
inline constexpr HRESULT DB_E_PARAMNOTOPTIONAL = com::Code(0x80040E10);
inline constexpr HRESULT DB_E_ERRORSINCOMMAND = com::Code(0x80040E14);
inline constexpr HRESULT DB_E_ERRORSOCCURRED = com::Code(0x80040E21);
inline constexpr HRESULT DB_E_INTEGRITYVIOLATION = com::Code(0x80040E2F);
inline constexpr HRESULT DB_E_ABORTLIMITREACHED = com::Code(0x80040E31);
inline constexpr HRESULT DB_E_NOTABLE = com::Code(0x80040E37);
inline constexpr HRESULT DB_E_CONCURRENCYVIOLATION = com::Code(0x80040E38);
inline constexpr HRESULT DB_E_DATAOVERFLOW = com::Code(0x80040E57);
inline constexpr HRESULT DB_E_TIMEOUT = com::Code(0x80040E97);
inline constexpr HRESULT XACT_E_NOTRANSACTION = com::Code(0x8004D00E);
inline constexpr HRESULT XACT_E_XTIONEXISTS = com::Code(0x8004D013);

namespace tsql {

// A failed batch. The description says what is wrong; `line` counts from 1 in the batch that was sent,
// and is 0 when the failure has no place.
class Error : public _com_error {
 public:
  Error(HRESULT code, CString description, int line = 0)
      : _com_error(code, std::move(description)), line_(line) {}

  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace tsql
