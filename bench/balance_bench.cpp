// What opening a large opening balance in its editor costs, from Wprowadz to the first painted rows, against
// SQLite running the editor's grouped totals over the same positions; and that typing an amount into it
// reads nothing again.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QTableView>

#include "bench/company.h"
#include "bench/peak_memory.h"
#include "module/api/openingbalance/bilans_otwarcia.h"
#include "platform/com/activation/classes.h"
#include "platform/sqlite/functions.h"
#include "platform/sqlite/handle.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_seam.h"

namespace {

constexpr LONG kPositions = 10'000;
constexpr LONG kManyPositions = 100'000;

// Accounts 240-00001 and on under 240, each with a debit position of the year's opening balance.
void FillBalance(bench::Company& company, LONG count) {
  const _ConnectionPtr connection = company.connection();
  Transaction transaction(connection);
  Execute(connection,
          CString(bench::kSettlementAccounts) +
              LR"(
    INSERT pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, ko_JestLisciem, ko_Bilansowe)
    SELECT 1000000 + n, %2$ld, nr,
           'Rozrachunek nr ' + CAST(n AS varchar(6)), 1, 1, 1
    FROM @Konta
    INSERT pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, ko_JestLisciem, ko_Bilansowe)
    VALUES (1000000, %2$ld, '240', 'Pozostałe rozrachunki', 0, 0, 1)
    INSERT dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, dko_Grupa, dko_KwotaWn,
                        dko_KwotaWnWaluta, dko_Waluta, dko_Kurs, dko_Opis)
    SELECT n, %2$ld, nr, '20260101', 5, 1, 100 + n %% 7,
           100 + n %% 7, 'PLN', 1, ''
    FROM @Konta
    INSERT dkr_BilansOtwarcia (bo_Id, bo_IdRoku) VALUES (%2$ld, %2$ld)
  )",
          count, company.year());
  transaction.Commit();
}

QTableView* ShownRows(CDialog& dialog, std::int64_t rows) {
  for (QTableView* table : dialog.widget()->findChildren<QTableView*>()) {
    if (table->model() && table->model()->rowCount() == rows) return table;
  }
  return nullptr;
}

// Keeps the event loop going until the table's rows have been painted.
class PaintWatcher : public QObject {
 public:
  void WaitFor(QTableView& table) {
    table.viewport()->installEventFilter(this);
    table.viewport()->update();
    while (!painted_) QCoreApplication::processEvents();
    table.viewport()->removeEventFilter(this);
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    painted_ = painted_ || event->type() == QEvent::Paint;
    return false;
  }

  bool painted_ = false;
};

void Press(QWidget& table, Qt::Key key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&table, &press);
}

// Enter to the first account's debit, an amount, Enter to store it.
void TypeAnAmount(QWidget& table) {
  Press(table, Qt::Key_Return);
  for (const QChar digit : QStringLiteral("250")) Press(table, Qt::Key(digit.unicode()), digit);
  Press(table, Qt::Key_Return);
}

void OpenBalance(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLoggingCategory::setFilterRules("default.warning=false");
  const ui::Application application(L"Kalvero QX");
  bench::Company company;
  FillBalance(company, static_cast<LONG>(state.range()));

  std::int64_t typing_statements = 0;
  ui::TheModalSeam().run_dialog = [&](CDialog& dialog) {
    QTableView* table = ShownRows(dialog, state.range() + 1);
    if (!table) throw std::runtime_error("The editor does not show every account.");
    PaintWatcher().WaitFor(*table);
    state.PauseTiming();
    const std::int64_t before = sqlite::StatementsRun();
    TypeAnAmount(*table);
    typing_statements = sqlite::StatementsRun() - before;
    // The window is cancelled; what was typed goes with it.
  };
  for (auto _ : state) {
    const auto balance = com::Create<IBilansOtwarcia>(CLSID_CoBilansOtwarcia);
    com::Check(balance->Wprowadz(nullptr, company.instance()));
    state.ResumeTiming();
  }
  ui::TheModalSeam().run_dialog = nullptr;
  state.counters["statements per typed amount"] = static_cast<double>(typing_statements);
  bench::ReportPeakMemory(state);
}

// The editor's grouped totals of the same positions, prepared once and read to the end.
void FloorBalance(benchmark::State& state) {
  bench::Company company;
  FillBalance(company, static_cast<LONG>(state.range()));
  const sqlite::WaitLimit limit;
  sqlite::Handle raw(company.file(), false, limit, nullptr);
  sqlite::RegisterBasics(raw);
  raw.Execute("PRAGMA cache_size=-65536");
  const sqlite::StatementPtr totals = raw.Prepare(
      "SELECT ko_Id, ko_Nr, ko_Nazwa, ko_Rozrachunkowe, CASE WHEN SUM(dko_KwotaWn) IS NULL THEN 0 ELSE "
      "SUM(dko_KwotaWn) END, CASE WHEN SUM(dko_KwotaMa) IS NULL THEN 0 ELSE SUM(dko_KwotaMa) END, "
      "MAX(CASE WHEN dko_Waluta = 'PLN' THEN 0 ELSE 1 END), ko_IdKartoteki, ko_IdElementuKartoteki "
      "FROM dkr_Pozycja LEFT JOIN pk_Borvalin ON ko_Nr = dko_Konto AND ko_IdRokuObrotowego = dko_IdRoku "
      "WHERE dko_IdRoku = ? AND dko_Status = 5 "
      "GROUP BY ko_Id, ko_Nr, ko_Nazwa, ko_Rozrachunkowe, ko_IdElementuKartoteki, ko_IdKartoteki ORDER BY "
      "ko_Nr");
  for (auto _ : state) {
    sqlite3_bind_int64(totals.get(), 1, company.year());
    std::int64_t rows = 0;
    for (; sqlite3_step(totals.get()) == SQLITE_ROW; ++rows) {
      for (int column = 0; column < 9; ++column)
        benchmark::DoNotOptimize(sqlite3_column_text(totals.get(), column));
    }
    sqlite3_reset(totals.get());
    if (rows != state.range()) throw std::runtime_error("The totals lack accounts.");
  }
}

BENCHMARK(OpenBalance)->Name("OpenBalance")->Arg(kPositions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenBalance)
    ->Name("OpenBalance")
    ->Arg(kManyPositions)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(FloorBalance)
    ->Name("Floor/balance")
    ->Arg(kPositions)
    ->Arg(kManyPositions)
    ->Unit(benchmark::kMillisecond);

}  // namespace
