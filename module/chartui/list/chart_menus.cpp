#include "module/chartui/list/chart_menus.h"

#include "module/host/lists/flag_support.h"
#include "module/moduleui/views/grid_view.h"
#include "module/resources/chart_window.h"

namespace {

using ui::Icon;

const ui::MenuItem kSeparator;
const ui::MenuItem kEdit{kCmdEdit, L"&Popraw\tEnter", Icon::kEdit};
const ui::MenuItem kDelete{kCmdDelete, L"&Usuń\tDelete", Icon::kDelete};
const ui::MenuItem kShow{kCmdShow, L"Po&każ\tF3", Icon::kShow};
const ui::MenuItem kInformer{kCmdAccountInformer, L"&Informator\tCtrl+I", Icon::kInfo};
const ui::MenuItem kLink{kCmdLinkRegistries, L"Podłą&cz kartoteki", Icon::kLink};
const ui::MenuItem kUnlink{kCmdUnlinkRegistries, L"&Odłącz kartoteki", Icon::kUnlink};
const ui::MenuItem kParameters{kCmdYearParameters, L"Pa&rametry roku obrotowego", Icon::kSettings};
const ui::MenuItem kClassification{kCmdClassification, L"K&lasyfikacja kont", Icon::kTag};
const ui::MenuItem kCarryClosingBalance{kCmdCarryClosingBalance, L"&Przenieś bilans zamknięcia",
                                        Icon::kCalendar};
const ui::MenuItem kPrintList = PrintListMenuItem();

ui::Menu Joined(ui::Menu first, const ui::Menu& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

ui::Menu AccountMenu() { return Joined(AddAccountMenu(), {kSeparator, kEdit, kDelete, kShow, kInformer}); }

ui::Menu OperationsMenu() { return {kLink, kUnlink, kSeparator, SetFlagMenuItem(), RemoveFlagMenuItem()}; }

}  // namespace

ui::Menu AddAccountMenu() {
  return {{kCmdAddSynthetic, L"Dodaj konto &syntetyczne\tInsert", Icon::kAdd},
          {kCmdAddOnSameLevel, L"Dodaj analitykę na &tym samym poziomie\tShift+Insert", Icon::kAddSibling},
          {kCmdAddOnNextLevel, L"Dodaj analitykę na &następnym poziomie\tCtrl+Insert", Icon::kAddChild}};
}

ui::Accelerators AccountAccelerators() {
  return {{{VK_INSERT}, kCmdAddSynthetic},
          {{.code = VK_INSERT, .shift = true}, kCmdAddOnSameLevel},
          {{.code = VK_INSERT, .ctrl = true}, kCmdAddOnNextLevel},
          {{.code = VK_RETURN, .alt = true}, kCmdEdit},
          {{VK_F3}, kCmdShow},
          {{.code = 'I', .ctrl = true}, kCmdAccountInformer}};
}

ui::Menu ChartMainMenu() {
  return {{.text = L"&Konto", .items = AccountMenu()},
          {.text = L"&Operacje",
           .items = Joined(OperationsMenu(), {kSeparator, kParameters, kClassification, kSeparator,
                                              kCarryClosingBalance, kSeparator, kPrintList})}};
}

// Beside the title's links, and short enough for a small screen.
ui::Menu ChartTools() {
  return {{kCmdAddSynthetic, L"Konto syntetyczne\tInsert", Icon::kAdd},
          {kCmdAddOnSameLevel, L"Analityka obok\tShift+Insert", Icon::kAddSibling},
          {kCmdAddOnNextLevel, L"Analityka niżej\tCtrl+Insert", Icon::kAddChild},
          kSeparator,
          kLink,
          kUnlink,
          kSeparator,
          {kCmdYearParameters, L"Parametry", Icon::kSettings},
          {kCmdClassification, L"Klasyfikacja", Icon::kTag}};
}

ui::Menu ChartTitleLinks() {
  return {
      {.id = kCmdAdd,
       .text = L"Dodaj",
       .icon = Icon::kAdd,
       .items = AddAccountMenu(),
       .tip = L"Dodaj konto syntetyczne (Insert) albo analitykę na tym samym (Shift+Insert) lub na "
              L"następnym poziomie (Ctrl+Insert)"},
      {.id = kCmdEdit, .text = L"Popraw", .icon = Icon::kEdit, .tip = L"Popraw bieżące konto (Enter)"},
      {.id = kCmdDelete, .text = L"Usuń", .icon = Icon::kDelete, .tip = L"Usuń zaznaczone konta (Delete)"},
      {.id = kCmdShow,
       .text = L"Pokaż",
       .icon = Icon::kShow,
       .tip = L"Pokaż bieżące konto bez możliwości zmian (F3)"},
      {.id = kCmdAccountInformer,
       .text = L"Informator",
       .icon = Icon::kInfo,
       .tip = L"Zapisy, obroty i saldo bieżącego konta (Ctrl+I)"}};
}

ui::Menu ChartContextMenu() {
  return Joined(Joined(AccountMenu(), {kSeparator}), Joined(OperationsMenu(), {kSeparator, kPrintList}));
}

ui::Menu AccountLookupContextMenu() {
  const ui::Menu adding = Joined({{IDOK, L"&Wybierz\tEnter", Icon::kCheck}, kSeparator}, AddAccountMenu());
  return Joined(adding, {kSeparator, {kCmdEdit, L"&Popraw\tAlt+Enter", Icon::kEdit}, kShow, kInformer});
}
