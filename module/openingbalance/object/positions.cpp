// The positions of the balance, the snapshot of their rows by account, and the walks over positions with
// their settlement documents.

#include <algorithm>

#include "module/api/errors.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "module/openingbalance/object/settlement_records.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kPositionsWithSettlements =
    L"select dko_Konto, dko_KwotaMa, dko_KwotaWn, "
    L"roz.nzf_Id,roz.nzf_Wartosc,roz.nzf_Data,roz.nzf_TerminPlatnosci,roz.nzf_Typ,roz.nzf_IdWaluty,roz.nzf_"
    L"Korekta,"
    L"roz.nzf_NumerPelny,roz.nzf_Transakcja,roz.nzf_IdKategorii,roz.nzf_MetodaKasowa from dkr_Pozycja p left "
    L"join "
    L"nz_RozDekret rd on rd.nzd_IdDekretu = p.dko_Id\nleft join nz__Finanse roz on roz.nzf_Id = "
    L"rd.nzd_IdRozrachunku\nwhere p.dko_Status=5 and p.dko_IdRoku = %ld\norder by dko_Konto, dko_KwotaWn, "
    L"dko_KwotaMa\n;\n";

}  // namespace

void CCoBilansOtwarcia::DodajWierszPozycji(TextView account) {
  Variant key;
  com::Check(AddLinkedRowEx(kPozycje, &key));
  OdswiezRokGdyNieznany();
  const _RecordsetPtr positions = GetRecordset(kPozycje);
  positions->PutValue(L"dko_IdRoku", year_id_);
  positions->PutValue(L"dko_DataDekretacji", year_start_);
  positions->PutValue(L"dko_Status", kStatusPozycjiBO);
  positions->PutValue(L"dko_Konto", account);
}

void CCoBilansOtwarcia::OdbudujPozycje() {
  // An account keeps its entry's id, so that what scripts hold of it still names it.
  std::map<CString, LONG> ids;
  for (const PozycjaBO& entry : pozycje_) ids.emplace(entry.konto, entry.id);
  pozycje_.clear();
  pozycje_wg_konta_.clear();
  for (_Recordset& row : CRsRange(GetRecordset(kPozycje))) {
    const LONG side = row.GetValue(L"dko_KwotaWn").vt() == VT_CY ? kStronaWn : kStronaMa;
    UstawZakladkePozycji(row.GetValue(L"dko_Konto").TextOr(L""), side, row.GetBookmark());
  }
  for (PozycjaBO& entry : pozycje_) {
    if (const auto kept = ids.find(entry.konto); kept != ids.end()) entry.id = kept->second;
  }
}

CCoBilansOtwarcia::PozycjaBO& CCoBilansOtwarcia::NowyWpisPozycji(TextView account) {
  pozycje_wg_konta_.emplace(CString(account), pozycje_.size());
  return pozycje_.emplace_back(PozycjaBO{.id = ++ostatni_wpis_, .konto = CString(account)});
}

CCoBilansOtwarcia::PozycjaBO* CCoBilansOtwarcia::ZnajdzWpisPozycji(LONG id) {
  const auto found = std::ranges::find(pozycje_, id, &PozycjaBO::id);
  return found == pozycje_.end() ? nullptr : &*found;
}

void CCoBilansOtwarcia::UsunWpisPozycji(LONG id) {
  std::erase_if(pozycje_, [id](const PozycjaBO& entry) { return entry.id == id; });
  pozycje_wg_konta_.clear();
  for (std::size_t i = 0; i < pozycje_.size(); ++i) pozycje_wg_konta_.emplace(pozycje_[i].konto, i);
}

void CCoBilansOtwarcia::UstawZakladkePozycji(TextView account, LONG side, const Variant& bookmark) {
  PozycjaBO* entry = ZnajdzWpisPozycji(account);
  if (!entry) entry = &NowyWpisPozycji(account);
  (side == kStronaWn ? entry->wn : entry->ma) = bookmark;
}

CCoBilansOtwarcia::PozycjaBO* CCoBilansOtwarcia::ZnajdzWpisPozycji(TextView account) {
  const auto found = pozycje_wg_konta_.find(CString(account));
  return found == pozycje_wg_konta_.end() ? nullptr : &pozycje_[found->second];
}

HRESULT CCoBilansOtwarcia::DodajKontoDoPozycji(const Variant& account) {
  if (account.Target().vt() != VT_BSTR) return E_INVALIDARG;
  return com::Guarded([&] {
    const CString& number = account.Target().text();
    OdswiezRokGdyNieznany();
    if (Konto_PodajIdWgNumeru(GetConnection(), year_id_, number) == 0) return kErrAccountNotFound;
    if (IstniejeWpisPozycji(number)) return kErrBOPozycjaIstnieje;
    NowyWpisPozycji(number);
    return S_OK;
  });
}

CCoBilansOtwarcia::Sumy CCoBilansOtwarcia::PodajSumy() {
  Sumy sums;
  for (_Recordset& row : CRsRange(GetRecordset(kPozycje)->Clone())) {
    if (const Variant debit = row.GetValue(L"dko_KwotaWn"); debit.vt() == VT_CY) sums.wn += debit.ToMoney();
    if (const Variant credit = row.GetValue(L"dko_KwotaMa"); credit.vt() == VT_CY)
      sums.ma += credit.ToMoney();
  }
  return sums;
}

bool CCoBilansOtwarcia::SprawdzSumeDostaw(_Recordset* batches, std::optional<base::Money> expected,
                                          LONG position_id) {
  com::Require(batches, E_POINTER);
  const _RecordsetPtr clone = batches->Clone();
  if (position_id != kWszystkiePozycje) clone->PutFilter(SqlText(L"bor_IdPozycji = %ld", position_id));
  base::Money sum;
  for (_Recordset& row : CRsRange(clone)) sum += row.GetValue(L"bor_Kwota").MoneyOr({});
  return sum == base::Money() || sum == expected;
}

_RecordsetPtr CCoBilansOtwarcia::ZapytanieRozrachunkow(const Variant& key) {
  const _RecordsetPtr rows = ado::NewRecordset();
  rows->Open(SqlText(kPositionsWithSettlements, key.ToLong()), GetConnection(), adOpenStatic, adLockReadOnly);
  rows->PutRefActiveConnection(nullptr);
  return rows;
}

CCoBilansOtwarcia::Roznica CCoBilansOtwarcia::PorownajZapisy(const BO::IZapisInfo& first,
                                                             const BO::IZapisInfo& second) {
  if (first.Kwota() != second.Kwota())
    return first.Strona() == kStronaWn ? Roznica::kKwotaWn : Roznica::kKwotaMa;
  // Documents taken away count as much as documents added.
  if (first.MaRozrachunek() != second.MaRozrachunek()) return Roznica::kRozrachunki;
  if (!first.MaRozrachunek()) return Roznica::kBrak;

  const _RecordsetPtr own = first.ZapisyKonta();
  const _RecordsetPtr other = second.ZapisyKonta();
  if (own->GetRecordCount() != other->GetRecordCount()) return Roznica::kRozrachunki;
  const Variant all_of_other = other->GetFilter();
  const BO::IRozrachunkiKonta& documents = first.Rozrachunki();
  for (; !documents.Koniec(own); documents.Nastepny(own)) {
    const boost::shared_ptr<BO::IRozrachunek> document = documents.Biezacy(own);
    other->PutFilter(all_of_other);
    if (!second.Rozrachunki().Zawiera(other, *document)) return Roznica::kRozrachunki;
    if (!TakiSamRozrachunek(*document, *second.Rozrachunki().Biezacy(other))) return Roznica::kRozrachunki;
  }
  return Roznica::kBrak;
}

bool CCoBilansOtwarcia::IstniejePozycja(const BO::IZapisInfo& entry, _Recordset* rs) {
  com::Require(rs, E_POINTER);
  rs->PutFilter(FiltrPozycji(entry.Konto(), entry.Strona()));
  return rs->GetRecordCount() > 0;
}

void CCoBilansOtwarcia::PominZapisyPozycji(_Recordset* rs, const BO::IZapisInfo& entry) {
  com::Require(rs, E_POINTER);
  const CString account = entry.Konto();
  const LONG side = entry.Strona();
  do {
    rs->MoveNext();
  } while (!rs->IsEOF() && rs->GetValue(L"dko_Konto").TextOr(L"") == account && StronaWiersza(*rs) == side);
}

void CCoBilansOtwarcia::UsunZapisyPozycji(_Recordset* rs, const BO::IZapisInfo& entry) {
  com::Require(rs, E_POINTER);
  const _RecordsetPtr position = rs->Clone();
  position->PutFilter(FiltrPozycji(entry.Konto(), entry.Strona()));
  for (_Recordset& row : CRsRange(position)) row.Delete();
}

void CCoBilansOtwarcia::DodajWierszRaportu(TextView account, TextView name, StanPrzeniesieniaBO state,
                                           TextView description) {
  com::Require(raport_ && raport_->IsOpen(), E_POINTER);
  raport_->AddNew();
  raport_->PutValue(L"Konto", account);
  raport_->PutValue(L"NazwaKonta", name);
  raport_->PutValue(L"Stan", static_cast<LONG>(state));
  raport_->PutValue(L"Opis", description);
  raport_->Update();
}
