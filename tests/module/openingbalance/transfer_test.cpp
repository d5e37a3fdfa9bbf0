#include "tests/module/openingbalance/transfer_test.h"

#include "module/api/openingbalance/settlement_analysis.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/support/database/closed_year.h"

namespace test {
namespace {

// What the wizard's progress page hears.
class EventLog final : public com::Implements<IPrzenoszenieBOEvents> {
 public:
  explicit EventLog(std::vector<CString>& events) : events_(events) {}

  HRESULT Message(TextView text) override { return Add(L"Message " + CString(text)); }
  HRESULT Percent(LONG percent) override { return Add(L"Percent " + std::to_wstring(percent)); }
  HRESULT StartProgress() override { return Add(L"StartProgress"); }
  HRESULT FinishProgress() override { return Add(L"FinishProgress"); }
  HRESULT Start(TextView text) override { return Add(L"Start " + CString(text)); }
  HRESULT Finish(TextView text) override { return Add(L"Finish " + CString(text)); }

 private:
  HRESULT Add(CString event) {
    events_.push_back(std::move(event));
    return S_OK;
  }

  std::vector<CString>& events_;
};

}  // namespace

TransferTest::TransferTest() {
  CloseFiscalYear(year_);
  host_->SelectFiscalYear(open_);
  FillClosedYear(connection_, year_, open_);
  OknaBilansuOtwarcia().przenoszenie = [this](IFlgInstance*, CPrzenoszenieBOKontekst& context) {
    return RunWizard(context);
  };
}

HRESULT TransferTest::Import() {
  last_balance = NewBalance();
  transfer_result.reset();
  return last_balance->Importuj(instance());
}

int TransferTest::RunWizard(CPrzenoszenieBOKontekst& context) {
  context.wybrane_konta.clear();
  for (_Recordset& row : CRsRange(context.konta->Clone())) {
    const CString number = row.GetValue(L"ko_Nr").text();
    if (wizard.accounts.empty() || std::ranges::find(wizard.accounts, number) != wizard.accounts.end())
      context.wybrane_konta.push_back(row.GetValue(L"ko_Id").ToLong());
  }
  context.salda_jednostronne = wizard.one_sided;
  com::Ptr<IUnknown> analysis;
  com::Check(com::Demand<IAnalizaRozrachunkow>(context.analizator)
                 ->AnalizujKonta(0, context.WarunekKontRozrachunkowych(connection_), &analysis));
  context.analiza = com::Demand<_Recordset>(analysis);
  context.analiza->PutFilter(L"RI1 = 0 OR RI2 = 0");
  context.kontynuacja = wizard.continuation;
  context.korekta_zaokraglen = wizard.rounding_correction;
  if (wizard.before_run) wizard.before_run(*context.wlasciciel, context);
  if (wizard.runs) {
    ULONG cookie = 0;
    com::Check(context.wlasciciel->Advise(IPrzenoszenieBOEvents::kIid, com::Make<EventLog>(events), &cookie));
    transfer_result = context.wlasciciel->Przenies();
    com::Check(context.wlasciciel->Unadvise(cookie));
  }
  context.otworz_do_edycji = wizard.open_editor;
  return wizard.ends_with;
}

std::string TransferTest::Report() const {
  _RecordsetPtr report;
  com::Check(last_balance->PodajRaportPrzeniesienia(&report));
  return report ? RowsText(report->Clone()) : "";
}

std::string TransferTest::ReportOf(TextView account) const {
  _RecordsetPtr report;
  com::Check(last_balance->PodajRaportPrzeniesienia(&report));
  const _RecordsetPtr rows = report->Clone();
  rows->PutFilter(SqlText(L"Konto = '%ls'", SqlOkStringW(account)));
  std::string text;
  for (_Recordset& row : CRsRange(rows)) {
    text += (text.empty() ? "" : "; ") + std::to_string(row.GetValue(L"Stan").ToLong()) + "|" +
            base::ToUtf8(row.GetValue(L"Opis").TextOr(L""));
  }
  return text;
}

std::string TransferTest::Batches() {
  return Rows(
      SqlText(L"SELECT dko_Konto, bor_Dokument, bor_Kurs, bor_LiczbaJednostek, bor_Kwota, bor_LP, "
              L"bor_IdPozycjiZrodlowej, bor_IdPozycjiZrodlowejBO FROM dkr_BilansOtwarciaDostawy "
              L"INNER JOIN dkr_Pozycja ON dko_Id = bor_IdPozycji WHERE dko_IdRoku = %ld "
              L"ORDER BY dko_Konto, bor_LP",
              open_));
}

std::string TransferTest::Documents() {
  return Rows(
      SqlText(L"SELECT dko_Konto, dko_Grupa, nzf_NumerPelny, nzd_WartoscBilansowa FROM nz_RozDekret "
              L"INNER JOIN dkr_Pozycja ON dko_Id = nzd_IdDekretu INNER JOIN nz__Finanse ON nzf_Id = "
              L"nzd_IdRozrachunku WHERE dko_IdRoku = %ld AND dko_Status = 5 ORDER BY dko_Konto, "
              L"nzf_NumerPelny",
              open_));
}

void TransferTest::AddAccountToBothYears(TextView number, TextView columns, TextView values) {
  for (const LONG year_id : {year_, open_}) {
    Execute(connection_,
            L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Bilansowe%ls) "
            L"VALUES (%ld, %ld, '%ls', 'Konto %ls', 1%ls)",
            columns, NewIdFor(factory(), L"pk_Borvalin"), year_id, SqlOkStringW(number), SqlOkStringW(number),
            values);
  }
}

}  // namespace test
