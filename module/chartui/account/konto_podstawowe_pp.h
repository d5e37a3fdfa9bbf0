#pragma once

#include "module/moduleui/dialogs/property_page.h"

class CCoKonto;

// The page "Podstawowe". Only the number's last part is typed. The kind and the settlement flag go to the
// account as soon as they are changed, since the other page depends on them.
class CKonto_PodstawowePP : public CFlgObjectPropertyPage {
 public:
  explicit CKonto_PodstawowePP(CCoKonto& account);

  ui::DialogTemplate Template() const override;
  // The number of a new account, else the name.
  void FocusFirstField();

 protected:
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;

 private:
  ui::Item NumberField() const;
  CString NumberHint() const;
  void LoadNumber(CFlgDataExchange& dx);
  void LoadVatRates(CFlgDataExchange& dx);

  void OnKindChanged();
  void UpdateControls();
  // Each is empty when the user may change the field.
  TextView WhyNumberIsFixed() const;
  TextView WhyKindIsFixed() const;
  TextView WhySettlementIsFixed() const;

  CCoKonto& account_;
};
