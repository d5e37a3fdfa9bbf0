#pragma once

#include "module/api/registries/karoteki_powiazane_konta.h"
#include "platform/com/object.h"

class CCoKarotekiPowiazaneKonta : public com::Implements<IKarotekiPowiazaneKonta> {
 public:
  HRESULT Edit(IFlgDataFactory* factory, LONG document_type, IObiektyKartotekoweNaDokumencie* objects,
               ISI_DefinicjeAnalityk* definitions, LONG year_id, TextView number, IFlgWnd* parent) override;
  HRESULT PodajDaneKartotekPowiazanych(IFlgDataFactory* factory, LONG year_id, TextView number,
                                       IUstawDaneAnalitykDlaKP* subscriber) override;
  HRESULT SprawdzanieAnalityk(IFlgDataFactory* factory, LONG year_id, ISI_DefinicjeAnalityk* definitions,
                              CString* report, bool* valid) override;
};
