#pragma once

#include "module/openingbalance/transfer/transfer_context.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/windows/wizard/wizard_sheet.h"

// The base of the pages of the transfer wizard (CPrzenoszenieBODlg). They keep what the user chooses in the
// sheet's transfer context, and each offers the buttons of its place: Next alone on the first page, Back and
// Next on those between, Finish alone on the last.
class CPrzenoszenieBOPPage : public CWizardPage {
 public:
  CPrzenoszenieBOPPage(IFlgInstance* instance, UINT template_id);

  // The sheet's; raises E_POINTER before the page is in a transfer wizard.
  CPrzenoszenieBOKontekst& PodajKontekst() const;
  const com::Ptr<IFlgInstance>& PodajInstancje() const { return instance_; }
  // The active connection of the instance's data factory; E_POINTER without a factory.
  _ConnectionPtr PodajPolaczenie() const;

  // The flags of CWizardSheet::SetWizardButtons for this page of `sheet`.
  virtual ULONG PodajPrzyciskiKreatora(const CWizardSheet& sheet) const;

  // Offers the page's buttons.
  void OnSetActive() override;

  // The label of the sheet's Next, as the wizard has it where a page does not rename it.
  static constexpr TextView kDalej = L"&Dalej>";

 protected:
  // A page of the wizard: its caption, and its controls beside the sheet's picture.
  static ui::DialogTemplate PageTemplate(TextView caption, ui::Item body);

 private:
  com::Ptr<IFlgInstance> instance_;
};
