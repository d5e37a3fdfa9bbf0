#include "module/host/svc_app.h"

#include <dlfcn.h>

#include "platform/tessaran/hook_support.h"
#include "platform/tessaran/instance.h"

namespace {

// The tracing library is optional. It is told the address at which this module is loaded.
void HookTracing() {
  void* library = dlopen("wibolt.so", RTLD_NOW);
  const auto hook = reinterpret_cast<void (*)(void*)>(library ? dlsym(library, "HookModule") : nullptr);
  Dl_info module{};
  if (hook && dladdr(reinterpret_cast<void*>(&HookTracing), &module)) hook(module.dli_fbase);
}

UINT WithDefaultIcon(UINT style) {
  const UINT buttons = style & MB_TYPEMASK;
  const bool usual =
      buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_YESNO;
  return usual && !(style & MB_ICONMASK) ? style | MB_ICONEXCLAMATION : style;
}

}  // namespace

void CFlgSvcApp::InitInstance() {
  HookTracing();
  SetupRegistry();
  CHookSupp::InitCtrlsDll();
  CHookSupp::InitGrid();
}

void CFlgSvcApp::ExitInstance() { CHookSupp::TerminateGrid(); }

void CFlgSvcApp::SetupRegistry() { profile_name_ = name_ + L"\\1.0"; }

int CFlgSvcApp::DoMessageBox(TextView text, UINT style, HWND owner) {
  CString caption = L"Kalvero QX";
  if (const auto title = com::Query<IFlgTitle>(CRtInstance::GetInstanceNoAssert())) {
    com::Ignore(title->GetTitle(0, &caption));
  }
  return ui::ShowMessage(
      {.owner = owner, .caption = caption, .text = CString(text), .style = WithDefaultIcon(style)});
}
