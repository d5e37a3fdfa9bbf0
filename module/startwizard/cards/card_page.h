#pragma once

#include "module/startwizard/pages/kreator_page.h"

class CWizardDlg;

// "Karty płatnicze", for a company without a payment form for cards: whether receivables are settled by card,
// and the name of the centre that settles them. The set-up makes the centre a contractor and gives it the
// form. The choice of no cards is saved too.
class CWizPageKarta : public CKreatorPage {
 public:
  explicit CWizPageKarta(CWizardDlg& sheet);

  CString GetTitle() const override { return L"Parametry"; }
  ui::DialogTemplate Template() const override;
  // The tax book has its own page of parameters before this one.
  LONG ClearErrors() override;

 protected:
  void SubclassControls() override;
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  void EnableCentre();

  CWizardDlg& sheet_;
};
