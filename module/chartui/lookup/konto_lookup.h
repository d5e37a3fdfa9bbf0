#pragma once

#include "module/api/accounts/konto_lookup.h"
#include "module/host/lists/flg_lookup.h"

class CCoKontoLookup : public com::Extends<CComFlgLookup, IKontoLookup> {
 public:
  HRESULT get_Typ(LONG* kind) override { return com::Store(kind, kind_, E_INVALIDARG); }
  HRESULT put_Typ(LONG kind) override { return com::Store(&kind_, kind); }
  HRESULT get_IdRokuObrotowego(LONG* year_id) override { return com::Store(year_id, year_id_, E_INVALIDARG); }
  HRESULT put_IdRokuObrotowego(LONG year_id) override { return com::Store(&year_id_, year_id); }
  HRESULT get_ExtraSqlWhere(CString* condition) override {
    return com::Store(condition, condition_, E_INVALIDARG);
  }
  HRESULT put_ExtraSqlWhere(TextView condition) override {
    return com::Store(&condition_, CString(condition));
  }
  HRESULT get_DomyslneKonto(CString* number) override {
    return com::Store(number, default_account_, E_INVALIDARG);
  }
  HRESULT put_DomyslneKonto(TextView number) override {
    return com::Store(&default_account_, CString(number));
  }
  HRESULT DisplayQXA() override;
  HRESULT get_FiltrTyp(LONG* kind) override { return com::Store(kind, kind_filter_, E_INVALIDARG); }
  HRESULT put_FiltrTyp(LONG kind) override { return com::Store(&kind_filter_, kind); }
  HRESULT get_FiltrPoziom(LONG* level) override { return com::Store(level, level_filter_, E_INVALIDARG); }
  HRESULT put_FiltrPoziom(LONG level) override { return com::Store(&level_filter_, level); }
  HRESULT get_FiltrKartotekowe(LONG* choice) override {
    return com::Store(choice, registry_filter_, E_INVALIDARG);
  }
  HRESULT put_FiltrKartotekowe(LONG choice) override { return com::Store(&registry_filter_, choice); }
  HRESULT get_AllowEditDekret(bool* allow) override { return com::Store(allow, allow_edit_, E_INVALIDARG); }
  HRESULT put_AllowEditDekret(bool allow) override { return com::Store(&allow_edit_, allow); }

 protected:
  int ShowDialog(CWnd* parent) override;
  void FillRow(_Recordset* row) override;

 private:
  void TakeParameters(const Variant& parameters);

  LONG kind_ = kLookupNothing;
  LONG year_id_ = 0;
  CString condition_;
  CString default_account_;
  LONG kind_filter_ = kAccountFilterAll;
  LONG level_filter_ = kAccountFilterAll;
  LONG registry_filter_ = kRegistryAccountsShown;
  bool allow_edit_ = true;
};
