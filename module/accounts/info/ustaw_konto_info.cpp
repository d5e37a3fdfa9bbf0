#include "module/api/accounts/konto_info.h"
#include "module/host/object/data_sets.h"

CUstawKontoInfo::CUstawKontoInfo(IFlgItem* item, _Recordset* row) : row_(row), item_(item) {
  com::Require(row, E_POINTER);
}

com::Ptr<IUnknown> CUstawKontoInfo::GetSaveCtx() const { return item_; }

LONG CUstawKontoInfo::GetId() const {
  LONG id = -1;
  com::Ignore(com::Guarded([&] { id = Obiekt_PodajRecordset(item_)->GetValue(0).ToLong(); }));
  return id;
}

void CUstawKontoInfo::UstawNumer(TextView number) { row_->PutValue(L"ko_Nr", number); }
void CUstawKontoInfo::UstawNazwe(TextView name) { row_->PutValue(L"ko_Nazwa", name); }
void CUstawKontoInfo::UstawBilansowe(bool balance) { row_->PutValue(L"ko_Bilansowe", balance); }
void CUstawKontoInfo::UstawPozaBilansowe(bool off_balance) {
  row_->PutValue(L"ko_Pozabilansowe", off_balance);
}
void CUstawKontoInfo::UstawWynikowe(bool result) { row_->PutValue(L"ko_Wynikowe", result); }
void CUstawKontoInfo::UstawRozrachunkowe(bool settlement) { row_->PutValue(L"ko_Rozrachunkowe", settlement); }
void CUstawKontoInfo::UstawPowiazane(bool linked) { row_->PutValue(L"ko_Powiazane", linked); }
void CUstawKontoInfo::UstawKartotekowe(bool generated) { row_->PutValue(L"ko_Kartotekowe", generated); }
void CUstawKontoInfo::UstawTypKarototeki(LONG registry_id) { row_->PutValue(L"ko_IdKartoteki", registry_id); }
void CUstawKontoInfo::UstawLisc(bool leaf) { row_->PutValue(L"ko_JestLisciem", leaf); }

void CUstawKontoInfo::UstawElementKarototeki(const Variant& element_id) {
  row_->PutValue(L"ko_IdElementuKartoteki", element_id);
}

void CUstawKontoInfo::UstawWalutowosc(bool in_currency, TextView currency) {
  row_->PutValue(L"ko_Waluta", in_currency ? Variant(currency) : Variant::Null());
  if (!in_currency) row_->PutValue(L"ko_PodlegaWycenie", false);
  row_->PutValue(L"ko_Walutowe", in_currency);
}

void CUstawKontoInfo::UstawBiezacaKartoetke(LONG registry_id) {
  row_->PutValue(L"ko_IdBiezacejKartoteki", registry_id);
}

void CUstawKontoInfo::UstawKartotekiPowiazane(const IKartotekiPowiazaneIterator* registries) {
  com::Require(registries, E_POINTER);
  if (!registries->IsValid()) return;
  int position = registries->Get();
  for (const TextView column : kLinkedRegistryColumns) {
    LONG registry_id = 0;
    if (!registries->Next(position, registry_id)) break;
    row_->PutValue(column, registry_id);
  }
  row_->Update();
}

void CUstawKontoInfo::UstawObiektRozrachukowy(const IObiektRozrachukowy* object) {
  const bool named = object && object->IsInit();
  row_->PutValue(L"ko_RozrachObj_Typ", named ? Variant(object->TypKartoteki()) : Variant::Null());
  row_->PutValue(L"ko_RozrachObj_Id", named ? Variant(object->IdObiektu()) : Variant::Null());
}

void CUstawKontoInfo::UstawKategorie(const Variant& category_id) {
  row_->PutValue(L"ko_IdKategorii", category_id);
}

void CUstawKontoInfo::UstawKategoriaWymagana(const Variant& required) {
  row_->PutValue(L"ko_KategoriaWymagana", required);
}
