#include "module/openingbalance/windows/transfer/przenoszenie_bo_dlg.h"

#include "module/openingbalance/dialogs.h"
#include "module/resources/transfer_wizard.h"

static_assert(CWizardSheet::kFinished == ID_WIZFINISH);

CPrzenoszenieBODlg::CPrzenoszenieBODlg(IFlgInstance* instance, CPrzenoszenieBOKontekst& context,
                                       TextView caption, CWnd* parent)
    : CWizardSheet(kDialogPrzenoszenieBO, caption, parent),
      instance_(instance),
      context_(context),
      konta_(instance),
      analiza_(instance),
      bledne_dane_(instance),
      postep_(instance),
      raport_(instance) {
  for (CWizardPage* page :
       std::initializer_list<CWizardPage*>{&konta_, &analiza_, &bledne_dane_, &postep_, &raport_})
    AddPage(*page);
  SetHelpTopic(L"Przeniesienie_bilansu_zamkniecia");
}

CPrzenoszenieBODlg::~CPrzenoszenieBODlg() { DestroyWindow(); }

int RunPrzenoszenieBOWizard(IFlgInstance* instance, CPrzenoszenieBOKontekst& context) {
  return CPrzenoszenieBODlg(instance, context, L"Przeniesienie bilansu zamknięcia").DoModal();
}
