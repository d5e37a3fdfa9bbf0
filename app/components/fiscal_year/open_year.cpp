#include "app/components/fiscal_year/open_year.h"

#include "module/api/accounts/borvalin.h"
#include "module/api/accounts/konta_syntetyczne.h"
#include "module/api/class_ids.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/progress.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

LONG AddYear(IFlgDataFactory* factory, const YearPeriod& period) {
  const auto year = com::Make<FiscalYear>();
  com::Check(year->SetUseTransaction(false));
  com::Check(year->New(factory, Variant::Null()));
  year->SetPeriod(period);
  const HRESULT hr = year->Validate();
  if (!year->errors().empty()) throw _com_error(hr, year->errors().front().message);
  com::Check(hr);
  com::Check(year->Update());
  return year->GetObjectId();
}

std::vector<CString> FillChart(IFlgDataFactory* factory, LONG year_id, const NewYear& request) {
  const auto generator = com::Create<IBorvalin>(CLSID_CoBorvalin);
  const auto classification = com::Create<IKontaSyntetyczne>(CLSID_CoKontaSyntetyczne);
  const auto errors = com::Create<IBledyGenerowaniaRokuObrotowego>(CLSID_CoListaBledowImpl);
  if (request.chart == ChartOrigin::kTemplate) {
    com::Check(generator->GenerujWzorcowyEx(factory, year_id, request.groups, errors));
    com::Check(classification->WczytajDomyslne(factory, year_id, request.groups));
  } else {
    const _ConnectionPtr source = request.source ? request.source : ActiveConnection(factory);
    com::Check(generator->GenerujNaPodstawieEx(factory, source, request.source_year_id, year_id,
                                               request.link_registries, request.keep_settlements, errors));
    com::Check(
        classification->WczytajNaPodstawieInnegoRoku(factory, source, request.source_year_id, year_id));
  }
  return ErrorEntries(*errors);
}

}  // namespace

OpenedYear OpenFiscalYear(IFlgDataFactory* factory, const NewYear& request) {
  com::Check(InstanceOf(factory)->CheckPermission(kRightOpenYear, nullptr));
  const HeldNotices held(factory);
  Transaction transaction(ActiveConnection(factory));
  OpenedYear opened{AddYear(factory, request.period)};
  if (request.chart != ChartOrigin::kEmpty) opened.link_errors = FillChart(factory, opened.id, request);
  transaction.Commit();
  return opened;
}

}  // namespace app
