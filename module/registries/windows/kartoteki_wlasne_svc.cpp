#include "module/registries/windows/kartoteki_wlasne_svc.h"

#include "module/api/class_ids.h"
#include "module/api/rights.h"
#include "module/registries/windows/kartoteki_wlasne_view.h"
#include "module/registries/windows/registry_list.h"
#include "module/resources/registry_windows.h"

namespace {

constexpr ServiceClass kClass{
    .clsid = CLSID_CoKartotekiWlasneSvc, .right = kRightRegistryList, .access = kAccessRegistries};

constexpr NamedCommand kNamedCommands[] = {
    {L"Dodaj kartotekę zwykłą", kCmdDodajZwykla},
    {L"Dodaj kartotekę filtrowaną", kCmdDodajFiltrowana},
    {L"Popraw obiekt", kCmdEdit},
    {L"Usuń obiekt", kCmdDelete},
    {L"Pokaż obiekt", kCmdShow},
    {L"Elementy kartoteki", kCmdElementyKartoteki},
    {L"Dezaktywuj kartotekę", kCmdZablokujKartoteke},
    {L"Aktywuj kartotekę", kCmdOdblokujKartoteke},
    {L"Ustaw flagę", kCmdSetFlag},
    {L"Usuń flagę", kCmdRemoveFlag},
};

}  // namespace

CCoKartotekiWlasneSvc::CCoKartotekiWlasneSvc() : Extends(kClass) {}

ui::Menu CCoKartotekiWlasneSvc::GetMenu() const { return CKartotekiWlasneSvcView::MainMenu(); }

ui::Menu CCoKartotekiWlasneSvc::GetToolTable() const {
  return {{.id = kCmdAdd, .text = L"Dodaj", .icon = ui::Icon::kAdd, .items = AddRegistryMenu()},
          RegistryMenuItem(kCmdEdit),
          RegistryMenuItem(kCmdShow)};
}

std::span<const NamedCommand> CCoKartotekiWlasneSvc::GetNamedCommands() const { return kNamedCommands; }

std::unique_ptr<CFlgServiceView> CCoKartotekiWlasneSvc::CreateView() {
  return std::make_unique<CKartotekiWlasneSvcView>(*this);
}
