#include "app/window/opening_balance_page.h"

#include "app/window/ids.h"
#include "module/api/openingbalance/bilans_otwarcia.h"
#include "module/api/rights.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/formats.h"
#include "platform/ui/layout.h"
#include "platform/ui/message_box.h"

namespace app {
namespace {

struct Operation {
  UINT command;
  LONG right;
  const wchar_t* text;
  ui::Icon icon;
};

constexpr Operation kOperations[] = {
    {kCmdBOWprowadz, kRightBOWprowadzanie, L"&Wprowadź…", ui::Icon::kEdit},
    {kCmdBOKoryguj, kRightBOKorekta, L"&Koryguj…", ui::Icon::kEdit},
    {kCmdBOZatwierdz, kRightBOZatwierdzanie, L"&Zatwierdź…", ui::Icon::kCheck},
    {kCmdBOHistoria, kRightBOHistoria, L"&Historia zmian…", ui::Icon::kList},
    {kCmdBODrukuj, kRightBODrukowanie, L"&Drukuj…", ui::Icon::kPrint},
};

const Operation& OperationOf(UINT command) {
  return *std::ranges::find(kOperations, command, &Operation::command);
}

CString StateOf(_Connection* connection, LONG year_id) {
  const _RecordsetPtr header =
      Select(connection, L"SELECT bo_Zatwierdzony, bo_Korygowany FROM dkr_BilansOtwarcia WHERE bo_Id = %ld",
             year_id);
  if (header->IsEOF()) return L"Bilansu otwarcia tego roku jeszcze nie wprowadzono.";
  const _RecordsetPtr sums =
      Select(connection,
             L"SELECT SUM(dko_KwotaWn), SUM(dko_KwotaMa) FROM dkr_Pozycja WHERE dko_IdRoku = "
             L"%ld AND dko_Status = %ld",
             year_id, kStatusPozycjiBO);
  const base::Money debit = sums->GetValue(0L).MoneyOr({});
  const base::Money credit = sums->GetValue(1L).MoneyOr({});
  CString state =
      header->GetValue(0L).BoolOr(false)
          ? (header->GetValue(1L).BoolOr(false) ? L"Bilans otwarcia jest zatwierdzony i skorygowany."
                                                : L"Bilans otwarcia jest zatwierdzony.")
          : L"Bilans otwarcia nie jest jeszcze zatwierdzony.";
  state += base::Format(L"\nRazem Wn: %ls   Razem Ma: %ls", ui::AmountText(debit), ui::AmountText(credit));
  if (debit != credit) state += base::Format(L"\nRóżnica bilansowa: %ls", ui::AmountText(debit - credit));
  return state;
}

}  // namespace

OpeningBalancePage::OpeningBalancePage(Host& host, CWnd& window, IFlgWnd* frame)
    : host_(host), window_(window), frame_(frame) {
  Register(window_);
  Register(*this);
}

ui::MenuItem OpeningBalancePage::Menu() {
  ui::MenuItem menu{.text = L"&Bilans otwarcia"};
  for (const Operation& operation : kOperations) {
    if (operation.command == kCmdBOHistoria) menu.items.emplace_back();
    menu.items.push_back({operation.command, operation.text, operation.icon});
  }
  return menu;
}

void OpeningBalancePage::Register(CCmdTarget& target) {
  for (const Operation& operation : kOperations) {
    target.OnCommand(operation.command, [this, command = operation.command] { Run(command); });
    target.OnUpdateCommand(operation.command, [this](CCmdUI& state) { state.Enable(IsAllowed(state.id())); });
  }
}

bool OpeningBalancePage::IsAllowed(UINT command) const {
  return CurrentFiscalYear(host_.instance()) != kNoId &&
         host_.instance()->CheckPermission(OperationOf(command).right, nullptr) == S_OK;
}

void OpeningBalancePage::CreatePage() {
  std::vector<ui::Item> buttons;
  for (const Operation& operation : kOperations)
    buttons.push_back(ui::Button(operation.command, operation.text, operation.icon));
  buttons.push_back(ui::Stretch());
  CreatePanel(ui::Column({
                             ui::Label(L"Bilans otwarcia", kControlBalanceTitle).WithFont(ui::Font::kTitle),
                             ui::Paragraph({}, kControlBalanceState).Width(60),
                             ui::Row(std::move(buttons)),
                             ui::Stretch(),
                         })
                  .Margins(24, 20)
                  .Spacing(14));
}

void OpeningBalancePage::ShowState() {
  if (!IsWindow()) return;
  com::Ignore(com::Guarded([this] {
    const LONG year_id = CurrentFiscalYear(host_.instance());
    const _ConnectionPtr connection = SelectConnection(host_.instance());
    const Variant symbol =
        SelectValue(connection, L"SELECT robr_Symbol FROM pd_RokObrotowy WHERE robr_Id = %ld", year_id);
    Get(kControlBalanceTitle).SetWindowText(L"Bilans otwarcia roku " + symbol.TextOr(L""));
    Get(kControlBalanceState).SetWindowText(StateOf(connection, year_id));
  }));
}

void OpeningBalancePage::Run(UINT command) {
  if (!IsAllowed(command)) {
    com::Ignore(host_.instance()->ShowPermissionRefusal(OperationOf(command).right, &window_));
    return;
  }
  ui::RunShowingErrors(&window_, [&] {
    IFlgInstance* instance = host_.instance();
    const auto balance = com::Create<IBilansOtwarcia>(CLSID_CoBilansOtwarcia);
    switch (command) {
      case kCmdBOWprowadz:
        com::Check(balance->Wprowadz(frame_, instance));
        break;
      case kCmdBOKoryguj:
        com::Check(balance->Koryguj(frame_, instance));
        break;
      case kCmdBOZatwierdz:
        com::Check(balance->Zatwierdz(frame_, instance, -1));
        break;
      case kCmdBOHistoria:
        com::Check(balance->Historia(frame_));
        break;
      case kCmdBODrukuj: {
        const auto item = com::Demand<IFlgItem>(balance);
        com::Check(item->Fetch(host_.factory(), Variant(CurrentFiscalYear(instance))));
        com::Check(com::Demand<IFlgItemView>(balance)->Print(frame_, instance));
        break;
      }
      default:
        break;
    }
  });
  ShowState();
}

}  // namespace app
