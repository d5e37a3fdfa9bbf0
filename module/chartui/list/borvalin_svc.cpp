#include "module/chartui/list/borvalin_svc.h"

#include "module/api/class_ids.h"
#include "module/chartui/list/borvalin_svc_view.h"
#include "module/chartui/list/chart_menus.h"
#include "module/resources/chart_window.h"

namespace {

// Users' scripts and stored functions rely on these names.
constexpr NamedCommand kNamedCommands[] = {
    {L"Dodaj konto syntetyczne", kCmdAddSynthetic},
    {L"Dodaj analitykę na tym samym poziomie", kCmdAddOnSameLevel},
    {L"Dodaj analitykę na następnym poziomie", kCmdAddOnNextLevel},
    {L"Popraw obiekt", kCmdEdit},
    {L"Usuń obiekt", kCmdDelete},
    {L"Pokaż obiekt", kCmdShow},
    {L"Informator", kCmdAccountInformer},
    {L"Podłącz kartoteki", kCmdLinkRegistries},
    {L"Odłącz kartoteki", kCmdUnlinkRegistries},
    {L"Parametry planu kont", kCmdYearParameters},
    {L"Klasyfikacja kont", kCmdClassification},
    {L"Ustaw flagę", kCmdSetFlag},
    {L"Usuń flagę", kCmdRemoveFlag},
    {L"Komentarz do flagi", kCmdGridFlagComment},
    {L"Zaznacz wszystko", kCmdSelectAll},
    {L"Znajdź", kCmdFind},
    {L"Filtruj", kCmdFilter},
    {L"Wyłącz filtr własny", kCmdGridClearFilter},
    {L"Przejdź do filtrów", kCmdGridStandardFilter},
    {L"Odśwież", kCmdRefresh},
    {L"Dopasuj szerokości kolumn", kCmdGridFitColumns},
    {L"Przywróć domyślny układ", kCmdGridDefaultLayout},
};

}  // namespace

CCoBorvalinSvc::CCoBorvalinSvc()
    : Extends(ServiceClass{.clsid = CLSID_CoBorvalinSvc, .right = kRightChartList}) {}

ui::Menu CCoBorvalinSvc::GetMenu() const { return ChartMainMenu(); }

ui::Menu CCoBorvalinSvc::GetToolTable() const { return ChartTools(); }

std::span<const NamedCommand> CCoBorvalinSvc::GetNamedCommands() const { return kNamedCommands; }

std::unique_ptr<CFlgServiceView> CCoBorvalinSvc::CreateView() {
  return std::make_unique<CBorvalinSvcView>(*this);
}
