// CFlgServiceView: the stored functions, the menu of parameters and the reports of its service.

#include "module/host/helpers/permissions.h"
#include "module/host/reporting/show_messages.h"
#include "module/moduleui/views/service_view.h"
#include "platform/base/scope_exit.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/frame.h"

namespace {

constexpr TextView kSqlReportProgId = L"Zestawienia.ZestawienieSql.1";

// Each program of the family has rights of its own for these.
struct ProgramRights {
  LONG program;
  LONG report;
  LONG function_as_object;
  LONG function;
};

constexpr ProgramRights kProgramRights[] = {
    {kProductMarlok, 1421, 1427, 1431},
    {2, 1422, 1428, 1432},
    {4, 1423, 1429, 1433},
    {8, kRightNone, 1430, 1431},
    {kProductKalvero, kRightReports, kRightParameters, kRightDictionaries},
    {64, 1444, 1451, 1446},
    {2048, kRightNone, 7003, 7002},
};

// A refusal is shown.
bool IsAllowed(CFlgServiceView& view, LONG ProgramRights::*kind) {
  const LONG program = PodajKodProgramu(view.instance());
  for (const ProgramRights& rights : kProgramRights) {
    if (rights.program == program && rights.*kind != kRightNone)
      return SUCCEEDED(SprawdzUprawnienie(view.instance(), rights.*kind, &view));
  }
  return true;
}

// Separators are not counted.
template <class Entry>
std::optional<Entry> EntryAt(const SubmenuTable<Entry>& table, UINT offset) {
  for (const Entry& entry : table.entries) {
    if (!entry.caption.empty() && offset-- == 0) return entry;
  }
  return std::nullopt;
}

}  // namespace

void CFlgServiceView::RegisterFunctionCommands() {
  OnCommandRange(kCmdFirstFunction, kCmdLastFunction, [this](UINT id) { service_.RunFunctionCommand(id); });
  OnUpdateCommandRange(kCmdFirstFunction, kCmdLastFunction,
                       [this](CCmdUI& state) { UpdateFunctionCommand(state); });
  OnCommandRange(kCmdParamFunction, LastOfRange(kCmdParamFunction),
                 [this](UINT id) { RunParamFunction(id); });
  OnCommandRange(kCmdReport, LastOfRange(kCmdReport), [this](UINT id) { RunReport(id); });
}

void CFlgServiceView::UpdateFunctionCommand(CCmdUI& state) {
  const std::optional<UINT> command = service_.TranslateCommandId(state.id());
  if (!command || (*command >= kCmdFirstFunction && *command <= kCmdLastFunction)) return;
  const base::ScopeExit restore([&state, id = state.id()] { state.set_id(id); });
  state.set_id(*command);
  OnCmdMsg(*command, &state);
}

void CFlgServiceView::RunParamFunction(UINT id) {
  const std::optional<ParamFunction> function = EntryAt(service_.GetParamFunctions(), id - kCmdParamFunction);
  if (function) function->as_object ? RunFunctionAsObject(*function) : RunFunction(*function);
}

void CFlgServiceView::RunFunctionAsObject(const ParamFunction& function) {
  if (!IsAllowed(*this, &ProgramRights::function_as_object)) return;
  com::Ptr<IFlgItem> item;
  const HRESULT hr = com::Guarded([&] {
    item = com::Create<IFlgItem>(function.clsid);
    if (com::Check(item->New(DataFactoryOf(instance_), function.parameter)))
      com::Check(com::Demand<IFlgItemView>(item)->Edit(&service_, instance_));
  });
  if (FAILED(hr)) com::Ignore(ShowObjectMessages(instance_, this, hr, item));
}

void CFlgServiceView::RunFunction(const ParamFunction& function) {
  if (!IsAllowed(*this, &ProgramRights::function)) return;
  const HRESULT hr = com::Guarded([&] {
    const auto component = com::Create<IFlgFunction>(function.clsid);
    com::Check(component->Init(function.parameter, instance_));
    com::Check(component->Run(GetDlgItem(kWorkAreaId)));
  });
  if (FAILED(hr)) com::Ignore(ShowObjectMessages(instance_, this, hr));
}

void CFlgServiceView::RunReport(UINT id) {
  const std::optional<ReportFunction> report = EntryAt(service_.GetReports(), id - kCmdReport);
  if (!report || !IsAllowed(*this, &ProgramRights::report)) return;
  const auto reports = com::Query<IFlgReports>(frame_);
  if (!reports) throw _com_error(E_NOINTERFACE, L"Ten program nie udostępnia zestawień.");
  com::Check(report->statement == 0
                 ? reports->RunReport(report->report, {})
                 : reports->RunReport(com::ClassIdOf(kSqlReportProgId), report->statement));
}
