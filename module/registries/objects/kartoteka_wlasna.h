#pragma once

#include "module/registries/objects/kartoteka.h"

// A registry whose elements the user keeps himself.
class CCoKartotekaWlasna : public Kartoteka {
 public:
  // The elements are copied and deleted with the registry. Each is changed through its own object,
  // CCoKartotekaZwyklaElement, which takes its accounts along.
  static constexpr LONG kElementsPart = 1;
  // What a synthetic account's number and a dash leave.
  static constexpr LONG kMaxAnalyticLength = 46;

  CCoKartotekaWlasna();

  // Whether elements or accounts depend on the length of the analytic numbers.
  bool IsLengthSettled();

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  void ValidateDefinition() override;
  int Edit(CWnd* parent) override;

 private:
  static constexpr tagDataInfo kDataSets[] = {kRegistryRow,
                                              {.lID = kElementsPart,
                                               .lLevel = 1,
                                               .bstrName = L"Pozycje",
                                               .bstrTable = L"pk_KartotekaPozycja",
                                               .bstrKey = L"kwp_Id",
                                               .bstrForeignKey = L"kwp_IdKartoteki",
                                               .eLoadMode = lmLate,
                                               .eJoinMode = jmRight}};

  bool CopiedNumbersFit(LONG length);
  bool HasChangedElements();
};
