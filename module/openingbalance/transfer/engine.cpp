// The transfer engine: the accounts to carry, one after another, with the events of the wizard's progress
// page.

#include "module/api/errors.h"
#include "module/host/reporting/report_error.h"
#include "module/openingbalance/transfer/transfer_run.h"
#include "platform/base/text.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

CString ChartKey(TextView number) { return base::Upper(base::TrimRight(number)); }

}  // namespace

CPrzebiegPrzeniesienia::CPrzebiegPrzeniesienia(CCoBilansOtwarcia& balance)
    : balance_(balance), context_(balance.kontekst()) {}

HRESULT CPrzebiegPrzeniesienia::Run() {
  balance_.WyczyscRaportPrzeniesienia();
  if (!ReadChart()) {
    balance_.DodajWierszRaportu(L"", L"", kNieprzeniesione,
                                L"Plan kont w bieżącym roku obrotowym jest pusty.");
    return ReportError(balance_.GetCLSID(), IBilansOtwarcia::kIid, kErrBOPustyPlanKont);
  }
  balance_.FireStartProgress();
  const _RecordsetPtr accounts = context_.konta;
  com::Require(accounts, E_POINTER);
  const LONG count = accounts->GetRecordCount();
  ReadAnalysis();
  chosen_ = {context_.wybrane_konta.begin(), context_.wybrane_konta.end()};
  for (const LONG part : {CCoBilansOtwarcia::kPozycje, CCoBilansOtwarcia::kDostawy,
                          CCoBilansOtwarcia::kZmiany, CCoBilansOtwarcia::kSzczegolyZmian}) {
    added_from_.emplace_back(part, balance_.GetRecordset(part)->GetRows().size());
  }

  for (LONG done = 0; !accounts->IsEOF(); accounts->MoveNext()) {
    balance_.FirePercent(done * 100 / count);
    ++done;
    const KontoPoprzednie account = ReadAccount(*accounts);
    if (chosen_.contains(account.id)) Carry(account);
  }
  balance_.FireFinishProgress();
  accounts->Close();
  // Accounts passed over for their settlements or the chart are the user's choice; one that could not be
  // carried is a failure of the run, which its report row explains.
  return failed_ ? ReportError(balance_.GetCLSID(), IBilansOtwarcia::kIid, kErrBOPrzeniesienieNiepelne)
                 : S_OK;
}

bool CPrzebiegPrzeniesienia::ReadChart() {
  const _RecordsetPtr chart = Select(
      balance_.GetConnection(),
      L"SELECT ko_Nr, ko_Bilansowe, ko_Rozrachunkowe, ko_IdElementuKartoteki, ko_JestLisciem, ko_Walutowe, "
      L"ko_Waluta, ko_PodlegaWycenie FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld ORDER BY ko_Nr",
      context_.id_roku_biezacego);
  for (_Recordset& row : CRsRange(chart)) {
    chart_.try_emplace(ChartKey(row.GetValue(0).TextOr(L"")),
                       KontoBiezace{row.GetValue(1), row.GetValue(2), row.GetValue(3), row.GetValue(4),
                                    row.GetValue(5), row.GetValue(6), row.GetValue(7)});
  }
  return !chart_.empty();
}

void CPrzebiegPrzeniesienia::ReadAnalysis() {
  com::Require(context_.analiza, E_POINTER);
  const auto sound = [](const Variant& mark) { return mark.IsNullOrEmpty() || mark.ToLong() != 0 ? 1 : 0; };
  for (_Recordset& row : CRsRange(context_.analiza->Clone())) {
    analysis_.try_emplace(
        row.GetValue(L"ko_Id").ToLong(),
        Analiza{sound(row.GetValue(L"RI1")), sound(row.GetValue(L"RI2")), row.GetValue(L"SaldoRozWn")});
  }
}

CPrzebiegPrzeniesienia::KontoPoprzednie CPrzebiegPrzeniesienia::ReadAccount(_Recordset& row) const {
  return {.id = row.GetValue(L"ko_Id").ToLong(),
          .nr = row.GetValue(L"ko_Nr").TextOr(L""),
          .nazwa = row.GetValue(L"ko_Nazwa").TextOr(L""),
          .saldo_wn = row.GetValue(L"SaldoWn").MoneyOr({}),
          .saldo_ma = row.GetValue(L"SaldoMa").MoneyOr({}),
          .bilansowe = row.GetValue(L"ko_Bilansowe"),
          .rozrachunkowe = row.GetValue(L"ko_Rozrachunkowe"),
          .element = row.GetValue(L"ko_IdElementuKartoteki"),
          .walutowe = row.GetValue(L"ko_Walutowe"),
          .waluta = row.GetValue(L"ko_Waluta"),
          .wycena = row.GetValue(L"ko_PodlegaWycenie")};
}

const CPrzebiegPrzeniesienia::KontoBiezace* CPrzebiegPrzeniesienia::CurrentOf(TextView number) const {
  const auto found = chart_.find(ChartKey(number));
  return found == chart_.end() ? nullptr : &found->second;
}

const CPrzebiegPrzeniesienia::Analiza& CPrzebiegPrzeniesienia::AnalysisOf(LONG account_id) const {
  static const Analiza kWithoutRow;
  const auto found = analysis_.find(account_id);
  return found == analysis_.end() ? kWithoutRow : found->second;
}

void CPrzebiegPrzeniesienia::Report(const KontoPoprzednie& account, StanPrzeniesieniaBO state,
                                    TextView text) {
  balance_.DodajWierszRaportu(account.nr, account.nazwa, state, text);
}

HRESULT CPrzebiegPrzeniesienia::LockIfRead() {
  ObjectState state = ObjectState::kNone;
  if (const HRESULT hr = balance_.GetItemState(&state); FAILED(hr)) return hr;
  return state == ObjectState::kRead ? balance_.LockItem() : S_OK;
}
