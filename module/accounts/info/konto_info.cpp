#include "module/api/accounts/konto_info.h"

CKontoInfoImpl::CKontoInfoImpl(KO_INFO record) : record_(std::move(record)) {}

LONG CKontoInfoImpl::Id() const { return record_.ko_Id.LongOr(0); }
bool CKontoInfoImpl::Powiazane() const { return record_.ko_Powiazane.BoolOr(false); }
bool CKontoInfoImpl::Kartotekowe() const { return record_.ko_Kartotekowe.BoolOr(false); }
bool CKontoInfoImpl::Pozabilansowe() const { return record_.ko_Pozabilansowe.BoolOr(false); }
bool CKontoInfoImpl::Bilansowe() const { return record_.ko_Bilansowe.BoolOr(false); }
bool CKontoInfoImpl::Wynikowe() const { return record_.ko_Wynikowe.BoolOr(false); }
bool CKontoInfoImpl::Rozrachunkwe() const { return record_.ko_Rozrachunkowe.BoolOr(false); }
CString CKontoInfoImpl::Nazwa() const { return record_.ko_Nazwa.TextOr(L""); }
CString CKontoInfoImpl::Nr() const { return record_.ko_Nr.TextOr(L""); }
Variant CKontoInfoImpl::IdKartoteki() const { return record_.ko_IdKartoteki; }
Variant CKontoInfoImpl::IdBiezacejKartoteki() const { return record_.ko_IdBiezacejKartoteki; }
Variant CKontoInfoImpl::IdElementuKartoteki() const { return record_.ko_IdElementuKartoteki; }
Variant CKontoInfoImpl::IdKategorii() const { return record_.ko_IdKategorii; }
Variant CKontoInfoImpl::KategoriaWymagana() const { return record_.ko_KategoriaWymagana; }

bool CKontoInfoImpl::Walutowe(CString* currency) const {
  if (!record_.ko_Walutowe.BoolOr(false)) return false;
  if (currency) *currency = record_.ko_Waluta.TextOr(L"");
  return true;
}
