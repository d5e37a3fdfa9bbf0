#include "app/commands/demo/demo_company.h"

#include "app/commands/demo/demo_postings.h"
#include "app/commands/demo/demo_registries.h"
#include "app/commands/demo/demo_settlements.h"
#include "app/commands/demo/demo_user_objects.h"
#include "app/components/fiscal_year/open_year.h"
#include "module/api/accounts/konta_specjalne.h"
#include "module/api/accounts/konto.h"
#include "module/api/class_ids.h"
#include "module/api/openingbalance/bilans_otwarcia.h"
#include "module/api/openingbalance/transfer.h"
#include "module/api/source_kinds.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// Beside those that the template sets.
constexpr std::pair<TextView, TextView> kParameters[] = {
    {L"ksp_RozrachDostDet", L"99999"},
    {L"ksp_RozrachOdbDet", L"99999"},
    {L"ksp_DodatnichRoznicKurs", L"750-2"},
    {L"ksp_UjemnychRoznicKurs", L"751-2"},
    {L"ksp_NiezrealizowanychDRoznicKurs", L"750-3"},
    {L"ksp_NiezrealizowanychURoznicKurs", L"751-3"},
    {L"ksp_PrzychPrzyszlychOkr", L"840"},
    {L"ksp_KorektaZaokraglen", L"761-4"},
};

YearPeriod CalendarYear(int year) {
  return {std::to_wstring(year), *base::DateTime::FromParts({.year = year, .month = 1, .day = 1}),
          *base::DateTime::FromParts({.year = year, .month = 12, .day = 31})};
}

LONG OpenYear(IFlgDataFactory* factory, const NewYear& request) {
  const OpenedYear year = OpenFiscalYear(factory, request);
  if (!year.link_errors.empty())
    throw _com_error(E_FAIL, L"Nie podłączono kartotek: " + year.link_errors.front());
  return year.id;
}

void LinkRegistry(IFlgDataFactory* factory, LONG year_id, TextView number, LONG registry_id) {
  const Variant account_id =
      SelectValue(ActiveConnection(factory),
                  L"SELECT ko_Id FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND ko_Nr='%ls'", year_id,
                  SqlOkStringW(number));
  com::Check(
      com::Create<IKonto>(CLSID_CoKonto)->PodlaczKP(factory, account_id.ToLong(), registry_id, false, false));
}

void SetParameters(IFlgDataFactory* factory, LONG year_id) {
  const auto item = com::Create<IFlgItem>(CLSID_CoKontaSpecjalne);
  com::Check(com::Demand<IKontaSpecjalne>(item)->put_IdRokuObrotowego(year_id));
  com::Check(item->SetUseTransaction(false));
  com::Check(item->Fetch(factory, year_id));
  com::Check(item->LockItem());
  for (const auto& [column, value] : kParameters) Obiekt_PodajRecordset(item)->PutValue(column, value);
  com::Check(item->Validate());
  com::Check(item->Update());
}

// As the transfer wizard would with every choice it starts with, inside the demo's own transaction. The
// balance is left for the user to approve.
void CarryOverClosingBalance(IFlgDataFactory* factory) {
  const auto balance = com::Create<IPrzenoszenieBO>(CLSID_CoBilansOtwarcia);
  com::Check(com::Demand<IFlgItem>(balance)->SetUseTransaction(false));
  com::Check(balance->PrzeniesWszystkieKonta(factory));
  _RecordsetPtr report;
  com::Check(balance->PodajRaportPrzeniesienia(&report));
  for (_Recordset& row : CRsRange(report)) {
    if (row.GetValue(L"Stan").ToLong() == kNieprzeniesione) {
      throw _com_error(E_FAIL, L"Nie przeniesiono salda konta " + row.GetValue(L"Konto").TextOr(L"") + L": " +
                                   row.GetValue(L"Opis").TextOr(L""));
    }
  }
}

}  // namespace

void FillDemoCompany(IFlgDataFactory* factory) {
  const _ConnectionPtr connection = ActiveConnection(factory);
  const int year = base::DateTime::Now().Parts().year;
  Transaction transaction(connection);

  Execute(connection,
          L"UPDATE pd__Podmiot SET pd_Nazwa='Modrzewnik sp. z o.o.', pd_FormaPrawna=5, pd_DzHandlowa=1, "
          L"pd_DzUslugowa=1, pd_DzProdukcyjna=0");
  AddDemoElements(factory);

  const LONG last_year = OpenYear(factory, {CalendarYear(year - 1), ChartOrigin::kTemplate});
  LinkRegistry(factory, last_year, L"100-1", kSourceCashDesks);
  LinkRegistry(factory, last_year, L"130-1", kSourceBankAccounts);
  LinkRegistry(factory, last_year, L"702-1", AddDemoOwnRegistry(factory));
  SetParameters(factory, last_year);
  const LONG this_year = OpenYear(
      factory, {.period = CalendarYear(year), .chart = ChartOrigin::kCopy, .source_year_id = last_year});

  AddDemoPostings(factory, last_year, this_year);
  AddDemoSettlements(factory, last_year);
  AddDemoUserObjects(factory, this_year);
  Execute(connection, L"UPDATE pd_RokObrotowy SET robr_Zamkniety=1 WHERE robr_Id=%ld", last_year);
  CarryOverClosingBalance(factory);
  transaction.Commit();
}

}  // namespace app
