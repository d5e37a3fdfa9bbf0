#include "app/components/openingbalance/settlement_analysis.h"

#include "app/components/openingbalance/analysis_window.h"
#include "platform/base/format.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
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

// The open documents that RI1 counts against their accounts.
constexpr TextView kWrongLinks =
    LR"(
  SELECT PK1.ko_Id, PK1.ko_Nr AS Konto, PK1.ko_Nazwa, f.nzf_Id, f.nzf_NumerPelny, f.nzf_Data, f.nzf_Wartosc,
         CASE WHEN r.Strona = 1 THEN 'Wn' ELSE 'Ma' END AS Strona, r.Otwarte
  FROM pk_Borvalin PK1
    INNER JOIN dbo.fnKvo_RozrachunkiZapisow(%ld, %ld) r ON r.Konto = PK1.ko_Nr
    INNER JOIN nz__Finanse f ON f.nzf_Id = r.nzf_Id
  WHERE PK1.ko_IdRokuObrotowego = %ld AND r.Zgodny = 0 AND r.Otwarte <> 0 AND (%ls)
  ORDER BY PK1.ko_Nr, f.nzf_Data, f.nzf_Id)";

// What makes the balance of an account's postings differ from that of its open documents: a document with
// more open than its postings there amount to, a document of the year's postings dated after the year, and
// postings that no document stands behind. All the documents count, settled or not.
constexpr TextView kCauses =
    LR"(
  SELECT PK1.ko_Id, PK1.ko_Nr AS Konto, PK1.ko_Nazwa, f.nzf_Id, f.nzf_NumerPelny, f.nzf_Data, f.nzf_Wartosc,
         z.Kwota AS KwotaZapisow,
         CASE WHEN r.nzf_Id IS NULL THEN 'Rozrachunek z datą po końcu roku obrotowego.'
              ELSE 'Do rozliczenia pozostaje więcej, niż wynika z zapisów na koncie.' END AS Przyczyna
  FROM pk_Borvalin PK1
    INNER JOIN (SELECT p.dko_Konto, rd.nzd_IdRozrachunku,
                       ABS(SUM(ISNULL(p.dko_KwotaWn, 0) - ISNULL(p.dko_KwotaMa, 0))) AS Kwota
                FROM dkr_Pozycja p INNER JOIN nz_RozDekret rd ON rd.nzd_IdDekretu = p.dko_Id
                WHERE p.dko_IdRoku = %ld AND (%ld = 1 OR p.dko_Status <> 5)
                GROUP BY p.dko_Konto, rd.nzd_IdRozrachunku) z ON z.dko_Konto = PK1.ko_Nr
    INNER JOIN nz__Finanse f ON f.nzf_Id = z.nzd_IdRozrachunku
    LEFT JOIN dbo.fnKvo_RozrachunkiZapisow(%ld, %ld) r ON r.Konto = PK1.ko_Nr AND r.nzf_Id = f.nzf_Id
  WHERE PK1.ko_IdRokuObrotowego = %ld AND (r.nzf_Id IS NULL OR ABS(r.Otwarte) > z.Kwota) AND (%ls)
  UNION ALL
  SELECT PK1.ko_Id, PK1.ko_Nr, PK1.ko_Nazwa, CAST(NULL AS int), CAST(NULL AS varchar(144)),
         CAST(NULL AS datetime), CAST(NULL AS money),
         ABS(SUM(ISNULL(p.dko_KwotaWn, 0) - ISNULL(p.dko_KwotaMa, 0))),
         'Zapisy na koncie bez powiązanych rozrachunków.'
  FROM pk_Borvalin PK1
    INNER JOIN dkr_Pozycja p ON p.dko_Konto = PK1.ko_Nr AND p.dko_IdRoku = %ld AND (%ld = 1 OR p.dko_Status <> 5)
  WHERE PK1.ko_IdRokuObrotowego = %ld AND (%ls)
    AND NOT EXISTS (SELECT * FROM nz_RozDekret WHERE nzd_IdDekretu = p.dko_Id)
  GROUP BY PK1.ko_Id, PK1.ko_Nr, PK1.ko_Nazwa
  ORDER BY 2, 6, 4)";

_RecordsetPtr Disconnected(_RecordsetPtr rows) {
  rows->PutRefActiveConnection(nullptr);
  return rows;
}

// The accounts of the analysis whose balances disagree, as a condition; one that holds for none without them.
CString DisagreeingAccounts(_Recordset& analysis) {
  CString ids;
  for (_Recordset& row : CRsRange(analysis.Clone())) {
    if (row.GetValue(L"RI2").ToLong() != 0) continue;
    ids += (ids.empty() ? L"" : L",") + std::to_wstring(row.GetValue(L"ko_Id").ToLong());
  }
  return ids.empty() ? CString(L"1 = 0") : L"PK1.ko_Id IN (" + ids + L")";
}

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
    const _RecordsetPtr rows = Analysis(condition);
    last_condition_ = condition;
    return com::Store(analysis, com::Ptr<IUnknown>(Disconnected(rows)));
  });
}

HRESULT SettlementAnalysis::AnalizujPrzyczyny(TextView condition, com::Ptr<IUnknown>* causes) {
  return com::Guarded([&] {
    if (!causes) return E_POINTER;
    if (condition.empty()) return E_INVALIDARG;
    return com::Store(causes, com::Ptr<IUnknown>(Disconnected(Causes(condition))));
  });
}

HRESULT SettlementAnalysis::PokazNieprawidlowePowiazania(LONG reserved) {
  if (reserved != 0) return E_INVALIDARG;
  return PokazNieprawidlowePowiazaniaKonta(0);
}

HRESULT SettlementAnalysis::PokazNieprawidlowePowiazaniaKonta(LONG account_id) {
  return com::Guarded([&] {
    ShowAnalysedDocuments(instance_, AnalysedDocuments::kWrongLinks, WrongLinks(Analysed(account_id)));
  });
}

HRESULT SettlementAnalysis::PokazPrzyczyny(LONG reserved) {
  if (reserved != 0) return E_INVALIDARG;
  return PokazPrzyczynyKonta(0);
}

HRESULT SettlementAnalysis::PokazPrzyczynyKonta(LONG account_id) {
  return com::Guarded(
      [&] { ShowAnalysedDocuments(instance_, AnalysedDocuments::kCauses, Causes(Analysed(account_id))); });
}

HRESULT SettlementAnalysis::UwzgledniajBilansOtwarcia(LONG counts) {
  with_opening_balance_ = counts != 0;
  return S_OK;
}

_ConnectionPtr SettlementAnalysis::Connection() const {
  com::Require(instance_, E_UNEXPECTED);
  return ActiveConnection(instance_);
}

_RecordsetPtr SettlementAnalysis::Analysis(TextView condition) const {
  const LONG with_opening_balance = with_opening_balance_;
  return Select(Connection(), kAnalysis, year_id_, with_opening_balance, year_id_, with_opening_balance,
                year_id_, condition);
}

_RecordsetPtr SettlementAnalysis::WrongLinks(TextView condition) const {
  const LONG with_opening_balance = with_opening_balance_;
  return Select(Connection(), kWrongLinks, year_id_, with_opening_balance, year_id_, condition);
}

_RecordsetPtr SettlementAnalysis::Causes(TextView condition) const {
  const LONG with_opening_balance = with_opening_balance_;
  const CString accounts = L"(" + CString(condition) + L") AND " + DisagreeingAccounts(*Analysis(condition));
  return Select(Connection(), kCauses, year_id_, with_opening_balance, year_id_, with_opening_balance,
                year_id_, accounts, year_id_, with_opening_balance, year_id_, accounts);
}

CString SettlementAnalysis::Analysed(LONG account_id) const {
  com::Require(!last_condition_.empty(), E_UNEXPECTED);
  if (account_id == 0) return last_condition_;
  return base::Format(L"(%ls) AND PK1.ko_Id = %ld", last_condition_, account_id);
}

}  // namespace app
