#include "module/chartui/list/borvalin_svc.h"

#include "module/api/class_ids.h"
#include "module/chartui/list/borvalin_svc_view.h"
#include "module/chartui/list/chart_menus.h"

CCoBorvalinSvc::CCoBorvalinSvc()
    : Extends(ServiceClass{.clsid = CLSID_CoBorvalinSvc, .right = kRightChartList}) {}

ui::Menu CCoBorvalinSvc::GetMenu() const { return ChartMainMenu(); }

ui::Menu CCoBorvalinSvc::GetToolTable() const { return ChartTools(); }

std::unique_ptr<CFlgServiceView> CCoBorvalinSvc::CreateView() {
  return std::make_unique<CBorvalinSvcView>(*this);
}
