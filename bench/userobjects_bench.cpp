// What fetching and saving an account costs when a definition of user-defined fields is attached to accounts,
// against the same without one. Each case fetches, locks, renames, validates and saves every account of the
// chart in one transaction; the user-defined object's row is read, checked and written with its account.

#include <benchmark/benchmark.h>

#include "bench/company.h"
#include "bench/engines.h"
#include "module/api/class_ids.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr LONG kAccounts = 1'000;
constexpr LONG kFields = 20;

// Analytic accounts under 201, made through their data objects. Answers their ids.
std::vector<LONG> AddAccounts(bench::Company& company, LONG count) {
  Transaction transaction(company.connection());
  company.AddAccount(L"201");
  std::vector<LONG> ids;
  for (LONG i = 1; i <= count; ++i) ids.push_back(company.AddAccount(base::Format(L"201-%04ld", i)));
  transaction.Commit();
  return ids;
}

// Twenty fields of the four plain kinds, the last computed from the account's name, and a row of values for
// every account.
void AttachDefinition(bench::Company& company, const std::vector<LONG>& ids) {
  const _ConnectionPtr connection = company.connection();
  Transaction transaction(connection);
  static constexpr TextView kTypes[] = {L"varchar(50)", L"int", L"money", L"datetime"};
  const auto type_of = [](LONG field) { return field == kFields ? 0 : (field - 1) % 4; };
  CString columns;
  for (LONG field = 1; field <= kFields; ++field)
    columns += base::Format(L", p%ld %ls NULL", field, kTypes[type_of(field)]);
  Execute(connection,
          L"CREATE TABLE fo_Pomiar (p_Id int NOT NULL PRIMARY KEY, fo_ObiektGlownyId int NOT NULL, "
          L"fo_ObiektGlownyTyp int NOT NULL%ls) "
          L"INSERT INTO fo_ObiektDefinicja (fod_Id, fod_Identyfikator, fod_Tabela, fod_KolumnaId) "
          L"VALUES (1, 'POMIAR', 'fo_Pomiar', 'p_Id') "
          L"INSERT INTO fo_Zakladka (foz_Id, foz_IdDefinicji, foz_Nazwa) VALUES (1, 1, 'Pomiar') "
          L"INSERT INTO fo_ZakladkaWlasnaPowiazanie (fozp_ObiektTyp, fozp_IdDefinicji) VALUES (-138, 1)",
          columns);
  for (LONG field = 1; field <= kFields; ++field) {
    const CString computed = field == kFields ? CString(L"'''' + {pk_Borvalin.ko_Nazwa}") : CString(L"NULL");
    Execute(connection,
            L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_Kolumna, "
            L"fop_Wymagane, fop_WyliczanieSql) VALUES (%ld, 1, %ld, %ld, 'Pole%ld', 'p%ld', %ld, %ls)",
            field, field, type_of(field), field, field, field == 1 ? 1 : 0, VariantToSql(computed));
  }
  for (const LONG id : ids) {
    Execute(connection,
            L"INSERT INTO fo_Pomiar (p_Id, fo_ObiektGlownyId, fo_ObiektGlownyTyp, p1, p2, p3) "
            L"VALUES (%ld, %ld, -138, 'Opiekun', 7, 12.5)",
            id, id);
  }
  transaction.Commit();
}

// Out of line, so that a profile can take the saves apart from making the company.
[[gnu::noinline]] void SaveAll(bench::Company& company, const std::vector<LONG>& ids, LONG round) {
  const IFlgDataFactoryPtr factory = DataFactoryOf(company.instance());
  Transaction transaction(company.connection());
  for (const LONG id : ids) {
    const auto account = com::Create<IFlgItem>(CLSID_CoKonto);
    com::Check(account->SetUseTransaction(false));
    com::Check(account->Fetch(factory, id));
    com::Check(account->LockItem());
    _RecordsetPtr row;
    com::Check(com::Demand<IFlgDataSet>(account)->GetRecordset(0, &row));
    row->PutValue(L"ko_Nazwa", base::Format(L"Konto %ld, wersja %ld", id, round));
    com::Check(account->Validate());
    com::Check(account->Update());
    com::Check(account->UnlockItem());
  }
  transaction.Commit();
}

void Run(benchmark::State& state, bool with_fields) {
  bench::Company company;
  const std::vector<LONG> ids = AddAccounts(company, static_cast<LONG>(state.range()));
  if (with_fields) AttachDefinition(company, ids);
  LONG round = 0;
  const bench::StatementCount statements;
  for (auto _ : state) SaveAll(company, ids, ++round);
  statements.Report(state, state.range() * state.iterations());
  if (with_fields &&
      SelectValue(company.connection(), L"SELECT COUNT(*) FROM fo_Pomiar WHERE p%ld LIKE '''%%'", kFields)
              .ToLong() != state.range()) {
    throw std::runtime_error("The computed field did not follow the accounts' names.");
  }
}

void AccountSave(benchmark::State& state) { Run(state, false); }
void AccountWithFields(benchmark::State& state) { Run(state, true); }

BENCHMARK(AccountSave)->Name("AccountSave")->Arg(kAccounts)->Unit(benchmark::kMillisecond);
BENCHMARK(AccountWithFields)->Name("AccountWithFields")->Arg(kAccounts)->Unit(benchmark::kMillisecond);

}  // namespace
