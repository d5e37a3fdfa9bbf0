#include "module/chartdata/registries/element_query.h"
#include "module/chartdata/registries/registry_reads.h"
#include "module/chartdata/source_kinds.h"
#include "module/moduleui/dialogs/object_dlg.h"
#include "module/registries/objects/kartoteka_filtrowana.h"
#include "module/registries/windows/dialogs.h"
#include "module/registries/windows/filter_choices.h"
#include "module/resources/kartoteka_dialog.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/controls/buttons.h"

namespace {

// The item of a filter that is off.
constexpr LONG kAnyValue = kNoId;
constexpr wchar_t kUnusedLabel[] = L"Filtr:";
constexpr std::size_t kFilterCount = std::size(kControlKartotekaFiltry);

class CKartotekaFiltrowanaDlg : public CFlgObjectDlg {
 public:
  CKartotekaFiltrowanaDlg(CCoKartotekaFiltrowana& registry, CWnd* parent)
      : CFlgObjectDlg(&registry, kPageKartoteka, parent), in_use_(registry.IsInUse()) {
    SetHelpTopic(L"Kartoteki_powiazane");
    BindField(kControlKartotekaNazwa, L"kw_Nazwa");
    BindField(kControlKartotekaFiltrujSql, L"kw_FiltrujSql");
    BindField(kControlKartotekaFiltrSql, L"kw_FiltrSql");
    OnControl(kControlKartotekaZrodlo, ui::Event::kChanged, [this] { FillFilters({}); });
    OnControl(kControlKartotekaFiltrujSql, ui::Event::kChanged, [this] {
      const RegistryFilters filters = ChosenFilters();
      FillSources(List(kControlKartotekaZrodlo).GetSelectedData());
      FillFilters(filters);
    });
  }

  ui::DialogTemplate Template() const override {
    const auto defining = [this](const ui::Item& control) { return in_use_ ? control.ReadOnly() : control; };
    std::vector<ui::Item> fields{
        ui::Field(L"&Nazwa:", ui::Edit(kControlKartotekaNazwa).Width(48).Grow()),
        ui::Field(L"Kartoteka źró&dłowa:", defining(ui::Combo(kControlKartotekaZrodlo)))};
    for (std::size_t i = 0; i < kFilterCount; ++i) {
      fields.push_back(ui::Field(kUnusedLabel, defining(ui::Combo(kControlKartotekaFiltry[i])),
                                 kControlKartotekaEtykietyFiltrow[i]));
    }
    fields.push_back(defining(ui::Check(kControlKartotekaFiltrujSql, L"Filtruj warunkiem &SQL")));
    fields.push_back(
        ui::Field(L"&Warunek:", defining(ui::Memo(kControlKartotekaFiltrSql).WithFont(ui::Font::kFixed))));
    return {.caption = L"Kartoteka filtrowana",
            .body = ui::Card(ui::Form(std::move(fields))),
            .buttons = ui::EditButtons(IsReadOnly())};
  }

 protected:
  void SubclassControls() override {
    if (!HostHasSqlFilters()) {
      for (const UINT id : {kControlKartotekaFiltrujSql, kControlKartotekaFiltrSql})
        Get(id).ShowWindow(false);
    }
    if (in_use_ && !IsReadOnly()) {
      SetNotice(L"Kartoteka jest podłączona do konta, więc można zmienić tylko jej nazwę.");
    }
  }

  void OnLoadData(CFlgDataExchange& dx) override {
    CFlgObjectDlg::OnLoadData(dx);
    FillSources(object()->GetFieldValue(L"kw_IdZrodla").LongOr(kSourceSuppliers));
    FillFilters(ReadFilters(object()->GetRecordset()));
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    CFlgObjectDlg::OnSaveData(dx);
    if (in_use_) return;
    object()->SetField(L"kw_IdZrodla", List(kControlKartotekaZrodlo).GetSelectedData());
    const RegistryFilters filters = UsesSql() ? RegistryFilters() : ChosenFilters();
    for (std::size_t i = 0; i < kFilterCount; ++i) {
      object()->SetField(base::Format(L"kw_Filtruj%ld", i + 1), filters[i].has_value());
      object()->SetField(base::Format(L"kw_Filtr%ld", i + 1), filters[i]);
    }
  }

 private:
  CComboBox& List(UINT id) const { return Get<CComboBox>(id); }
  bool UsesSql() const { return Get<CCheckBox>(kControlKartotekaFiltrujSql).GetCheck(); }

  // An SQL condition can filter any fixed registry, the ready filters only some.
  void FillSources(std::optional<LONG> chosen) {
    CComboBox& sources = List(kControlKartotekaZrodlo);
    sources.ResetContent();
    if (UsesSql()) {
      CFlgDataExchange dx(errors(), *this, template_id());
      CB_Fill(
          dx, kControlKartotekaZrodlo,
          Select(object()->GetConnection(),
                 L"SELECT kw_Id, kw_Nazwa FROM pk_Kartoteka WHERE kw_Wbudowana = 1 AND kw_Id = kw_IdZrodla"));
    } else {
      for (const KartotekaSourceKind& kind : KP_TabelaRodzajowZrodel()) {
        if (kind.offered) sources.AddItem({CString(kind.display_name), kind.id});
      }
    }
    if (chosen) sources.SelectData(*chosen);
    Get(kControlKartotekaFiltrSql).EnableWindow(UsesSql());
  }

  // The lines that the source has no filter for stay, dimmed, so that the dialog keeps its shape.
  void FillFilters(const RegistryFilters& chosen) {
    std::vector<FilterChoices> filters = FilterChoicesOf(
        object()->GetConnection(), List(kControlKartotekaZrodlo).GetSelectedData().value_or(0));
    const std::size_t offered = filters.size();
    filters.resize(kFilterCount, {kUnusedLabel});
    for (std::size_t i = 0; i < kFilterCount; ++i) {
      Get(kControlKartotekaEtykietyFiltrow[i]).SetWindowText(filters[i].label);
      CComboBox& list = List(kControlKartotekaFiltry[i]);
      list.ResetContent();
      list.AddItem({i < offered ? L"(bez ograniczenia)" : L"(nieużywane)", kAnyValue});
      for (const ui::ListItem& value : filters[i].values) list.AddItem(value);
      const LONG value = i < offered ? chosen[i].value_or(kAnyValue) : kAnyValue;
      if (!list.SelectData(value)) list.SetCurSel(list.AddItem({L"(pozycja usunięta ze słownika)", value}));
      list.EnableWindow(i < offered && !UsesSql());
    }
  }

  RegistryFilters ChosenFilters() const {
    RegistryFilters filters;
    for (std::size_t i = 0; i < kFilterCount; ++i) {
      const std::optional<LONG> value = List(kControlKartotekaFiltry[i]).GetSelectedData();
      if (value != kAnyValue) filters[i] = value;
    }
    return filters;
  }

  const bool in_use_;
};

}  // namespace

int RunKartotekaFiltrowanaDlg(CCoKartotekaFiltrowana& registry, HWND parent) {
  return CKartotekaFiltrowanaDlg(registry, parent).DoModal();
}
