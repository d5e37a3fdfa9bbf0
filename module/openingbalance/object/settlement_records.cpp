#include "module/openingbalance/object/settlement_records.h"

#include <boost/make_shared.hpp>

#include "module/api/openingbalance/bilans_otwarcia.h"
#include "platform/tessaran/sql.h"

namespace {

FieldPtr FieldOf(_Recordset* rs, TextView name) {
  com::Require(rs, E_POINTER);
  return rs->GetField(name);
}

}  // namespace

CBORozrachunek::CBORozrachunek(_Recordset* rs)
    : id_(FieldOf(rs, L"nzf_Id")),
      wartosc_(FieldOf(rs, L"nzf_Wartosc")),
      data_(FieldOf(rs, L"nzf_Data")),
      termin_(FieldOf(rs, L"nzf_TerminPlatnosci")),
      typ_(FieldOf(rs, L"nzf_Typ")),
      waluta_(FieldOf(rs, L"nzf_IdWaluty")),
      korekta_(FieldOf(rs, L"nzf_Korekta")),
      numer_(FieldOf(rs, L"nzf_NumerPelny")),
      transakcja_(FieldOf(rs, L"nzf_Transakcja")),
      kategoria_(FieldOf(rs, L"nzf_IdKategorii")),
      kasowa_(FieldOf(rs, L"nzf_MetodaKasowa")) {}

CString CBORozrachunek::Transakcja() const {
  const Variant value = transakcja_->GetValue();
  return value.vt() == VT_BSTR ? value.text() : CString();
}

bool TakiSamRozrachunek(const BO::IRozrachunek& first, const BO::IRozrachunek& second) {
  return first.Wartosc() == second.Wartosc() && first.Data() == second.Data() &&
         first.TerminPlatnosci() == second.TerminPlatnosci() && first.Typ() == second.Typ() &&
         first.IdWaluty() == second.IdWaluty() && first.Korekta() == second.Korekta() &&
         first.NumerPelny() == second.NumerPelny() && first.Transakcja() == second.Transakcja() &&
         first.IdKategorii() == second.IdKategorii() && first.MetodaKasowa() == second.MetodaKasowa();
}

bool CRozrachunkiKonta::Koniec(_Recordset* rs) const {
  com::Require(rs, E_POINTER);
  return rs->IsEOF();
}

void CRozrachunkiKonta::Nastepny(_Recordset* rs) const {
  com::Require(rs, E_POINTER);
  rs->MoveNext();
}

boost::shared_ptr<BO::IRozrachunek> CRozrachunkiKonta::Biezacy(_Recordset* rs) const {
  return boost::make_shared<CBORozrachunek>(rs);
}

bool CRozrachunkiKonta::Zawiera(_Recordset* rs, const BO::IRozrachunek& document) const {
  com::Require(rs, E_POINTER);
  const Variant filter = rs->GetFilter();
  const CString narrowed = SqlText(L"nzf_Id = %ld", document.Id());
  rs->PutFilter(filter.vt() == VT_BSTR && !filter.text().empty() ? filter.text() + L" AND " + narrowed
                                                                 : narrowed);
  return rs->GetRecordCount() > 0;
}

CZapisInfo::CZapisInfo(_RecordsetPtr rs)
    : kwota_wn_(FieldOf(rs, L"dko_KwotaWn")),
      kwota_ma_(FieldOf(rs, L"dko_KwotaMa")),
      konto_(FieldOf(rs, L"dko_Konto")),
      id_rozrachunku_(FieldOf(rs, L"nzf_Id")),
      rs_(std::move(rs)) {}

// A row with both amounts NULL stands on the debit side, as the walks over positions take it.
LONG CZapisInfo::Strona() const { return kwota_ma_->GetValue().IsNull() ? kStronaWn : kStronaMa; }

std::optional<base::Money> CZapisInfo::Kwota() const {
  const Variant amount = (Strona() == kStronaWn ? kwota_wn_ : kwota_ma_)->GetValue();
  if (amount.IsNullOrEmpty()) return std::nullopt;
  return amount.ToMoney();
}

CString FiltrPozycji(TextView account, LONG side) {
  return SqlText(L"dko_Konto='%ls' ", SqlOkStringW(account)) +
         (side == kStronaWn ? L" AND dko_KwotaMa = NULL" : L" AND dko_KwotaWn = NULL");
}

_RecordsetPtr CZapisInfo::ZapisyKonta() const {
  const _RecordsetPtr entries = rs_->Clone();
  entries->PutFilter(FiltrPozycji(Konto(), Strona()));
  if (entries->GetRecordCount() > 0) entries->MoveFirst();
  return entries;
}

LONG StronaWiersza(_Recordset& rs) { return rs.GetValue(L"dko_KwotaMa").IsNull() ? kStronaWn : kStronaMa; }
