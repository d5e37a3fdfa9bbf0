#include "module/host/reporting/report_error.h"

#include <algorithm>

#include "platform/ado/ado.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/messages.h"

namespace {

struct Mapping {
  HRESULT database;
  HRESULT framework;
};

constexpr Mapping kMappings[] = {
    {DB_E_PERMISSIONDENIED, kErrPermissionDenied},
    {DB_E_ERRORSINCOMMAND, kErrBadCommand},
    {DB_E_ERRORSOCCURRED, kErrInvalidData},
    {DB_E_INTEGRITYVIOLATION, kErrIntegrityViolation},
    {DB_E_ABORTLIMITREACHED, kErrCommandTimeout},
    {DB_E_CONCURRENCYVIOLATION, kErrChangedByAnotherUser},
    {DB_E_TIMEOUT, kErrLockTimeout},
    {adErrNoCurrentRecord, kErrObjectNotFound},
};

bool IsAdoError(HRESULT hr) {
  constexpr HRESULT kFacility = com::Code(0x800A0000);
  return (hr & kFacility) == kFacility;
}

// A full disk, a read-only file and a damaged one are described where they are found, with the file named.
bool IsStorageFailure(HRESULT hr) {
  return hr == STG_E_MEDIUMFULL || hr == STG_E_DISKISWRITEPROTECTED || hr == STG_E_DOCFILECORRUPT;
}

}  // namespace

bool IsSelfDescribed(HRESULT hr) {
  return hr == E_ACCESSDENIED || IsStorageFailure(hr) || std::ranges::count(kSelfDescribedErrors, hr) > 0;
}

HRESULT ReportErrorText(const CLSID& clsid, const IID& iid, HRESULT hr, CString description) {
  CString source;
  if (clsid != CLSID_NULL) com::Ignore(ProgIDFromCLSID(clsid, &source));
  com::SetErrorInfo({.code = hr, .description = std::move(description), .source = source, .iid = iid});
  return hr;
}

HRESULT ReportError(const CLSID& clsid, const IID& iid, HRESULT hr, std::initializer_list<TextView> inserts) {
  const com::ErrorInfo* found = IsStorageFailure(hr) ? com::PeekErrorInfo(hr) : nullptr;
  if (found && !found->description.empty()) return ReportErrorText(clsid, iid, hr, found->description);
  return ReportErrorText(clsid, iid, hr, CDrvSmartMessage(hr).FormatList(inserts));
}

HRESULT MapDbError(const CLSID& clsid, const IID& iid, HRESULT hr, TextView insert) {
  if (SUCCEEDED(hr) || IsSelfDescribed(hr)) return hr;
  // Only the lock knows who holds the object, only the script what failed, and only a dependent object whose
  // own field is empty, so their messages must reach the user.
  if (hr == kErrObjectLocked || hr == kErrScriptFailed || hr == kErrRequiredOwnFieldEmpty)
    return com::PeekErrorInfo(hr) ? hr : ReportError(clsid, iid, hr);

  const auto mapping = std::ranges::find(kMappings, hr, &Mapping::database);
  // Only the database knows which value it did not take, and why.
  const com::ErrorInfo* refused = hr == DB_E_ERRORSOCCURRED ? com::PeekErrorInfo(hr) : nullptr;
  if (refused && !refused->description.empty()) {
    return ReportErrorText(clsid, iid, mapping->framework,
                           CDrvSmartMessage(mapping->framework).Format(insert) + L' ' + refused->description);
  }
  if (mapping != std::end(kMappings)) return ReportError(clsid, iid, mapping->framework, {insert});
  if (IsDrvError(hr)) return ReportError(clsid, iid, hr, {insert});
  return IsAdoError(hr) ? hr : ReportError(clsid, iid, kErrDatabase, {insert});
}

HRESULT KeepDescription(HRESULT hr) {
  const com::ErrorInfo* info = hr == E_FAIL ? com::PeekErrorInfo(hr) : nullptr;
  return info && !info->description.empty() ? com::Fail(kErrAlreadyReported, info->description) : hr;
}

HRESULT ReportScriptFailure(HRESULT cause, TextView function) {
  // The innermost failure of nested events says all there is to say.
  if (cause == kErrScriptFailed) return cause;
  const CString place = function.empty() ? CString() : CString(function) + L": ";
  return com::Fail(kErrScriptFailed,
                   CDrvSmartMessage(kErrScriptFailed).Format() + L' ' + place + com::ErrorText(cause));
}
