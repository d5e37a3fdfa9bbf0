#pragma once

#include "module/startwizard/pages/kreator_page.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// The company's phones and faxes, which the host's phone component adds, changes and deletes, and its main
// bank account, which must exist before the first start: its name, number (named at its field when it does
// not check), IBAN form, bank, currency and opening balance.
class CWizPage2a : public CKreatorPage {
 public:
  explicit CWizPage2a(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Podmiot "; }
  CString GetSubtitle() const override { return L"Telefony i rachunki"; }

  void DodajTelefon();
  void PoprawTelefon();
  void UsunTelefon();

 protected:
  void SubclassControls() override;
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;
  bool PreTranslateMessage(const ui::Key& key) override;

 private:
  // Shows the phones anew, standing on `id`.
  void RefreshPhones(const Variant& id);
  bool ReadAccount(_Recordset* account);

  CListCnt telefony_;
  // The account was read and has a currency.
  bool read_ok_ = false;
  bool in_use_ = false;
};
