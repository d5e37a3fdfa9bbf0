#pragma once

#include "module/moduleui/dialogs/property_page.h"
#include "module/userobjects/windows/pola_wlasne_cnt.h"

class CCoKonto;

// The page "Własne": the account's own fields, whose values are edited one at a time. The sheet has it only
// when accounts have own fields.
class CKonto_WlasnePP : public CFlgObjectPropertyPage {
 public:
  explicit CKonto_WlasnePP(CCoKonto& account);

  // Whether the account has own fields to show.
  static bool HasOwnFields(CCoKonto& account);

  ui::DialogTemplate Template() const override;

 protected:
  void OnLoadData(CFlgDataExchange& dx) override;

 private:
  CPolaWlasneCnt fields_;
};
