#include "app/commands/demo/demo_user_objects.h"

#include "database/scripts.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

struct DemoBudget {
  TextView account;
  TextView keeper;
  TextView symbol;
  LONG priority;
  LONG yearly;
  TextView review;
  LONG currency;
  LONG kind;
};

struct DemoExpense {
  TextView account;
  TextView text;
  LONG amount;
};

constexpr DemoBudget kBudgets[] = {
    {L"401", L"Anna Lis", L"MAT", 1, 96'000, L"0630", 1, 1},
    {L"402", L"Jan Wrona", L"USL", 2, 48'000, L"0930", 1, 1},
    {L"403", L"Anna Lis", L"POD", 3, 12'000, L"1231", 1, 3},
    {L"404", L"Ewa Sowa", L"WYN", 1, 360'000, L"0331", 2, 2},
};

// An account's own values, on its dialog's page "Własne".
struct DemoOwnValues {
  TextView account;
  TextView cost_centre;
  TextView opened;
  bool confirmed;
};

constexpr DemoOwnValues kOwnValues[] = {
    {L"401", L"MPK-Produkcja", L"0102", true},
    {L"402", L"MPK-Handel", L"0315", false},
};

constexpr DemoExpense kExpenses[] = {
    {L"401", L"Papier i tonery", 9'000},
    {L"401", L"Materiały biurowe", 3'000},
    {L"402", L"Przeglądy floty", 20'000},
};

// The computed columns are written as the fields compute them: a twelfth of the budget, and the total of the
// expenses.
void AddBudget(IFlgDataFactory* factory, LONG year_id, const DemoBudget& budget, int year) {
  LONG expenses = 0;
  for (const DemoExpense& expense : kExpenses) {
    if (expense.account == budget.account) expenses += expense.amount;
  }
  Execute(ActiveConnection(factory),
          L"INSERT INTO fo_BudzetKonta (bk_Id, fo_ObiektGlownyId, fo_ObiektGlownyTyp, bk_Opiekun, bk_Symbol, "
          L"bk_Priorytet, bk_Budzet, bk_BudzetMiesieczny, bk_DataPrzegladu, bk_Waluta, bk_Rodzaj, "
          L"bk_SumaPozycji) "
          L"SELECT %ld, ko_Id, -138, '%ls', '%ls', %ld, %ld, %ld / 12.0, '%ld%ls', %ld, %ld, %ld "
          L"FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld AND ko_Nr = '%ls'",
          NewIdFor(factory, L"fo_BudzetKonta"), SqlOkStringW(budget.keeper), SqlOkStringW(budget.symbol),
          budget.priority, budget.yearly, budget.yearly, LONG{year}, budget.review, budget.currency,
          budget.kind, expenses, year_id, budget.account);
}

void AddExpense(IFlgDataFactory* factory, LONG year_id, const DemoExpense& expense) {
  Execute(ActiveConnection(factory),
          L"INSERT INTO fo_BudzetPozycja (bp_Id, fo_ObiektGlownyId, fo_ObiektGlownyTyp, bp_Opis, bp_Kwota) "
          L"SELECT %ld, ko_Id, -138, '%ls', %ld FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld AND ko_Nr = "
          L"'%ls'",
          NewIdFor(factory, L"fo_BudzetPozycja"), SqlOkStringW(expense.text), expense.amount, year_id,
          expense.account);
}

// The company's own fields of an account: a text, a date and a yes or no.
void AddOwnFields(IFlgDataFactory* factory, LONG year_id, int year) {
  Execute(ActiveConnection(factory),
          L"INSERT INTO pw_Pole (pwp_TypObiektu, pwp_Typ, pwp_Pole, pwp_Nazwa, pwp_Format) VALUES "
          L"(-138, 3, 'pwd_Tekst01', 'Miejsce powstania kosztów', 20), "
          L"(-138, 1, 'pwd_Data01', 'Data otwarcia konta', 0), "
          L"(-138, 7, 'pwd_Flaga01', 'Saldo potwierdzone', 0)");
  for (const DemoOwnValues& values : kOwnValues) {
    Execute(
        ActiveConnection(factory),
        L"INSERT INTO pw_Dane (pwd_Id, pwd_TypObiektu, pwd_IdObiektu, pwd_Tekst01, pwd_Data01, pwd_Flaga01) "
        L"SELECT %ld, -138, ko_Id, '%ls', '%ld%ls', %ld FROM pk_Borvalin "
        L"WHERE ko_IdRokuObrotowego = %ld AND ko_Nr = '%ls'",
        NewIdFor(factory, L"pw_Dane"), SqlOkStringW(values.cost_centre), LONG{year},
        SqlOkStringW(values.opened), LONG{values.confirmed}, year_id, values.account);
  }
}

// Goods and documents that look-up fields of user-defined objects may name.
void AddLookedUpRecords(_Connection* connection, int year) {
  Execute(connection,
          L"INSERT INTO tw__Towar (tw_Id, tw_Symbol, tw_Nazwa) VALUES "
          L"(1, 'DESKA-SOS', 'Deska sosnowa 25 mm'), (2, 'PLYTA-MDF', 'Płyta MDF 18 mm'), "
          L"(3, 'ZAWIAS', 'Zawias meblowy puszkowy'), (4, 'LAKIER-BZ', 'Lakier bezbarwny 5 l'), "
          L"(5, 'TRANSPORT', 'Usługa transportowa')");
  Execute(connection,
          L"INSERT INTO dok__Dokument (dok_Id, dok_NrPelny, dok_DataWyst) VALUES "
          L"(1, 'FS 1/%ld', '%ld0115'), (2, 'FS 2/%ld', '%ld0203'), (3, 'FZ 1/%ld', '%ld0110')",
          LONG{year}, LONG{year}, LONG{year}, LONG{year}, LONG{year}, LONG{year});
}

}  // namespace

void AddDemoUserObjects(IFlgDataFactory* factory, LONG year_id) {
  const _ConnectionPtr connection = ActiveConnection(factory);
  connection->ExecuteNoRecords(base::FromUtf8(database::UserObjectsExample()));
  const int year =
      SelectValue(connection, L"SELECT YEAR(robr_DataOd) FROM pd_RokObrotowy WHERE robr_Id = %ld", year_id)
          .ToLong();
  for (const DemoBudget& budget : kBudgets) AddBudget(factory, year_id, budget, year);
  for (const DemoExpense& expense : kExpenses) AddExpense(factory, year_id, expense);
  AddOwnFields(factory, year_id, year);
  AddLookedUpRecords(connection, year);
}

}  // namespace app
