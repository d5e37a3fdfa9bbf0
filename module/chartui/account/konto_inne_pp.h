#pragma once

#include "module/moduleui/dialogs/property_page.h"

class CCoKonto;

// The page "Inne": the further names, the currency and the category of postings.
class CKonto_InnePP : public CFlgObjectPropertyPage {
 public:
  explicit CKonto_InnePP(CCoKonto& account);

  ui::DialogTemplate Template() const override;
  bool OnSetActivePage() override;

 protected:
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;

 private:
  void LoadCurrencies(CFlgDataExchange& dx);
  void UpdateControls();
  // Empty when the user may change it.
  TextView WhyCurrencyIsFixed() const;
  bool StartsSettling() const;

  CCoKonto& account_;
  // The symbols, by the numbers of the combo's items.
  std::vector<CString> currencies_;
};
