#include "module/accounts/linking/link.h"
#include "module/api/accounts/pk_info.h"
#include "module/api/class_ids.h"
#include "module/api/registries/nadawanie_analityk.h"
#include "module/chartdata/numbers/allocation.h"
#include "module/chartdata/registries/descriptions.h"
#include "module/chartdata/registries/element_consistency.h"
#include "module/chartdata/source_kinds.h"
#include "module/registries/numbering/element_numbers.h"
#include "module/registries/windows/dialogs.h"
#include "module/resources/registry_windows.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

namespace {

constexpr LONG kTextLength = 2000;

// Gives one element its analytic number, and shows whether the element fits the registries of the account
// under which its own account is wanted. OK saves the element.
class CNadawanieAnalitykiDlg : public CFlgDialog {
 public:
  CNadawanieAnalitykiDlg(IFlgInstance* instance, TextView account, LONG source_kind, LONG element_id,
                         CWnd* parent)
      : CFlgDialog(kDialogNadawanieAnalityki, parent),
        instance_(instance),
        connection_(ActiveConnection(instance)),
        chart_(DataFactoryOf(instance)),
        account_number_(account),
        account_(chart_.DaneKonta(CurrentFiscalYear(instance), account)),
        source_(KP_PodajRodzajZrodla(source_kind)),
        element_id_(element_id),
        registry_key_(IsOwnElement() ? ElementColumn(L"kwp_IdKartoteki").ToLong() : source_kind) {
    SetHelpTopic(L"Kartoteki_powiazane");
    OnCommand(kCmdNadawanieRaport, [this] { ReportFilters(); });
    OnUpdateCommand(kCmdNadawanieRaport, [this](CCmdUI& state) {
      state.Enable(list_.GridByRef().GetCurrentRow() > 0 &&
                   !list_.GetValueFromCurrentRow(L"Zgodny").ToBool());
    });
  }

  ui::DialogTemplate Template() const override {
    const ui::Item element =
        ui::Form({ui::Field(L"Konto:", ui::Label(L"", kControlNadawanieKonto).WithFont(ui::Font::kBold)),
                  ui::Field(L"Dane obiektu:", ui::Paragraph(L"", kControlNadawanieObiekt)),
                  ui::Field(L"Numer &analityki:",
                            ui::Row({ui::Edit(kControlNadawanieNumer).Width(12),
                                     ui::Label(L"", kControlNadawanieStan).WithFont(ui::Font::kMuted)}))});
    std::vector<ui::Item> buttons = ui::OkCancelButtons();
    buttons.insert(buttons.begin(), {ui::Button(kCmdNadawanieRaport, L"Co należy &ustawić?"), ui::Stretch()});
    return {.caption = L"Nadawanie numeru analityki",
            .body = ui::Column({ui::Card(element), ui::Slot(kControlNadawanieGrid).Grow().Height(7)}),
            .buttons = std::move(buttons),
            .size = {960, 380}};
  }

 protected:
  void SubclassControls() override {
    const CDrvColInfo columns[] = {
        {.expression = L"Kartoteka",
         .caption = L"Nazwa kartoteki\nDefinicja kartoteki",
         .short_caption = L"Nazwa i definicja kartoteki",
         .width = 200,
         .stretch = true},
        {.expression = L"Zgodny", .use = ColumnUse::kData},
        {.expression = L"Zgodnosc", .caption = L"Zgodność z kartoteką", .width = 100}};
    const CDrvTableInfo key[] = {{.key_column = L"Id"}};
    list_.SetMainRecordset(ReadRegistries());
    list_.SetConfig(
        {.title = L"Kartoteki konta",
         .multi_select = false,
         .empty_text = L"Do konta nie podłączono kartoteki, do której należy ten obiekt.",
         .row_style = [](const RowValues& row) { return RowStyle{.bold = !row(L"Zgodny").ToBool()}; }},
        columns, key, instance_, L"");
    list_.SetViewAppendMenu({}, kCmdNadawanieRaport);
    list_.Init(*this, kControlNadawanieGrid);
  }

  void OnLoadData(CFlgDataExchange& dx) override {
    DLX_Text(dx, kControlNadawanieKonto,
             account_ ? account_number_ + L" – " + account_->Nazwa() : account_number_);
    DLX_Text(dx, kControlNadawanieObiekt,
             KP_OpisElementu(connection_, IsOwnElement() ? kRegistryOwn : kRegistryFixed, source_.id,
                             element_id_, L"\n", L", "));
    const ElementNumberText stored = KP_OpisElementuKrotki(connection_, registry_key_, element_id_);
    DLX_Text(dx, kControlNadawanieStan,
             L"Dotychczasowy " + base::Lower(base::Left(stored.text, 1)) + base::Mid(stored.text, 1));
    CString number;
    if (stored.valid) {
      number = ElementColumn(source_.number_column).ToText();
    } else {
      // Without a proposal the user can still type a number.
      com::Ignore(numbering_->Nadaj(instance_, registry_key_, &number));
    }
    DLV_MaxChars(dx, kControlNadawanieNumer, AnalyticLengthOf(connection_, registry_key_));
    DLX_Text(dx, kControlNadawanieNumer, number);
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    if (!DV_Required(dx, kControlNadawanieNumer, L"Proszę wpisać numer analityki.")) return;
    DSX_Text(dx, kControlNadawanieNumer, number_);
    CString objection;
    com::Check(com::Demand<IAnalyticNumberCheck>(numbering_)
                   ->CheckNumber(instance_, registry_key_, element_id_, &number_, &objection));
    if (!objection.empty()) dx.AddError(kControlNadawanieNumer, objection);
  }

  HRESULT OnUpdate() override {
    return com::Guarded([&] {
      const IFlgDataFactoryPtr factory = DataFactoryOf(instance_);
      const com::Ptr<IFlgItem> element = KP_UtworzObiektElementu(factory, source_.id);
      com::Check(element->Fetch(factory, element_id_));
      SaveWithNumber(element, source_.id, number_);
    });
  }

 private:
  bool IsOwnElement() const { return source_.id == kSourceOwnElements; }

  Variant ElementColumn(TextView column) const {
    return Select(connection_, L"SELECT %ls FROM %ls WHERE %ls=%ld", column, source_.table, source_.id_column,
                  element_id_)
        ->GetValue(0);
  }

  // Those of the account's registries that draw on the element's source.
  _RecordsetPtr ReadRegistries() const {
    _RecordsetPtr rows = ado::NewRecordset();
    rows->AppendField(L"Id", adInteger);
    rows->AppendField(L"Kartoteka", adVarWChar, kTextLength);
    rows->AppendField(L"Zgodny", adBoolean);
    rows->AppendField(L"Zgodnosc", adVarWChar, kTextLength);
    rows->OpenFabricated();

    CDaneKartotekiPowiazanej linked;
    if (account_) chart_.KartotekiPowiazane(account_.get(), &linked);
    for (const LONG id : RegistryIds(&linked)) {
      const RegistryTypeAndSource registry = KP_TypIZrodloKartoteki(connection_, id);
      if ((registry.type == kRegistryOwn ? id : registry.source_kind) != registry_key_) continue;
      const ElementVerdict verdict =
          CheckElementAgainstFilter(connection_, id, registry.type, source_.id, element_id_, L", ");
      rows->AddNew();
      rows->PutValue(L"Id", id);
      rows->PutValue(L"Kartoteka", DescribeRegistry(connection_, id, L", "));
      rows->PutValue(L"Zgodny", verdict.consistent);
      rows->PutValue(L"Zgodnosc", verdict.text);
      rows->Update();
    }
    return rows;
  }

  void ReportFilters() {
    const LONG registry_id = list_.GetValueFromCurrentRow(L"Id").ToLong();
    const CString report =
        KP_RaportFiltrowElementu(instance_, connection_, registry_id, source_.id, element_id_);
    com::Check(instance_->ShowMessage(L"Uwaga!", report, this));
    list_.ReplaceMainRecordset(ReadRegistries());
  }

  const IFlgInstancePtr instance_;
  const _ConnectionPtr connection_;
  const CPKInfoImpl_Typed chart_;
  const CString account_number_;
  // Null when the current year has no such account.
  const IKontoInfoPtr account_;
  const KartotekaSourceKind& source_;
  const LONG element_id_;
  const LONG registry_key_;
  const com::Ptr<INadawanieAnalityk> numbering_ = com::Create<INadawanieAnalityk>(CLSID_CoNadawanieAnalityk);
  CListCnt list_;
  // As typed and then completed.
  CString number_;
};

}  // namespace

int RunNadawanieAnalitykiDlg(IFlgInstance* instance, TextView account, LONG source_kind, LONG element_id,
                             HWND parent) {
  return CNadawanieAnalitykiDlg(instance, account, source_kind, element_id, parent).DoModal();
}
