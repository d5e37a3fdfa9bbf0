// What opening the chart's window costs, from loading the service to its first painted rows. Its floor,
// Floor/chart, reads what the window reads, in its order, with a prepared SQLite statement. It runs on the
// server too, prefixed "postgresql:".

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QTableView>

#include "bench/company.h"
#include "bench/engines.h"
#include "bench/peak_memory.h"
#include "module/api/class_ids.h"
#include "module/api/source_kinds.h"
#include "platform/com/activation/classes.h"
#include "platform/com/object.h"
#include "platform/tessaran/interfaces/service.h"
#include "platform/tessaran/sql.h"
#include "platform/tsql/values/collation.h"
#include "platform/ui/application.h"
#include "platform/ui/frame.h"

namespace {

constexpr LONG kAccounts = 100'000;
// Accounts inserted by one statement while the chart is filled.
constexpr LONG kAccountsPerInsert = 1'000;

class Site : public com::Implements<IFlgWnd> {
 public:
  explicit Site(HWND window) : window_(window) {}
  HRESULT GetWindow(HWND* window) override { return com::Store(window, window_); }

 private:
  HWND window_;
};

// Keeps the event loop going until the table's rows have been painted.
class PaintWatcher : public QObject {
 public:
  void WaitFor(QTableView& table) {
    table.viewport()->installEventFilter(this);
    table.viewport()->update();
    while (!painted_) QCoreApplication::processEvents();
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    painted_ = painted_ || event->type() == QEvent::Paint;
    return false;
  }

  bool painted_ = false;
};

QTableView& ListOf(CWnd& frame, std::int64_t rows) {
  for (QTableView* table : frame.widget()->findChildren<QTableView*>()) {
    if (table->model() && table->model()->rowCount() == rows) return *table;
  }
  throw std::runtime_error("The window does not list the whole chart.");
}

// A customers' account over their registry accounts, written straight into the table.
void FillChart(bench::Company& company, LONG count) {
  Transaction transaction(company.connection());
  const LONG parent = company.AddAccount(L"201");
  for (LONG first = 1; first < count; first += kAccountsPerInsert) {
    CString insert =
        L"INSERT pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, ko_Bilansowe, "
        L"ko_Rozrachunkowe, ko_Kartotekowe, ko_IdKartoteki, ko_IdBiezacejKartoteki, ko_IdElementuKartoteki) "
        L"VALUES ";
    for (LONG i = first; i < std::min(count, first + kAccountsPerInsert); ++i) {
      insert += base::Format(L"%ls(%ld, %ld, '201-%06ld', 'Spółka nr %ld', 1, 1, 1, 1, %ld, %ld, %ld)",
                             i == first ? L"" : L", ", parent + i, company.year(), i, i,
                             LONG{kSourceCustomers}, LONG{kSourceCustomers}, i);
    }
    Execute(company.connection(), insert);
  }
  transaction.Commit();
}

// The chart's rows of the year with what its list joins to them: the registry, the VAT rate, the own fields
// (object type -138) and the flags.
constexpr char kChartRows[] =
    "SELECT t1.ko_Id, t1.ko_Nr, t1.ko_Nazwa, t1.ko_JestLisciem FROM pk_Borvalin AS t1 "
    "LEFT JOIN pk_Kartoteka AS t2 ON t1.ko_IdBiezacejKartoteki = t2.kw_Id "
    "LEFT JOIN sl_StawkaVAT AS t3 ON t1.ko_IdStawkiVAT = t3.vat_Id "
    "LEFT JOIN pw_Dane AS t4 ON t1.ko_Id = t4.pwd_IdObiektu AND t4.pwd_TypObiektu = -138 "
    "LEFT JOIN fl_Wartosc AS t5 ON t1.ko_Id = t5.flw_IdObiektu AND t5.flw_IdGrupyFlag = 1 "
    "LEFT JOIN pd_Uzytkownik AS t6 ON t5.flw_IdUzytkownika = t6.uz_Id "
    "LEFT JOIN fl__Flagi AS t7 ON t5.flw_IdFlagi = t7.flg_Id "
    "WHERE t1.ko_IdRokuObrotowego = ?1 ORDER BY t1.ko_Nr, t1.ko_Id";

// The server's order of texts, by which the chart's numbers are indexed.
int Collate(void*, int left_size, const void* left, int right_size, const void* right) {
  return tsql::CompareUtf8({static_cast<const char*>(left), static_cast<std::size_t>(left_size)},
                           {static_cast<const char*>(right), static_cast<std::size_t>(right_size)});
}

void FloorChart(benchmark::State& state) {
  bench::Company company;
  FillChart(company, static_cast<LONG>(state.range()));
  sqlite3* database = nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open_v2(company.file().c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK ||
      sqlite3_create_collation(database, "tsql", SQLITE_UTF8, nullptr, Collate) != SQLITE_OK ||
      sqlite3_exec(database, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(database, kChartRows, -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(database));
  }
  sqlite3_bind_int(statement, 1, company.year());
  for (auto _ : state) {
    std::int64_t rows = 0;
    for (; sqlite3_step(statement) == SQLITE_ROW; ++rows) {
      benchmark::DoNotOptimize(sqlite3_column_int(statement, 0));
      benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
      benchmark::DoNotOptimize(sqlite3_column_text(statement, 2));
      benchmark::DoNotOptimize(sqlite3_column_int(statement, 3));
    }
    sqlite3_reset(statement);
    if (rows != state.range()) throw std::runtime_error("The floor read the wrong number of rows.");
  }
  sqlite3_finalize(statement);
  sqlite3_close(database);
}

void OpenChart(benchmark::State& state, bench::Engine engine) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLoggingCategory::setFilterRules("default.warning=false");
  const ui::Application application(L"Kalvero QX");
  bench::Company company(engine);
  FillChart(company, static_cast<LONG>(state.range()));

  CFrameWnd frame;
  frame.Create(L"Kalvero QX", ui::Column({ui::Slot(kWorkAreaId).Grow()}), {1280, 720});
  frame.ShowWindow(true);
  const bench::StatementCount statements;
  for (auto _ : state) {
    const auto service = com::Create<IFlgServiceView>(CLSID_CoBorvalinSvc);
    com::Check(com::Demand<IFlgService>(service)->Init(company.instance(), {}));
    com::Check(service->Load(com::Make<Site>(&frame), company.instance()));
    com::Check(service->Activate());
    PaintWatcher().WaitFor(ListOf(frame, state.range()));

    state.PauseTiming();
    com::Check(service->Unload());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  statements.Report(state);
  bench::ReportPeakMemory(state);
}

BENCHMARK(FloorChart)->Name("Floor/chart")->Arg(kAccounts)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool kOpenChart = bench::OnBothEngines(
    "OpenChart", OpenChart,
    [](benchmark::internal::Benchmark* open) { open->Arg(kAccounts)->Unit(benchmark::kMillisecond); });

}  // namespace
