#pragma once

#include "module/api/registries/nadawanie_analityk.h"
#include "platform/com/object.h"

class CCoNadawanieAnalityk : public com::Implements<INadawanieAnalityk, IAnalyticNumberCheck> {
 public:
  // INadawanieAnalityk
  HRESULT Nadaj(IUnknown* host, LONG registry_key, CString* analytic) override;
  HRESULT NadajAnalitykeAutomatycznie(IUnknown* host, LONG registry_key, const Variant& element_id,
                                      bool in_open_transaction) override;
  HRESULT NadajAnalitykeUI(IUnknown* host, TextView account, LONG registry_key, const Variant& element_id,
                           HWND parent) override;
  HRESULT SaZapisy(IUnknown* host, LONG registry_key, LONG element_id, bool* has_entries) override;
  HRESULT SaZapisyEx(IUnknown* host, LONG registry_key, LONG element_id, bool* has_entries, bool* block1,
                     bool* block2, bool* block3) override;
  HRESULT Uzupelnij(LONG source_kind, TextView analytic, CString* completed) override;
  HRESULT SynchBorvalin(IUnknown* host, IUnknown* element, TextView analytic, LONG registry_key) override;
  HRESULT SynchOnDeleteBorvalin(IUnknown* host, IUnknown* element, LONG registry_key) override;
  HRESULT ElementyKartoteki(IUnknown* host, LONG registry_id, LONG shown) override;

  // IAnalyticNumberCheck
  HRESULT CheckNumber(IUnknown* host, LONG registry_key, LONG element_id, CString* analytic,
                      CString* objection) override;
};
