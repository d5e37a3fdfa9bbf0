#include "module/openingbalance/windows/transfer/przenoszenie_page.h"

#include "module/openingbalance/windows/transfer/przenoszenie_bo_dlg.h"
#include "platform/tessaran/instance.h"

CPrzenoszenieBOPPage::CPrzenoszenieBOPPage(IFlgInstance* instance, UINT template_id)
    : CWizardPage(template_id), instance_(instance) {}

CPrzenoszenieBOKontekst& CPrzenoszenieBOPPage::PodajKontekst() const {
  auto* wizard = dynamic_cast<CPrzenoszenieBODlg*>(sheet());
  com::Require(wizard, E_POINTER);
  return wizard->kontekst();
}

_ConnectionPtr CPrzenoszenieBOPPage::PodajPolaczenie() const {
  return ActiveConnection(DataFactoryOf(instance_));
}

ULONG CPrzenoszenieBOPPage::PodajPrzyciskiKreatora(const CWizardSheet& sheet) const {
  const int index = sheet.GetPageIndex(*this);
  const int last = sheet.GetPageCount() - 1;
  ULONG buttons = 0;
  if (index > 0 && index < last) buttons |= CWizardSheet::kBack;
  buttons |= index < last ? CWizardSheet::kNext : CWizardSheet::kFinish;
  return buttons;
}

void CPrzenoszenieBOPPage::OnSetActive() {
  if (CWizardSheet* wizard = sheet()) wizard->SetWizardButtons(PodajPrzyciskiKreatora(*wizard));
}

ui::DialogTemplate CPrzenoszenieBOPPage::PageTemplate(TextView caption, ui::Item body) {
  // On a small screen, or at a large scale, the page scrolls rather than push the buttons off the screen.
  return {.caption = CString(caption), .body = ui::Scroll(std::move(body)), .margins = {0, 0}};
}
