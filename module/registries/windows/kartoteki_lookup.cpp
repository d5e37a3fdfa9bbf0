#include "module/registries/windows/kartoteki_lookup.h"

#include "module/api/rights.h"
#include "module/api/source_kinds.h"
#include "module/moduleui/lookup/lookup_dlg.h"
#include "module/moduleui/panes/filter_combo.h"
#include "module/registries/windows/registry_list.h"
#include "module/resources/registry_windows.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/controls/buttons.h"

namespace {

constexpr TextView kTitle = L"Lista kartotek powiązanych";
constexpr TextView kNotBlocked = L"KW.kw_Zablokowana=0";

class CKartotekiWlasneLookupDlg : public CFlgLookupDlg {
 public:
  CKartotekiWlasneLookupDlg(CWnd* parent, CCoKartotekiWlasneLookup& lookup)
      : CFlgLookupDlg(kDialogKartotekiLookup, parent, lookup, kControlKartotekiGrid),
        instance_(lookup.GetInstance()) {
    ConfigureList(lookup.IsBrowsing());
    SetFlxProfileSection(L"CKartotekiWlasneLookupDlg");
    SetHelpTopic(L"Podlaczanie_odlaczanie_kartoteki");
    SetAccelerators({{{.code = VK_RETURN, .alt = true}, kCmdElementyKartoteki},
                     {{VK_INSERT}, kCmdDodajZwykla},
                     {{VK_F3}, kCmdShow}});

    kind_.Watch(*this, [this] {
      SetCondition();
      container().RefreshGrid();
    });
    for (const UINT command : {kCmdDodajZwykla, kCmdDodajFiltrowana})
      SetCommandRight(command, kRightAddRegistry);
    SetCommandRight(kCmdEdit, kRightEditRegistry);
    SetCommandRight(kCmdShow, kRightShow);
    SetCommandRight(kCmdElementyKartoteki, kRightRegistryElements);
    OnCommand(kCmdDodajZwykla, [this] { ShowingFailure([&] { Add(kRegistryOwn); }); });
    OnCommand(kCmdDodajFiltrowana, [this] { ShowingFailure([&] { Add(kRegistryFiltered); }); });
    OnRowCommand(kCmdEdit, [this](const Variant& id) { ShowingFailure([&] { Edit(id); }); });
    OnRowCommand(kCmdShow, [this](const Variant& id) { ShowingFailure([&] { Show(id); }); });
    OnRowCommand(kCmdElementyKartoteki, [this](const Variant&) {
      if (ShowCurrentRegistryElements(instance_, container(), *this)) container().RefreshGrid();
    });
  }

  ui::DialogTemplate Template() const override {
    const ui::Item strip =
        ui::Row({ui::Field(L"Kartoteki o &typie:", ui::ComboLink(kControlKartotekiTyp)), ui::Stretch(),
                 ui::Link(kControlKartotekiDodaj, L"Dodaj", ui::Icon::kAdd)
                     .Tip(L"Dodaj kartotekę zwykłą (Insert) albo filtrowaną"),
                 ui::Link(kCmdShow, L"Pokaż", ui::Icon::kShow)
                     .Tip(L"Pokaż bieżącą kartotekę bez możliwości zmian (F3)"),
                 ui::Link(kCmdEdit, L"Popraw", ui::Icon::kEdit).Tip(L"Popraw bieżącą kartotekę"),
                 ui::Link(kCmdElementyKartoteki, L"Elementy kartoteki", ui::Icon::kList)
                     .Tip(L"Elementy bieżącej kartoteki i ich numery analityk (Alt+Enter)")});
    return {.caption = CString(kTitle),
            .body = ui::Column({strip, ui::Slot(kControlKartotekiGrid).Grow().Height(12)}),
            .buttons = ui::OkCancelButtons(),
            .size = {860, 560}};
  }

 protected:
  void SubclassControls() override {
    CHyperLink& add = Get<CHyperLink>(kControlKartotekiDodaj);
    add.SetMenu(AddRegistryMenu());
    // Insert stays, and the refusal says why.
    add.EnableWindow(HasRight(kRightAddRegistry));
    SetCondition();
    CFlgLookupDlg::SubclassControls();
  }

  void OnLoadData(CFlgDataExchange& dx) override { kind_.FillCombo(dx); }
  void LoadDlgCfg(IStream* stream) override { kind_.Load(stream); }
  void SaveDlgCfg(IStream* stream) override { kind_.Save(stream); }

 private:
  void ConfigureList(bool browsing) {
    CDrvListInfo list = RegistryListInfo();
    list.multi_select = false;
    std::vector<CDrvColInfo> columns = RegistryColumns();
    // It would always be empty here.
    std::ranges::find(columns, L"kw_Zablokowana", &CDrvColInfo::expression)->use = ColumnUse::kData;
    container().SetConfig(list, columns, RegistryTables(), instance_, L"KartotekiWlasneLookup");
    container().SetTitle(kTitle);
    container().SetSelectParams({L"kw_Nazwa"});

    ui::MenuItem elements = RegistryMenuItem(kCmdElementyKartoteki);
    if (!browsing) elements.text = L"&Elementy kartoteki\tAlt+Enter";
    container().SetViewAppendMenu({RegistryMenuItem(kCmdDodajZwykla),
                                   RegistryMenuItem(kCmdDodajFiltrowana),
                                   RegistryMenuItem(kCmdEdit),
                                   {},
                                   RegistryMenuItem(kCmdShow),
                                   {},
                                   elements},
                                  browsing ? kCmdElementyKartoteki : IDOK);
  }

  void SetCondition() {
    const CString kind = kind_.BuildCondition();
    container().SetUserCondition(CString(kNotBlocked) + (kind.empty() ? L"" : L" AND " + kind));
  }

  void ShowingFailure(const std::function<void()>& command) {
    const HRESULT hr = com::Guarded(command);
    if (FAILED(hr)) com::Check(instance_->ShowMessage(L"Błąd.", com::ErrorText(hr), &container()));
  }

  void Add(LONG kind) {
    const auto registry = com::Create<IFlgItem>(RegistryClass(kind));
    com::Check(registry->New(DataFactoryOf(instance_), {}));
    if (!com::Check(com::Demand<IFlgItemView>(registry)->Edit(nullptr, instance_))) return;
    Variant id;
    com::Check(com::Demand<IFlgData>(registry)->GetCtx(&id));
    container().GridByRef().PostAdd(id);
  }

  com::Ptr<IFlgItemView> FetchCurrent(const Variant& id) {
    const auto registry = com::Create<IFlgItem>(RegistryClass(CurrentRegistryKind(container())));
    com::Check(registry->Fetch(DataFactoryOf(instance_), id));
    return com::Demand<IFlgItemView>(registry);
  }

  void Edit(const Variant& id) {
    if (com::Check(FetchCurrent(id)->Edit(nullptr, instance_))) container().GridByRef().PostEdit(id);
  }

  void Show(const Variant& id) { com::Check(FetchCurrent(id)->Show(nullptr, instance_)); }

  const IFlgInstancePtr instance_;
  FilterChoice kind_{kControlKartotekiTyp,
                     {{L"(wszystkie)"},
                      {L"stałe", kRegistryFixed, RegistryKindCondition(kRegistryFixed)},
                      {L"zwykłe", kRegistryOwn, RegistryKindCondition(kRegistryOwn)},
                      {L"filtrowane", kRegistryFiltered, RegistryKindCondition(kRegistryFiltered)}}};
};

}  // namespace

int CCoKartotekiWlasneLookup::ShowDialog(CWnd* parent) {
  return CKartotekiWlasneLookupDlg(parent, *this).DoModal();
}

void CCoKartotekiWlasneLookup::FillRow(_Recordset* row) {
  list()->PutValue(kNameColumn, row->GetValue(L"kw_Nazwa"));
}

CString CCoKartotekiPowiazaneInstynkt::BuildQuery(TextView typed, LONG most) {
  return SqlText(
      L"SELECT %1$ls kw_Id, kw_Nazwa FROM pk_Kartoteka KW WHERE %2$ls AND %3$ls"
      L" AND kw_Nazwa LIKE '%%%4$ls%%'"
      L" ORDER BY CASE WHEN kw_Nazwa LIKE '%4$ls%%' THEN 0 ELSE 1 END, kw_Nazwa",
      most > 0 ? SqlText(L"TOP %ld", most) : CString(), RegistryTables().front().condition, kNotBlocked,
      SqlLikeString(typed));
}
