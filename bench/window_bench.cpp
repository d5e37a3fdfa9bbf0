// What opening the chart's window costs, from loading the service to its first painted rows. Its floor is
// Floor/read of as many rows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include "bench/company.h"
#include "bench/peak_memory.h"
#include "module/api/class_ids.h"
#include "platform/com/classes.h"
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

void OpenChart(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const ui::Application application(L"Kalvero QX");
  bench::Company company;
  company.AddCustomers(static_cast<LONG>(state.range()));
  company.LinkCustomers(company.AddAccount(L"201"));
  const std::int64_t rows = SelectValue(company.connection(), L"SELECT COUNT(*) FROM pk_Borvalin").ToLong();

  CFrameWnd frame;
  frame.Create(L"Kalvero QX", ui::Column({ui::Slot(kWorkAreaId).Grow()}), {1280, 720});
  frame.ShowWindow(true);
  for (auto _ : state) {
    const auto service = com::Create<IFlgServiceView>(CLSID_CoBorvalinSvc);
    com::Check(com::Demand<IFlgService>(service)->Init(company.instance(), {}));
    com::Check(service->Load(com::Make<Site>(&frame), company.instance()));
    com::Check(service->Activate());
    PaintWatcher().WaitFor(ListOf(frame, rows));

    state.PauseTiming();
    com::Check(service->Unload());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  bench::ReportPeakMemory(state);
}

BENCHMARK(OpenChart)->Name("OpenChart")->Arg(kAccounts)->Unit(benchmark::kMillisecond);

}  // namespace
