// What opening the chart's window costs, from loading the service to its first painted rows. Its floor is
// Floor/read of as many rows. It runs on the server too, prefixed "postgresql:".

#include <benchmark/benchmark.h>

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

BENCHMARK_CAPTURE(OpenChart, , bench::Engine::kEmbedded)
    ->Name("OpenChart")
    ->Arg(kAccounts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenChart, , bench::Engine::kServer)
    ->Name("postgresql:OpenChart")
    ->Arg(kAccounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
