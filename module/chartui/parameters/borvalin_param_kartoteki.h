#pragma once

#include "module/accounts/parameters/konta_specjalne.h"
#include "module/moduleui/dialogs/property_page.h"

// The page on which the user chooses how registry accounts are named, for each source kind that has a choice.
class CBorvalinParam_Kartoteki : public CFlgObjectPropertyPage {
 public:
  explicit CBorvalinParam_Kartoteki(CCoKontaSpecjalne& parameters);

  ui::DialogTemplate Template() const override;

 protected:
  void OnLoadData(CFlgDataExchange& dx) override;

 private:
  struct Choice {
    UINT control;
    LONG source_kind;
  };

  std::vector<Choice> choices_;
};
