#include "module/openingbalance/scripting/qxa_bo_dostawy.h"

#include "module/api/openingbalance/currency_units.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/openingbalance/scripting/qxa_bo_dostawa.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"

_RecordsetPtr CQXABODostawy::GetRecordset() {
  if (rows_) return rows_;
  const LONG position_id = position_.IdWierszaWn();
  const _RecordsetPtr rows = position_.Bilans()->GetRecordset(CCoBilansOtwarcia::kDostawy)->Clone();
  rows->PutFilter(SqlText(L"bor_IdPozycji = %ld", position_id));
  rows->PutSort(L"bor_LP ASC");
  return rows_ = rows;
}

com::Ptr<CQXABODostawa> CQXABODostawy::Item(LONG index) {
  const _RecordsetPtr rows = GetRecordset();
  // A number that a script has just written moves its batch, so the order is taken anew.
  rows->PutSort(L"bor_LP ASC");
  if (index < 1 || index > rows->GetRecordCount())
    throw _com_error(E_INVALIDARG, L"Nie ma dostawy o takim numerze.");
  rows->PutAbsolutePosition(index);
  const Variant bookmark = rows->GetBookmark();
  if (const auto found = FindItem(bookmark))
    return com::Ptr<CQXABODostawa>(dynamic_cast<CQXABODostawa*>(found.get()));
  const auto item = com::Make<CQXABODostawa>(position_, rows, bookmark);
  AddItem(item);
  return item;
}

com::Ptr<IDispatch> CQXABODostawy::Element(LONG index) { return com::Demand<IDispatch>(Item(index)); }

LONG CQXABODostawy::LiczbaJednostek() {
  if (units_) return *units_;
  const auto balance = position_.Bilans();
  KO_INFO account;
  // An account that cannot be read has no currency, which the component answers for.
  (void)Konto_PodajDaneWgNumeru(balance->GetConnection(), balance->year_id(), position_.Konto(), account);
  const auto component = com::Create<ILiczbaJednostekWaluty>(CLSID_LiczbaJednostekWaluty);
  Variant units;
  com::Check(component->PodajLiczbeJednostek(balance->factory(), account.ko_Waluta, &units));
  com::Require(units.vt() == VT_I4, E_UNEXPECTED);
  units_ = units.ToLong();
  return *units_;
}

com::Ptr<IDispatch> CQXABODostawy::Dodaj() {
  position_.SprawdzRozniceKursowe();
  const auto balance = position_.Bilans();
  ZablokujDoZmiany(*balance);
  const LONG position_id = position_.IdWierszaWn();
  // Before the row, so that a batch whose units are unknown is not added at all.
  const LONG units = LiczbaJednostek();
  Variant key;
  com::Check(balance->AddRow(CCoBilansOtwarcia::kDostawy, Variant(position_id), &key));
  const _RecordsetPtr batches = balance->GetRecordset(CCoBilansOtwarcia::kDostawy);
  batches->PutValue(L"bor_LiczbaJednostek", units);
  batches->Update();
  const auto item = com::Make<CQXABODostawa>(position_, GetRecordset(), batches->GetBookmark());
  AddItem(item);
  return com::Demand<IDispatch>(item);
}

void CQXABODostawy::UsunWszystkie() {
  position_.SprawdzRozniceKursowe();
  while (Liczba() > 0) Item(1)->Usun();
}

const com::MemberTable& CQXABODostawy::Members() const {
  using Self = CQXABODostawy;
  static const com::MemberTable table(
      _QXAImpl::Members(),
      {
          com::Method(L"Dodaj", [](Self& self, const Variant& /*unused*/) { return self.Dodaj(); }),
          com::Get(L"ElementWgIndeksu",
                   [](Self& self, const Variant& index) { return self.Element(index.ToLong()); }),
      });
  return table;
}
