// The balance's totals by account as stored, the look-ups of positions and batches, and the guard of the
// batches of accounts with exchange differences.

#include "module/api/errors.h"
#include "module/host/helpers/rs_fields.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "module/openingbalance/object/recordset_copy.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kAccountTotals =
    L"SELECT ko_Id,ko_Nr,ko_Nazwa,ko_Rozrachunkowe,dko_KwotaWn = CASE WHEN SUM(dko_KwotaWn) IS NULL THEN 0 "
    L"ELSE "
    L"SUM(dko_KwotaWn) END,dko_KwotaMa = CASE WHEN SUM(dko_KwotaMa) IS NULL THEN 0 ELSE SUM(dko_KwotaMa) "
    L"END,bWaluta = CAST(MAX(CASE WHEN dko_Waluta='PLN' THEN 0 ELSE 1 END) AS bit),ko_IdKartoteki,"
    L"ko_IdElementuKartoteki FROM dkr_Pozycja LEFT JOIN pk_Borvalin ON ko_Nr=dko_Konto AND "
    L"ko_IdRokuObrotowego=dko_IdRoku WHERE dko_IdRoku=%ld AND dko_Status=%ld GROUP BY "
    L"ko_Id,ko_Nr,ko_Nazwa,ko_Rozrachunkowe,ko_IdElementuKartoteki,ko_IdKartoteki ORDER BY ko_Nr";

// The exchange differences other than those of the valuation at the year's end.
constexpr LONG kWycenaBilansowa = 2;

}  // namespace

HRESULT CCoBilansOtwarcia::PodajSaldaKont(_RecordsetPtr* totals) {
  if (!totals) return E_POINTER;
  return com::Guarded([&] {
    OdswiezRokGdyNieznany();
    const _RecordsetPtr query = ado::NewRecordset();
    query->Open(SqlText(kAccountTotals, year_id_, kStatusPozycjiBO), GetConnection(), adOpenStatic,
                adLockOptimistic);
    _RecordsetPtr copy;
    Recordset_KopiujStrukture(query, copy);
    Recordset_KopiujWiersze(query, copy);
    query->Close();
    if (copy->GetRecordCount() > 0) copy->MoveFirst();
    *totals = copy;
  });
}

HRESULT CCoBilansOtwarcia::UtworzRaportPrzeniesienia() {
  return com::Guarded([this] {
    if (raport_ && raport_->IsOpen()) return;
    raport_ = ado::NewRecordset();
    raport_->AppendField(L"Konto", adVarChar, 50, adFldMayBeNull);
    raport_->AppendField(L"NazwaKonta", adVarChar, 255, adFldMayBeNull);
    raport_->AppendField(L"Stan", adInteger, 4, adFldMayBeNull);
    raport_->AppendField(L"Opis", adVarChar, 255, adFldMayBeNull);
  });
}

HRESULT CCoBilansOtwarcia::ZnajdzPozycje(_Recordset* positions, TextView account, LONG side,
                                         LONG* position_id) {
  if (!positions) return E_POINTER;
  return com::Guarded([&] {
    const auto is_side = [side](const Variant& group) {
      return group.vt() == VT_I4 && group.ToLong() == side;
    };
    if (const std::optional<std::vector<ado::RowId>> rows = indeks_pozycji_.RowsOf(*positions, account)) {
      // An account has at most two positions: when the first is not of the side, the other one is.
      if (rows->empty()) return S_FALSE;
      const ado::RowStore& store = positions->GetRows();
      const bool first = is_side(store.Value(rows->front(), store.ColumnIndex(L"dko_Grupa")));
      if (!first && rows->size() < 2) return S_FALSE;
      positions->PutAbsolutePosition(positions->PositionOf(first ? rows->front() : (*rows)[1]));
    } else {
      const CString criterion = SqlText(L"dko_Konto='%ls'", SqlOkStringW(account));
      if (!MoveToFirstRow(positions)) return S_FALSE;
      positions->Find(criterion);
      if (positions->IsEOF()) return S_FALSE;
      if (!is_side(positions->GetValue(L"dko_Grupa"))) {
        positions->Find(criterion, 1);
        if (positions->IsEOF()) return S_FALSE;
      }
    }
    if (position_id) *position_id = positions->GetValue(L"dko_Id").ToLong();
    return S_OK;
  });
}

HRESULT CCoBilansOtwarcia::ZnajdzDostawe(_Recordset* batches, LONG batch_id) {
  if (!batches) return E_POINTER;
  return com::Guarded([&] {
    if (!MoveToFirstRow(batches)) return S_FALSE;
    batches->Find(SqlText(L"bor_Id=%ld", batch_id));
    return batches->IsEOF() ? S_FALSE : S_OK;
  });
}

HRESULT CCoBilansOtwarcia::MaRozniceKursowe(TextView account) {
  return com::Guarded([&] {
    const Variant found =
        SelectValue(GetConnection(),
                    L"IF EXISTS (SELECT * FROM dkr_RoznicaKursowa WHERE dkrk_IdRoku = %ld AND "
                    L"dkrk_Konto = '%ls' AND dkrk_Typ <> %ld) SELECT 1 ELSE SELECT 0",
                    year_id_, SqlOkStringW(account), kWycenaBilansowa);
    return found.LongOr(0) != 0 ? S_OK : S_FALSE;
  });
}

HRESULT CCoBilansOtwarcia::UsunDostawyPozycji(const Variant& position_id, const Variant& account) {
  return com::Guarded([&] {
    if (com::Check(MaRozniceKursowe(account.Target().TextOr(L"")))) return kErrBORozniceKursowe;
    for (_Recordset& batch : CRsRange(GetRecordset(kDostawy))) {
      if (batch.GetValue(L"bor_IdPozycji") == position_id.Target()) batch.Delete();
    }
    return S_OK;
  });
}
