#pragma once

#include "module/registries/objects/kartoteka.h"

// Those elements of a fixed registry that pass up to three filters (see RegistryFilters) or an SQL condition.
// Validation gives it its source's length of analytic numbers. While it is in use only its name can change.
class CCoKartotekaFiltrowana : public Kartoteka {
 public:
  CCoKartotekaFiltrowana();

 protected:
  void ValidateDefinition() override;
  int Edit(CWnd* parent) override;

 private:
  static constexpr tagDataInfo kDataSets[] = {kRegistryRow};

  bool SelectsOtherElements();
  void ValidateFilters(LONG source_kind);
  void ValidateSqlFilter();
};
