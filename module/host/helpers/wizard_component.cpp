#include "module/host/helpers/wizard_component.h"

#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"

bool UruchomKomponentKreatora(IUnknown* host) {
  constexpr LONG kAccountingRequest = 8;
  if (!host) return false;
  const auto wizard = com::Query<IFlgWizardComponent>(com::Create<IUnknown>(CLSID_WizardComponent));
  if (!wizard) return false;

  LONG count = 0;
  bool handled = false;
  const HRESULT hr =
      wizard->Run(ActiveConnection(host), CurrentUserName(host), kAccountingRequest, &count, &handled);
  return SUCCEEDED(hr) && (handled || count != 0);
}
