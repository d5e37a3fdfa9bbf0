#pragma once

#include "module/registries/objects/kartoteka.h"

// The registry of a source kind. It comes with the company; only its name can be changed.
class CCoKartotekaStala : public Kartoteka {
 public:
  CCoKartotekaStala();

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostDuplicate(const Variant& source_id) override;
  void ValidateDefinition() override;
  int Edit(CWnd* parent) override;

 private:
  static constexpr tagDataInfo kDataSets[] = {kRegistryRow};
};
