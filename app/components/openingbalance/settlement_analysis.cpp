#include "app/components/openingbalance/settlement_analysis.h"

#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// The balances of the accounts' postings and of their open documents, side by side. The documents' balance
// counts debits as positive, as the postings' does.
constexpr TextView kAnalysis =
    LR"(
  SELECT PK1.ko_Id, PK1.ko_Nr AS dko_Konto, PK1.ko_Nazwa,
         CASE WHEN ISNULL(Zgodne, 1) = 1 THEN 1 ELSE 0 END AS RI1,
         CASE WHEN ISNULL(Wn, 0) - ISNULL(Ma, 0) = ISNULL(Rozrachunki, 0) THEN 1 ELSE 0 END AS RI2,
         CASE WHEN Wn > Ma THEN Wn - Ma ELSE 0 END AS SaldoWn,
         CASE WHEN Ma > Wn THEN Ma - Wn ELSE 0 END AS SaldoMa,
         CASE WHEN Rozrachunki > 0 THEN Rozrachunki ELSE 0 END AS SaldoRozWn,
         CASE WHEN Rozrachunki < 0 THEN -Rozrachunki ELSE 0 END AS SaldoRozMa
  FROM pk_Borvalin PK1
    LEFT JOIN (SELECT dko_Konto, ISNULL(SUM(dko_KwotaWn), 0) AS Wn, ISNULL(SUM(dko_KwotaMa), 0) AS Ma
               FROM dkr_Pozycja WHERE dko_IdRoku = %ld AND (%ld = 1 OR dko_Status <> 5) GROUP BY dko_Konto) zapisy
      ON dko_Konto = PK1.ko_Nr
    LEFT JOIN (SELECT Konto, MIN(CASE WHEN Otwarte <> 0 THEN Zgodny ELSE 1 END) AS Zgodne,
                      SUM(CASE WHEN Strona = 1 THEN Otwarte ELSE -Otwarte END) AS Rozrachunki
               FROM dbo.fnKvo_RozrachunkiZapisow(%ld, %ld) GROUP BY Konto) dokumenty
      ON Konto = PK1.ko_Nr
  WHERE PK1.ko_IdRokuObrotowego = %ld AND PK1.ko_Rozrachunkowe = 1 AND PK1.ko_JestLisciem = 1 AND (%ls)
  ORDER BY PK1.ko_Nr)";

}  // namespace

HRESULT SettlementAnalysis::Inicjuj(IFlgInstance* instance, LONG year_id) {
  if (!instance) return E_POINTER;
  instance_ = instance;
  year_id_ = year_id;
  return S_OK;
}

HRESULT SettlementAnalysis::AnalizujKonta(LONG reserved, TextView condition, com::Ptr<IUnknown>* analysis) {
  return com::Guarded([&] {
    if (!analysis) return E_POINTER;
    if (reserved != 0 || condition.empty()) return E_INVALIDARG;
    const LONG with_opening_balance = with_opening_balance_;
    const _RecordsetPtr rows = Select(Connection(), kAnalysis, year_id_, with_opening_balance, year_id_,
                                      with_opening_balance, year_id_, condition);
    rows->PutRefActiveConnection(nullptr);
    return com::Store(analysis, com::Ptr<IUnknown>(rows));
  });
}

HRESULT SettlementAnalysis::UwzgledniajBilansOtwarcia(LONG counts) {
  with_opening_balance_ = counts != 0;
  return S_OK;
}

_ConnectionPtr SettlementAnalysis::Connection() const {
  com::Require(instance_, E_UNEXPECTED);
  return ActiveConnection(instance_);
}

}  // namespace app
