// What opening the chart's window costs, from loading the service to its first painted rows. Its floor is
// Floor/read of as many rows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QTableView>

#include "bench/company.h"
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
  for (LONG i = 1; i < count; ++i) {
    Execute(
        company.connection(),
        L"INSERT pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, ko_Bilansowe, "
        L"ko_Rozrachunkowe, ko_Kartotekowe, ko_IdKartoteki, ko_IdBiezacejKartoteki, ko_IdElementuKartoteki) "
        L"VALUES (%1$ld, %2$ld, '201-%3$06ld', 'Spółka nr %3$ld', 1, 1, 1, 1, %4$ld, %4$ld, %3$ld)",
        parent + i, company.year(), i, LONG{kSourceCustomers});
  }
  transaction.Commit();
}

void OpenChart(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLoggingCategory::setFilterRules("default.warning=false");
  const ui::Application application(L"Kalvero QX");
  bench::Company company;
  FillChart(company, static_cast<LONG>(state.range()));

  CFrameWnd frame;
  frame.Create(L"Kalvero QX", ui::Column({ui::Slot(kWorkAreaId).Grow()}), {1280, 720});
  frame.ShowWindow(true);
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
  bench::ReportPeakMemory(state);
}

BENCHMARK(OpenChart)->Name("OpenChart")->Arg(kAccounts)->Unit(benchmark::kMillisecond);

}  // namespace
