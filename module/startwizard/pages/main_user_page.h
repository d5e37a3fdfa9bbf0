#pragma once

#include "module/startwizard/pages/kreator_page.h"

// The first name, surname, identifier and password of the company's main user, into the main user's row.
// The password is kept only as the password component's salted hash; the page shows a placeholder for a
// stored one, which turns back into that same hash.
class CWizPgSzef : public CKreatorPage {
 public:
  explicit CWizPgSzef(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Szef"; }
  LONG ClearErrors() override;

 protected:
  void SubclassControls() override;
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  // The initials of the names, while the identifier is empty or what the page proposed before.
  void ProposeIdentifier();

  CString proposed_;
  CString haslo_;
  CString haslo_powtorz_;
};
