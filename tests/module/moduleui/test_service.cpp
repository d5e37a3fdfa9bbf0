#include "tests/module/moduleui/test_service.h"

#include "module/host/object/flg_object.h"

namespace test::goods {
namespace {

constexpr tagDataInfo kDataSets[] = {{0, 0, 0, L"Goods", L"t_Goods", L"g_Id"}};

class GoodsDlg : public CFlgDialog {
 public:
  GoodsDlg(CComFlgObject& object, CWnd* owner) : CFlgDialog(1, owner), object_(object) {
    SetReadOnly(object.state() == ObjectState::kRead);
  }

  ui::DialogTemplate Template() const override {
    return {.caption = L"Towar", .body = ui::Edit(kName), .buttons = ui::OkCancelButtons()};
  }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override { DLX_Field(dx, kName, object_.GetRecordset(), L"g_Name"); }
  void OnSaveData(CFlgDataExchange& dx) override { DSX_Field(dx, kName, object_.GetRecordset(), L"g_Name"); }
  HRESULT OnUpdate() override { return object_.Update(); }

 private:
  CComFlgObject& object_;
};

class Goods : public CComFlgObject {
 public:
  Goods() : CComFlgObject({.clsid = kObjectClass, .data_sets = kDataSets, .lock_type = kLockType}) {}

 protected:
  HRESULT InitNew(const Variant& kind) override {
    SetField(L"g_Kind", kind);
    return S_OK;
  }
  int Edit(CWnd* parent) override { return GoodsDlg(*this, parent).DoModal(); }
  int DoPrint(CWnd* parent) override { return Edit(parent); }
};

class Filter : public CFlgFilterDlg {
 public:
  explicit Filter(CUtFlagSupport& flags) : CFlgFilterDlg(2), flag_(kFlag, flags) {
    AddPart(L"Rodzaj:", kind_);
    AddPart(L"z flagą:", flag_);
  }

 private:
  FilterChoice kind_{kKind, {{L"(wszystkie)"}, {L"towary", 0, L"g_Kind = 0"}, {L"usługi", 1, L"g_Kind = 1"}}};
  CFilterFlagaImpl flag_;
};

const ui::Menu kAddMenu = {{kCmdAdd, L"&Towar\tInsert"}, {kCmdAdd + 1, L"&Usługa"}};

class View : public CFlgGridView {
 public:
  explicit View(Service& service) : CFlgGridView(service) {
    Configure(container(), instance(), L"Goods");
    container().SetViewAppendMenu({{kCmdEdit, L"Popraw"}, SetFlagMenuItem()}, kCmdEdit);
    SetEntry(0, kObjectClass, 0);
    SetEntry(1, kObjectClass, 1);
    SetObjectTypes({kRelatedClass});
    SetTitlePane(title_);
    SetFilterPane(filter_);
    SetFlagSupport(flags_);
    OnRowCommand(kCmdOwn, [&service](const Variant& id) { service.own_runs.push_back(id.ToLong()); });
  }

 private:
  CUtFlagSupport flags_{instance(), kFlagGroupKonta, kLockType, kObjectClass};
  CFlgTitleWnd title_{3,
                      L"Towary",
                      {{.id = kCmdAdd, .text = L"Dodaj", .icon = ui::Icon::kAdd, .items = kAddMenu},
                       {kCmdEdit, L"Popraw", ui::Icon::kEdit}}};
  Filter filter_{flags_};
};

}  // namespace

void Configure(CBaseCnt& container, IFlgInstance* instance, TextView name) {
  const CDrvColInfo columns[] = {
      {.expression = L"g_Name", .caption = L"Nazwa", .stretch = true},
      {.expression = L"flg_Numer", .table = 2, .caption = L"FW", .cell = CellType::kFlag},
      {.expression = L"flg_Text", .table = 2, .use = ColumnUse::kOnRequest},
      {.expression = L"flw_Komentarz", .table = 1, .use = ColumnUse::kOnRequest},
      {.expression = L"flw_IdFlagi", .table = 1, .use = ColumnUse::kOnRequest}};
  const CDrvTableInfo tables[] = {
      {0, L"G", L"t_Goods", L"g_Id"},
      {1, L"W", L"fl_Wartosc", L"flw_IdObiektu AND flw_IdGrupyFlag = 25", 0, L"g_Id"},
      {2, L"F", L"fl__Flagi", L"flg_Id", 1, L"flw_IdFlagi"}};
  container.SetConfig({.title = L"Towary", .sort_column = L"g_Name"}, columns, tables, instance, name);
}

Service::Service()
    : CComFlgService({.clsid = kServiceClass, .right = kRightRegistryList, .access = kAccessRegistries}) {}

ui::Menu Service::GetMenu() const {
  return {
      {.text = L"&Towar", .items = {{kCmdEdit, L"&Popraw\tEnter"}, {}, {kCmdAddFromSelected, L"Po&wiel"}}},
      {.text = L"&Operacje", .items = {ui::MenuItem{}}}};
}

ui::Menu Service::GetToolTable() const { return {{.id = kCmdAdd, .text = L"Dodaj", .items = kAddMenu}, {}}; }

std::span<const NamedCommand> Service::GetNamedCommands() const {
  static constexpr NamedCommand kCommands[] = {{L"WŁASNA", kCmdOwn}};
  return kCommands;
}

std::unique_ptr<CFlgServiceView> Service::CreateView() { return std::make_unique<View>(*this); }

HRESULT FlagChooser::Choose(IFlgInstance*, _Recordset*, LONG, bool, LONG* flag_id, CString* comment) {
  std::swap(flag, *flag_id);
  std::swap(text, *comment);
  return *flag_id == kNoId ? S_FALSE : S_OK;
}

ServiceTest::ServiceTest() {
  registrations_.emplace_back(kObjectClass, L"Test.Goods.1", [] { return com::Make<Goods>(); });
  registrations_.emplace_back(kServiceClass, L"Test.GoodsService.1", [] { return com::Make<Service>(); });
  registrations_.emplace_back(CLSID_FlagChooser, L"", [this] { return chooser_; });
  Sql(L"CREATE TABLE t_Goods (g_Id int NOT NULL PRIMARY KEY, g_Name varchar(100) NULL, g_Kind int NULL)");
  Sql(L"INSERT INTO t_Goods VALUES (1, 'gwóźdź', 0), (2, 'młotek', 0), (3, 'transport', 1)");
}

void ServiceTest::Open(LONG module_id) {
  service_ = com::Make<Service>();
  frame_.Open(service_, instance(), module_id);
  ProcessEvents();
}

void ServiceTest::ExpectNameDialog(CString name) {
  user_.ExpectDialog([name](Window& dialog) {
    dialog.Type(kName, name);
    dialog.Click(IDOK);
  });
}

void ServiceTest::Notify(const CLSID& clsid, ObjectChange change, const Variant& id) {
  com::Check(instance()->NotifyObjectEvent(clsid, change, id));
}

}  // namespace test::goods
