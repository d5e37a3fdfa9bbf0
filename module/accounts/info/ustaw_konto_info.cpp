#include <algorithm>

#include "module/api/accounts/konto_info.h"
#include "module/host/object/column_positions.h"
#include "module/host/object/data_sets.h"

namespace {

// What the setters write.
constexpr TextView kColumns[] = {L"ko_Nr",
                                 L"ko_Nazwa",
                                 L"ko_Bilansowe",
                                 L"ko_Pozabilansowe",
                                 L"ko_Wynikowe",
                                 L"ko_Rozrachunkowe",
                                 L"ko_Powiazane",
                                 L"ko_Kartotekowe",
                                 L"ko_IdKartoteki",
                                 L"ko_JestLisciem",
                                 L"ko_IdElementuKartoteki",
                                 L"ko_Waluta",
                                 L"ko_PodlegaWycenie",
                                 L"ko_Walutowe",
                                 L"ko_IdBiezacejKartoteki",
                                 L"ko_RozrachObj_Typ",
                                 L"ko_RozrachObj_Id",
                                 L"ko_IdKategorii",
                                 L"ko_KategoriaWymagana",
                                 L"ko_IdKartoteki01",
                                 L"ko_IdKartoteki02",
                                 L"ko_IdKartoteki03",
                                 L"ko_IdKartoteki04",
                                 L"ko_IdKartoteki05"};

// Where the column is in kColumns; a name that is not there does not compile.
consteval std::size_t Of(TextView name) {
  const auto found = std::ranges::find(kColumns, name);
  if (found == std::end(kColumns)) throw "not a column of the setters";
  return static_cast<std::size_t>(found - std::begin(kColumns));
}

constexpr std::size_t kLinkedRegistries = Of(kLinkedRegistryColumns[0]);
static_assert(std::size(kColumns) == kLinkedRegistries + kMaxLinkedRegistries);
static_assert([] {
  for (std::size_t level = 0; level < kMaxLinkedRegistries; ++level) {
    if (kColumns[kLinkedRegistries + level] != kLinkedRegistryColumns[level]) return false;
  }
  return true;
}());

// A link and a copy set up many accounts: the columns are found once for the rows of new accounts and once
// for those of accounts that were read.
void Put(_Recordset* row, std::size_t column, const Variant& value) {
  static ColumnPositions positions(kColumns);
  row->PutValue(positions.In(row)[column], value);
}

}  // namespace

CUstawKontoInfo::CUstawKontoInfo(IFlgItem* item, _Recordset* row) : row_(row), item_(item) {
  com::Require(row, E_POINTER);
}

com::Ptr<IUnknown> CUstawKontoInfo::GetSaveCtx() const { return item_; }

LONG CUstawKontoInfo::GetId() const {
  LONG id = -1;
  com::Ignore(com::Guarded([&] { id = Obiekt_PodajRecordset(item_)->GetValue(0).ToLong(); }));
  return id;
}

void CUstawKontoInfo::UstawNumer(TextView number) { Put(row_, Of(L"ko_Nr"), number); }
void CUstawKontoInfo::UstawNazwe(TextView name) { Put(row_, Of(L"ko_Nazwa"), name); }
void CUstawKontoInfo::UstawBilansowe(bool balance) { Put(row_, Of(L"ko_Bilansowe"), balance); }
void CUstawKontoInfo::UstawPozaBilansowe(bool off_balance) {
  Put(row_, Of(L"ko_Pozabilansowe"), off_balance);
}
void CUstawKontoInfo::UstawWynikowe(bool result) { Put(row_, Of(L"ko_Wynikowe"), result); }
void CUstawKontoInfo::UstawRozrachunkowe(bool settlement) { Put(row_, Of(L"ko_Rozrachunkowe"), settlement); }
void CUstawKontoInfo::UstawPowiazane(bool linked) { Put(row_, Of(L"ko_Powiazane"), linked); }
void CUstawKontoInfo::UstawKartotekowe(bool generated) { Put(row_, Of(L"ko_Kartotekowe"), generated); }
void CUstawKontoInfo::UstawTypKarototeki(LONG registry_id) { Put(row_, Of(L"ko_IdKartoteki"), registry_id); }
void CUstawKontoInfo::UstawLisc(bool leaf) { Put(row_, Of(L"ko_JestLisciem"), leaf); }

void CUstawKontoInfo::UstawElementKarototeki(const Variant& element_id) {
  Put(row_, Of(L"ko_IdElementuKartoteki"), element_id);
}

void CUstawKontoInfo::UstawWalutowosc(bool in_currency, TextView currency) {
  Put(row_, Of(L"ko_Waluta"), in_currency ? Variant(currency) : Variant::Null());
  if (!in_currency) Put(row_, Of(L"ko_PodlegaWycenie"), false);
  Put(row_, Of(L"ko_Walutowe"), in_currency);
}

void CUstawKontoInfo::UstawBiezacaKartoetke(LONG registry_id) {
  Put(row_, Of(L"ko_IdBiezacejKartoteki"), registry_id);
}

void CUstawKontoInfo::UstawKartotekiPowiazane(const IKartotekiPowiazaneIterator* registries) {
  com::Require(registries, E_POINTER);
  if (!registries->IsValid()) return;
  int position = registries->Get();
  for (std::size_t level = 0; level < kMaxLinkedRegistries; ++level) {
    LONG registry_id = 0;
    if (!registries->Next(position, registry_id)) break;
    Put(row_, kLinkedRegistries + level, registry_id);
  }
  row_->Update();
}

void CUstawKontoInfo::UstawObiektRozrachukowy(const IObiektRozrachukowy* object) {
  const bool named = object && object->IsInit();
  Put(row_, Of(L"ko_RozrachObj_Typ"), named ? Variant(object->TypKartoteki()) : Variant::Null());
  Put(row_, Of(L"ko_RozrachObj_Id"), named ? Variant(object->IdObiektu()) : Variant::Null());
}

void CUstawKontoInfo::UstawKategorie(const Variant& category_id) {
  Put(row_, Of(L"ko_IdKategorii"), category_id);
}

void CUstawKontoInfo::UstawKategoriaWymagana(const Variant& required) {
  Put(row_, Of(L"ko_KategoriaWymagana"), required);
}
