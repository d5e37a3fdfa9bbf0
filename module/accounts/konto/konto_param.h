#pragma once

#include "module/api/accounts/konto.h"
#include "platform/com/object.h"

class CCoKontoParam : public com::Implements<IKontoParam> {
 public:
  HRESULT get_Typ(LONG* placement) override { return com::Store(placement, placement_); }
  HRESULT put_Typ(LONG placement) override { return com::Store(&placement_, placement); }
  HRESULT get_Parent(Variant* parent) override { return com::Store(parent, parent_); }
  HRESULT put_Parent(const Variant& parent) override { return com::Store(&parent_, parent.Target()); }
  HRESULT get_SprawdzajKartotekowe(bool* check) override { return com::Store(check, check_registries_); }
  HRESULT put_SprawdzajKartotekowe(bool check) override { return com::Store(&check_registries_, check); }
  HRESULT get_NrKonta(CString* number) override { return com::Store(number, number_); }
  HRESULT put_NrKonta(TextView number) override { return com::Store(&number_, number); }
  HRESULT get_DodajDoKlasyfikacjiKont(LONG* add) override { return com::Store(add, classify_); }
  HRESULT put_DodajDoKlasyfikacjiKont(LONG add) override { return com::Store(&classify_, add); }

 private:
  LONG placement_ = kNewSynthetic;
  Variant parent_ = LONG{0};
  bool check_registries_ = true;
  CString number_;
  LONG classify_ = 1;
};
