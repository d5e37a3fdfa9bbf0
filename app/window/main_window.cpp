#include "app/window/main_window.h"

#include "app/window/ids.h"
#include "app/window/new_year_dialog.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/tessaran/stores/view_config.h"
#include "platform/tessaran/windows/service_route.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/lists.h"

namespace app {
namespace {

constexpr ui::Size kFirstSize = {1240, 760};

UINT ModuleCommand(std::size_t index) { return kCmdFirstModule + static_cast<UINT>(index); }

// The pages of the navigation: the modules, then the opening balance.
std::size_t BalancePageIndex() { return Modules().size(); }
std::size_t PageCount() { return Modules().size() + 1; }
constexpr TextView kBalancePageName = L"Bilans otwarcia";

ui::MenuItem NewYearItem() { return {kCmdNewYear, L"&Nowy rok obrotowy…", ui::Icon::kAdd}; }

ui::MenuItem ProgramMenu() {
  return {.text = L"&Program",
          .items = {{kCmdChooseYear, L"&Wybierz rok obrotowy\tCtrl+R", ui::Icon::kCalendar},
                    NewYearItem(),
                    {},
                    {kCmdQuit, L"&Zakończ\tCtrl+Q"}}};
}

ui::MenuItem ModulesMenu() {
  ui::MenuItem menu{.text = L"&Moduły"};
  for (std::size_t index = 0; const ModuleEntry& module : Modules()) {
    menu.items.push_back({ModuleCommand(index), base::Format(L"&%ls\tCtrl+%ld", module.name, index + 1)});
    ++index;
  }
  menu.items.push_back({ModuleCommand(BalancePageIndex()),
                        base::Format(L"&%ls\tCtrl+%ld", kBalancePageName, BalancePageIndex() + 1)});
  return menu;
}

ui::Accelerators Shortcuts() {
  ui::Accelerators keys = {{{.code = 'R', .ctrl = true}, kCmdChooseYear},
                           {{.code = 'Q', .ctrl = true}, kCmdQuit}};
  for (UINT index = 0; index < PageCount(); ++index)
    keys.push_back({{.code = '1' + index, .ctrl = true}, ModuleCommand(index)});
  return keys;
}

ui::Item Layout() {
  const ui::Item year = ui::Column({
      ui::Label(L"Rok obrotowy").WithFont(ui::Font::kMuted),
      ui::Row(
          {ui::Button(kControlYear, {}, ui::Icon::kCalendar).Tip(L"Wybierz rok obrotowy (Ctrl+R)").Grow()}),
  });
  const ui::Item navigation =
      ui::Column({year.Spacing(4).Margins(10, 10), ui::SideBar(kControlModules).Grow()}).Width(20);
  return ui::Row({navigation.Spacing(0), ui::Separator(), ui::Slot(kWorkAreaId).Grow()}).Spacing(0);
}

ui::Item PlaceholderLayout() {
  const auto centred = [](ui::Item item) { return ui::Row({ui::Stretch(), std::move(item), ui::Stretch()}); };
  return ui::Column({
      ui::Stretch(),
      centred(ui::Paragraph({}, kControlPlaceholderText).Width(56)),
      centred(ui::Button(kCmdNewYear, L"Załóż rok obrotowy…", ui::Icon::kAdd)),
      ui::Stretch(),
  });
}

ViewCfgKey SettingsKey(Host& host) { return {L"OknoGlowne", CurrentUserId(host.instance())}; }

// The settings are the width, the height and the module, then this mark that the size is the window's share
// of the screen, which it takes again on a larger screen or with everything drawn at another size. Settings
// of an earlier version, without a mark or marked as in the screen's pixels, count as saved with everything
// drawn at its normal size.
constexpr LONG kSizeAsScreenShare = 2;
constexpr std::size_t kBytesWithoutMark = 3 * sizeof(LONG);

}  // namespace

MainWindow::MainWindow(Host& host, WindowPresenter& presenter)
    : host_(host),
      presenter_(presenter),
      modules_(com::Make<ModuleFrame>(*this, host.instance())),
      balance_page_(host, *this, modules_) {
  RegisterCommands();
  SetAccelerators(Shortcuts());
}

MainWindow::~MainWindow() { DestroyWindow(); }

void MainWindow::RegisterCommands() {
  OnCommand(kCmdQuit, [this] { Post([this] { Close(); }); });
  OnCommand(kCmdNewYear, [this] { AddYear(); });
  placeholder_.OnCommand(kCmdNewYear, [this] { AddYear(); });
  OnCommand(kCmdChooseYear, [this] { Get(kControlYear).RunPopupMenu(YearsMenu(), *this); });
  OnCommandRange(kCmdFirstYear, kCmdLastYear,
                 [this](UINT id) { SelectYear(listed_years_.at(id - kCmdFirstYear).id); });

  const UINT last_module = ModuleCommand(PageCount() - 1);
  OnCommandRange(kCmdFirstModule, last_module, [this](UINT id) { ShowModule(id - kCmdFirstModule); });
  OnUpdateCommandRange(kCmdFirstModule, last_module,
                       [this](CCmdUI& state) { state.SetRadio(state.id() == ModuleCommand(module_index_)); });
  OnControl(kControlModules, ui::Event::kChanged, [this] {
    const auto chosen = Get<CListBox>(kControlModules).GetSelectedData();
    // Once the click has ended, or the list would take the focus back.
    Post([this, chosen] { ShowModule(chosen.value_or(module_index_)); });
  });
}

void MainWindow::Open() {
  Create(kProgramName, Layout(), kFirstSize);
  presenter_.set_main_window(this);
  for (LONG index = 0; const ModuleEntry& module : Modules())
    Get<CListBox>(kControlModules).AddItem({CString(module.name), index++, module.icon});
  Get<CListBox>(kControlModules)
      .AddItem({CString(kBalancePageName), static_cast<LONG>(BalancePageIndex()), ui::Icon::kList});
  Get<CButton>(kControlYear).SetMenuSource([this] { return YearsMenu(); });
  placeholder_.CreatePanel(PlaceholderLayout());
  PlaceChild(kWorkAreaId, placeholder_);
  placeholder_.SetDlgCtrlID(kPlaceholderId);
  balance_page_.CreatePage();
  PlaceChild(kWorkAreaId, balance_page_);
  balance_page_.SetDlgCtrlID(kBalancePageId);
  balance_page_.ShowWindow(false);

  LoadSettings();
  ShowYear();
  ShowModule(module_index_);
  if (!HasYear()) Post([this] { AddYear(); });
}

bool MainWindow::OnCmdMsg(UINT id, CCmdUI* update) {
  return CFrameWnd::OnCmdMsg(id, update) || RouteToService(modules_->active(), id, update);
}

bool MainWindow::PreTranslateMessage(const ui::Key& key) {
  if (CFrameWnd::PreTranslateMessage(key)) return true;
  IFlgServiceView* module = modules_->active();
  // With the focus inside it, the module's window has had the key already.
  return WindowOf(module) && !WindowOf(module)->HasFocus() && module->PreTranslateMessage(key) == S_OK;
}

void MainWindow::OnDestroy() {
  modules_->UnloadAll();
  SaveSettings();
  presenter_.set_main_window(nullptr);
}

// Settings that cannot be read or written are not worth the user's attention.
void MainWindow::LoadSettings() {
  com::Ignore(com::Guarded([this] {
    const com::Ptr<IStream> saved = LoadViewCfg(SelectConnection(host_.instance()), SettingsKey(host_)).data;
    const ui::Size size{com::ReadLong(saved), com::ReadLong(saved)};
    const auto module = static_cast<std::size_t>(com::ReadLong(saved));
    std::size_t bytes = 0;
    com::Check(saved->GetSize(&bytes));
    bytes > kBytesWithoutMark&& com::ReadLong(saved) == kSizeAsScreenShare ? SetScreenShare(size)
                                                                           : SetSize(size);
    if (module < PageCount()) module_index_ = module;
  }));
}

void MainWindow::SaveSettings() {
  com::Ignore(com::Guarded([this] {
    const com::Ptr<IStream> saved = com::MakeMemoryStream();
    com::WriteLong(saved, GetScreenShare().width);
    com::WriteLong(saved, GetScreenShare().height);
    com::WriteLong(saved, static_cast<LONG>(module_index_));
    com::WriteLong(saved, kSizeAsScreenShare);
    SaveViewCfg(ActiveConnection(host_.instance()), SettingsKey(host_), {saved});
  }));
}

bool MainWindow::HasYear() const { return CurrentFiscalYear(host_.instance()) != kNoId; }

void MainWindow::ShowModule(std::size_t index) {
  // A module that shows a message while it opens lets the next posted choice through.
  if (std::exchange(changing_module_, true)) return;
  const base::ScopeExit changed([this] { changing_module_ = false; });
  if (modules_->CanLeave()) {
    const CWaitCursor busy;
    module_index_ = index;
    placeholder_.ShowWindow(false);
    balance_page_.ShowWindow(false);
    if (!HasYear()) {
      ShowPlaceholder(
          L"Firma nie ma jeszcze roku obrotowego. Plan kont prowadzi się osobno dla każdego roku, "
          L"zacznij więc od założenia pierwszego.",
          true);
    } else if (index == BalancePageIndex()) {
      modules_->Hide();
      balance_page_.ShowState();
      balance_page_.ShowWindow(true);
    } else if (const HRESULT hr = com::Guarded([&] { modules_->Show(index); }); FAILED(hr)) {
      ShowPlaceholder(
          base::Format(L"Nie można otworzyć modułu „%ls”.\n%ls", Modules()[index].name, com::ErrorText(hr)),
          false);
    }
    ShowCommands();
  }
  Get<CListBox>(kControlModules).SetCurSel(static_cast<int>(module_index_));
}

void MainWindow::ShowPlaceholder(TextView text, bool offer_year) {
  placeholder_.Get(kControlPlaceholderText).SetWindowText(text);
  placeholder_.Get(kCmdNewYear).ShowWindow(offer_year);
  placeholder_.ShowWindow(true);
}

void MainWindow::ShowCommands() {
  ui::Menu menu = modules_->menu();
  menu.insert(menu.begin(), OpeningBalancePage::Menu());
  menu.insert(menu.begin(), ProgramMenu());
  menu.push_back(ModulesMenu());
  SetMenu(menu);
  SetToolBar(modules_->tools());
}

// Read each time, since another workstation may have added a year.
ui::Menu MainWindow::YearsMenu() {
  listed_years_ = ReadFiscalYears(SelectConnection(host_.instance()));
  const LONG current = CurrentFiscalYear(host_.instance());
  ui::Menu menu;
  for (UINT id = kCmdFirstYear; const YearEntry& year : listed_years_) {
    const CString text = base::Replace(year.Name(), L"&", L"&&") + L'\t' + year.PeriodText();
    menu.push_back({.id = id++, .text = text, .checked = year.id == current});
  }
  if (!menu.empty()) menu.emplace_back();
  menu.push_back(NewYearItem());
  return menu;
}

void MainWindow::SelectYear(LONG year_id) {
  if (!modules_->CanLeave()) return;
  const CWaitCursor busy;
  host_.SelectFiscalYear(year_id);
  ShowYear();
  balance_page_.ShowState();
  if (HWND view = WindowOf(modules_->active())) return view->SetFocus();
  ShowModule(module_index_);
}

void MainWindow::AddYear() {
  if (host_.instance()->ShowPermissionRefusal(kRightOpenYear, this) != S_FALSE) return;
  NewYearDialog dialog(host_.factory(), presenter_, this);
  if (dialog.DoModal() != IDOK) return;
  SelectYear(dialog.opened().id);
  if (dialog.opened().link_errors.empty()) return;
  presenter_.ShowMessage(
      {L"Nowy rok obrotowy",
       L"Rok obrotowy został założony, ale do niektórych kont nie udało się podłączyć kartotek.",
       base::Join(dialog.opened().link_errors, L"\n")});
}

void MainWindow::ShowYear() {
  CString company;
  com::Check(com::Demand<IFlgTitle>(host_.instance())->GetTitle(kCompanyTitle, &company));
  const std::vector<YearEntry> years = ReadFiscalYears(SelectConnection(host_.instance()));
  const auto year = std::ranges::find(years, CurrentFiscalYear(host_.instance()), &YearEntry::id);
  const bool has_year = year != years.end();

  const CString title = base::Format(L"%ls – %ls", kProgramName, company);
  SetWindowText(has_year ? title + L" – rok " + year->Name() : title);
  Get(kControlYear).SetWindowText(has_year ? base::Replace(year->symbol, L"&", L"&&") : L"(brak)");
  const CString status =
      has_year ? base::Format(L"%ls  ·  Rok obrotowy %ls: %ls", company, year->Name(), year->PeriodText())
               : company;
  SetStatusText(status, L"Użytkownik: " + CurrentUserName(host_.instance()));
}

}  // namespace app
