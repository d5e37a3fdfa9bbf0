#include "app/instance/instance.h"

namespace app {
namespace {

HRESULT Verdict(const std::optional<CString>& refusal, CString* reason) {
  if (reason) *reason = refusal.value_or(L"");
  return refusal ? com::Fail(E_ACCESSDENIED, *refusal) : S_OK;
}

// S_FALSE when there is nothing to refuse.
HRESULT ShowRefusal(IFlgInstance& instance, const std::optional<CString>& refusal, HWND owner) {
  return refusal ? instance.ShowMessage(kProgramName, *refusal, owner) : S_FALSE;
}

}  // namespace

HRESULT Instance::GetUserName(CString* name) {
  return com::Guarded([&] { return com::Store(name, session().user().CurrentLogin()); });
}

HRESULT Instance::GetUserId(LONG* id) {
  return com::Guarded([&] { return com::Store(id, session().user().id()); });
}

// In this program nobody works with another user's rights.
HRESULT Instance::GetRightsUserName(CString* name) { return com::Store(name, CString()); }

HRESULT Instance::GetRightsUserId(LONG* id) { return com::Store(id, kNoId); }

// The staff of a company are its users: the first start enters its head as the main user.
HRESULT Instance::GetStaffMemberId(LONG* id) {
  return com::Guarded([&] { return com::Store(id, session().user().id()); });
}

HRESULT Instance::GetSessionMode(LONG* mode) { return com::Store(mode, session_mode_); }

HRESULT Instance::CheckPermission(LONG right, CString* reason) {
  return com::Guarded([&] { return Verdict(session().user().PermissionRefusal(right), reason); });
}

HRESULT Instance::ShowPermissionRefusal(LONG right, HWND owner) {
  return com::Guarded([&] { return ShowRefusal(*this, session().user().PermissionRefusal(right), owner); });
}

HRESULT Instance::CheckAccess(LONG access, CString* reason) {
  return com::Guarded([&] { return Verdict(session().user().AccessRefusal(access), reason); });
}

HRESULT Instance::ShowAccessRefusal(LONG access, HWND owner) {
  return com::Guarded([&] { return ShowRefusal(*this, session().user().AccessRefusal(access), owner); });
}

// A company switches a feature on or off for all programs of the family at once.
HRESULT Instance::CheckProgramAccess(LONG, LONG access, HWND owner) {
  return com::Guarded([&] {
    const std::optional<CString> refusal = session().user().AccessRefusal(access);
    if (owner) com::Check(ShowRefusal(*this, refusal, owner));
    return Verdict(refusal, nullptr);
  });
}

HRESULT Instance::ShowProgramAccessRefusal(LONG, LONG access, HWND owner) {
  return ShowAccessRefusal(access, owner);
}

HRESULT Instance::ShowProgramAccessRefusalList(std::span<const LONG>, LONG access, HWND owner) {
  return ShowAccessRefusal(access, owner);
}

HRESULT Instance::ConfirmProgramAccess(LONG program, LONG access, HWND owner) {
  return CheckProgramAccess(program, access, owner);
}

HRESULT Instance::ConfirmProgramAccessList(std::span<const LONG> programs, LONG access, HWND owner) {
  return programs.empty() ? E_INVALIDARG : CheckProgramAccess(programs.front(), access, owner);
}

}  // namespace app
