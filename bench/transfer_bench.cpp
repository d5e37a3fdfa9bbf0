// What carrying a closed year's balance into the next year costs through the module, against SQLite doing the
// same work: one grouped read of the balances, then one transaction for each account, which inserts its
// position.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/company.h"
#include "bench/engines.h"
#include "bench/peak_memory.h"
#include "module/api/openingbalance/bilans_otwarcia.h"
#include "module/api/openingbalance/transfer.h"
#include "platform/base/encoding.h"
#include "platform/sqlite/functions.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr LONG kTiny = 1'000;
constexpr LONG kSmall = 10'000;
constexpr LONG kLarge = 100'000;
constexpr LONG kOpeningBalance = 5;

// The accounts 240-00001 and on under 240, in the closed year and in the next one, each with ten postings in
// the closed year that leave 245 on its debit side.
class ClosedYear {
 public:
  explicit ClosedYear(LONG accounts) : accounts_(accounts), next_year_(company_.AddYear(2026)) {
    const _ConnectionPtr connection = company_.connection();
    Transaction transaction(connection);
    Execute(connection,
            CString(bench::kSettlementAccounts) +
                LR"(
      INSERT pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, ko_JestLisciem, ko_Bilansowe)
      SELECT r.n * 1000000 + k.n, r.n, k.nr,
             'Rozrachunek nr ' + CAST(k.n AS varchar(6)), 1, 1, 1
      FROM @Konta k, (SELECT %2$ld AS n UNION ALL SELECT %3$ld) r
      INSERT pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, ko_JestLisciem, ko_Bilansowe)
      VALUES (%2$ld * 1000000, %2$ld, '240', 'Pozostałe rozrachunki', 0, 0, 1),
             (%3$ld * 1000000, %3$ld, '240', 'Pozostałe rozrachunki', 0, 0, 1)
      INSERT dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, dko_Grupa, dko_KwotaWn,
                          dko_KwotaMa, dko_KwotaWnWaluta, dko_KwotaMaWaluta, dko_Opis)
      SELECT k.n * 10 + p.n, %2$ld, k.nr,
             DATEADD(day, p.n * 30, '20250101'), 1, 1 + p.n %% 2,
             CASE WHEN p.n %% 2 = 0 THEN 100 + p.n END, CASE WHEN p.n %% 2 = 1 THEN 50 + p.n END,
             CASE WHEN p.n %% 2 = 0 THEN 100 + p.n END, CASE WHEN p.n %% 2 = 1 THEN 50 + p.n END, 'Zapis'
      FROM @Konta k, @Cyfry p
      UPDATE pd_RokObrotowy SET robr_Zamkniety = 1 WHERE robr_Id = %2$ld
    )",
            accounts, company_.year(), next_year_);
    transaction.Commit();
  }

  bench::Company& company() { return company_; }
  LONG accounts() const { return accounts_; }
  LONG closed_year() { return company_.year(); }
  LONG next_year() const { return next_year_; }

  // The opening balance of the next year is gone, so that it can be carried over again.
  void ForgetOpeningBalance() {
    Execute(company_.connection(), L"DELETE FROM dkr_Pozycja WHERE dko_IdRoku = %ld AND dko_Status = %ld",
            next_year_, kOpeningBalance);
  }

  void ExpectCarried() {
    const _RecordsetPtr carried = Select(
        company_.connection(),
        L"SELECT COUNT(*), SUM(dko_KwotaWn) FROM dkr_Pozycja WHERE dko_IdRoku = %ld AND dko_Status = %ld",
        next_year_, kOpeningBalance);
    if (carried->GetValue(0).ToLong() != accounts_ ||
        carried->GetValue(1).ToMoney() != base::Money::FromInteger(245 * accounts_)) {
      throw std::runtime_error("The opening balance is not the closing balance.");
    }
  }

 private:
  bench::Company company_;
  LONG accounts_;
  LONG next_year_;
};

void FloorTransfer(benchmark::State& state) {
  ClosedYear year(static_cast<LONG>(state.range()));
  const sqlite::WaitLimit limit;
  sqlite::Handle raw(year.company().file(), false, limit, nullptr);
  sqlite::RegisterBasics(raw);
  // As the company's database is written.
  raw.Execute("PRAGMA synchronous=FULL");
  raw.Execute("PRAGMA cache_size=-65536");
  raw.Execute("PRAGMA foreign_keys=ON");
  const sqlite::StatementPtr balances = raw.Prepare(
      "SELECT dko_Konto, TOTAL(dko_KwotaWn) - TOTAL(dko_KwotaMa) FROM dkr_Pozycja WHERE dko_IdRoku = ? "
      "GROUP BY dko_Konto");
  const sqlite::StatementPtr insert = raw.Prepare(
      "INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, dko_Grupa, "
      "dko_KwotaWn, dko_KwotaMa, dko_Waluta, dko_Kurs, dko_KwotaWnWaluta, dko_KwotaMaWaluta, dko_Opis) "
      "VALUES (?, ?, ?, ?, 5, ?, ?, ?, 'PLN', 10000, ?, ?, '')");
  const std::int64_t first_day =
      base::DateTime::FromParts({.year = 2026, .month = 1, .day = 1})->milliseconds();
  for (auto _ : state) {
    state.PauseTiming();
    year.ForgetOpeningBalance();
    std::int64_t id = raw.Execute("SELECT MAX(dko_Id) FROM dkr_Pozycja")[0][0].integer();
    state.ResumeTiming();
    sqlite3_bind_int64(balances.get(), 1, year.closed_year());
    while (sqlite3_step(balances.get()) == SQLITE_ROW) {
      const auto balance = static_cast<std::int64_t>(sqlite3_column_double(balances.get(), 1));
      const bool debit = balance > 0;
      const tsql::Value amount(debit ? balance : -balance);
      raw.Execute("BEGIN");
      raw.Bind(insert.get(), 1, ++id);
      raw.Bind(insert.get(), 2, year.next_year());
      raw.Bind(insert.get(), 3,
               base::FromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(balances.get(), 0))));
      raw.Bind(insert.get(), 4, first_day);
      raw.Bind(insert.get(), 5, debit ? 1 : 2);
      for (const int column : {6, 8}) raw.Bind(insert.get(), column, debit ? amount : tsql::Value());
      for (const int column : {7, 9}) raw.Bind(insert.get(), column, debit ? tsql::Value() : amount);
      raw.Step(insert.get());
      raw.Execute("COMMIT");
    }
    sqlite3_reset(balances.get());
  }
  year.ExpectCarried();
}

// Through the opening balance, as its wizard would carry every account.
void TransferBalance(benchmark::State& state) {
  ClosedYear year(static_cast<LONG>(state.range()));
  year.company().SelectYear(year.next_year());
  const bench::StatementCount statements;
  for (auto _ : state) {
    state.PauseTiming();
    year.ForgetOpeningBalance();
    const auto balance = com::Create<IPrzenoszenieBO>(CLSID_CoBilansOtwarcia);
    state.ResumeTiming();
    com::Check(balance->PrzeniesWszystkieKonta(year.company().instance()));
  }
  statements.Report(state, state.range() * state.iterations());
  bench::ReportPeakMemory(state);
  year.ExpectCarried();
}

BENCHMARK(TransferBalance)->Arg(kTiny)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
// Its growth is that of a flush of the disk for each account, which takes minutes at 100,000.
BENCHMARK(FloorTransfer)->Name("Floor/transfer")->Arg(kSmall)->Unit(benchmark::kMillisecond);

}  // namespace
