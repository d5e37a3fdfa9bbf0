#include "app/window/first_start.h"

#include "module/api/startwizard/components.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/service.h"
#include "platform/tessaran/sql.h"

namespace app {

bool IsCompanySetUp(Host& host) {
  return Exists(ActiveConnection(host.factory()).get(), L"SELECT 1 FROM pd_RokObrotowy");
}

bool RunFirstStart(Host& host) {
  const auto wizard = com::Create<IFlgServiceView>(CLSID_CoKvoStartWizard);
  com::Ptr<IFlgWnd> parent;
  com::Check(host.instance()->GetViewHost(&parent));
  com::Check(wizard->Load(parent.get(), host.instance()));
  HRESULT hr = wizard->Activate();
  if (SUCCEEDED(hr)) hr = com::Demand<IFlgWizard>(wizard)->Run();
  {
    const com::ErrorInfoKeeper keeper;
    com::Check(wizard->Unload());
  }
  // E_FAIL is the wizard's own end, given up or refused with its message. Any other failure, such as a
  // company row that cannot be read, has not been told yet.
  if (hr != E_FAIL) com::Check(hr);
  return hr == S_OK;
}

}  // namespace app
