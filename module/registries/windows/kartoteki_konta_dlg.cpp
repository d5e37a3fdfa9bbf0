#include "module/api/accounts/pk_info.h"
#include "module/api/registries/karoteki_powiazane_konta.h"
#include "module/registries/windows/dialogs.h"
#include "module/resources/registry_windows.h"
#include "platform/base/format.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/ui/controls/edits.h"
#include "platform/ui/controls/lists.h"

namespace {

// The items of a level's combo that are no objects of the document.
constexpr LONG kTypedItem = static_cast<LONG>(0xFFFF0000);
constexpr LONG kSeparatorItem = static_cast<LONG>(0xFFFFFFFF);
constexpr LONG kUnusedItem = static_cast<LONG>(0xFF000000);

struct LevelDefinition {
  LONG registry_id = 0;
  SI_UzupelnianieAnalityki kind = WpisanieWartosciAnalityki;
  // Every typed analytic number carries this one.
  EnumElementDokumentu element = ed_NabywcaNaDokumencie;
  CString analytic;
};

class CSIKontoKarotekiPowiazaneDlg : public CFlgDialog {
 public:
  CSIKontoKarotekiPowiazaneDlg(LONG document_type, const IPKInfo& chart,
                               IObiektyKartotekoweNaDokumencie* objects, LONG year_id, TextView number,
                               ISI_DefinicjeAnalityk* definitions, CWnd* parent)
      : CFlgDialog(kDialogKartotekiKonta, parent),
        document_type_(document_type),
        chart_(chart),
        objects_(objects),
        year_id_(year_id),
        number_(number),
        definitions_(definitions),
        account_(chart.DaneKonta(year_id, number)) {
    if (account_) chart_.KartotekiPowiazane(account_.get(), &registries_);
    SetHelpTopic(L"Kartoteki_powiazane_z_kontem");
    for (const LevelControls& level : kLevelControls) {
      OnControl(level.combo, ui::Event::kChanged, [this, &level] { EnableEdit(level); });
    }
  }

  ui::DialogTemplate Template() const override {
    std::vector<ui::Item> fields{ui::Field(
        L"Numer konta:", ui::Edit(kControlPoziomyNumerKonta).WithFont(ui::Font::kLarge).ReadOnly())};
    for (int level = 0; level < kMaxLinkedRegistries; ++level) {
      const LevelControls& controls = kLevelControls[level];
      fields.push_back(ui::Field(base::Format(L"Kartoteka (poziom &%ld):", level + 1),
                                 ui::Row({ui::Combo(controls.combo).Width(40).Grow(),
                                          ui::Edit(controls.edit).Width(10).Tip(L"Numer analityki")}),
                                 controls.label));
    }
    return {.caption = L"Kartoteki powiązane z kontem",
            .body = ui::Card(ui::Form(std::move(fields))),
            .buttons = ui::OkCancelButtons()};
  }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override {
    DLX_Text(dx, kControlPoziomyNumerKonta, number_);
    for (int level = 0; level < kMaxLinkedRegistries; ++level) {
      const LevelControls& controls = kLevelControls[level];
      LONG registry_id = 0;
      if (registries_.Odczytaj(level, registry_id)) {
        OfferChoices(dx, controls, registry_id);
      } else if (account_) {
        MarkUnused(dx, controls);
        continue;
      }
      const LevelDefinition definition = ReadDefinition(level).value_or(LevelDefinition());
      DLX_CBIdent(dx, controls.combo,
                  definition.kind == NaPodstawieObiektuZDokumentu ? definition.element : kTypedItem);
      DLX_Text(dx, controls.edit, definition.analytic);
      EnableEdit(controls);
    }
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    if (!definitions_) return;
    LONG registry_id = 0;
    for (int level = 0; registries_.Odczytaj(level, registry_id); ++level) SaveLevel(dx, level);
  }

 private:
  std::optional<LevelDefinition> ReadDefinition(int level) const {
    LevelDefinition read;
    if (!definitions_ ||
        FAILED(definitions_->Odczytaj(level, &read.registry_id, &read.kind, &read.element, &read.analytic))) {
      return std::nullopt;
    }
    return read;
  }

  void EnableEdit(const LevelControls& controls) {
    Get(controls.edit).EnableWindow(Get<CComboBox>(controls.combo).GetSelectedData() == kTypedItem);
  }

  void MarkUnused(CFlgDataExchange& dx, const LevelControls& controls) {
    CB_Add(dx, controls.combo, L"(nieużywane)", kUnusedItem);
    DLX_CBIdent(dx, controls.combo, kUnusedItem);
    for (const UINT id : {controls.label, controls.combo, controls.edit}) Get(id).EnableWindow(false);
  }

  void OfferChoices(CFlgDataExchange& dx, const LevelControls& controls, LONG registry_id) {
    if (const LONG length = chart_.DlugoscAnalitykiObjKP(registry_id); length > 0) {
      DLV_MaxChars(dx, controls.edit, length);
    }
    com::Ptr<IIteratorObiektyNaDokumencie> objects;
    if (!objects_ || FAILED(objects_->ObiektyKarotekowe(document_type_, registry_id, &objects)) || !objects) {
      return;
    }
    CB_ResetContent(dx, controls.combo);
    bool empty = true;
    if (FAILED(objects->IsEmpty(&empty))) return;
    if (!empty) {
      AddObjects(dx, controls.combo, *objects);
      CB_Add(dx, controls.combo, L"---------------------------------------------------", kSeparatorItem);
    }
    CB_Add(dx, controls.combo, L"(analityka podana przez użytkownika)", kTypedItem);
  }

  static void AddObjects(CFlgDataExchange& dx, UINT combo, IIteratorObiektyNaDokumencie& objects) {
    LONG position = 0;
    if (FAILED(objects.Get(&position))) return;
    EnumElementDokumentu object = ed_Brak;
    CString description;
    bool found = false;
    while (SUCCEEDED(objects.Next(&position, &object, &description, &found)) && found) {
      CB_Add(dx, combo, description, object);
    }
  }

  void SaveLevel(CFlgDataExchange& dx, int level) {
    const LevelControls& controls = kLevelControls[level];
    LevelDefinition chosen;
    DSX_Text(dx, controls.edit, chosen.analytic);
    LONG item = 0;
    if (!DSX_CBIdent(dx, controls.combo, item) || item == kSeparatorItem) {
      return dx.AddError(controls.combo, L"Nieprawidłowa definicja obiektu kartotekowego");
    }
    if (item != kTypedItem) {
      chosen.kind = NaPodstawieObiektuZDokumentu;
      chosen.element = static_cast<EnumElementDokumentu>(item);
    } else if (!CheckTypedAnalytic(dx, level, chosen.analytic)) {
      return;
    }
    if (FAILED(definitions_->Aktualizuj(level, chosen.kind, chosen.element, chosen.analytic))) {
      dx.AddError(controls.combo, L"Wystąpił błąd podczas zapisu danych kartoteki powiązanej");
    }
  }

  bool CheckTypedAnalytic(CFlgDataExchange& dx, int level, const CString& analytic) const {
    const UINT edit = kLevelControls[level].edit;
    const std::optional<LevelDefinition> stored = ReadDefinition(level);
    if (!stored) {
      dx.AddError(edit, L"Wystąpił błąd podczas weryfikacji analityki wpisanej przez użytkownika");
      return false;
    }
    if (!DV_Required(dx, edit, L"Nieprawidłowa definicja analityki")) return false;
    if (chart_.PrawidlowaAnalitykaKP(year_id_, stored->registry_id, analytic)) return true;
    dx.AddError(
        edit, base::Format(L"Podana analityka ('%ls') nie istnieje. Należy podać istniejący numer analityki",
                           analytic));
    return false;
  }

  const LONG document_type_;
  const IPKInfo& chart_;
  const com::Ptr<IObiektyKartotekoweNaDokumencie> objects_;
  const LONG year_id_;
  const CString number_;
  const com::Ptr<ISI_DefinicjeAnalityk> definitions_;
  // Null when the year has no such account.
  const IKontoInfoPtr account_;
  CDaneKartotekiPowiazanej registries_;
};

}  // namespace

int RunSIKontoKarotekiPowiazaneDlg(LONG document_type, const IPKInfo& chart,
                                   IObiektyKartotekoweNaDokumencie* objects, LONG year_id, TextView number,
                                   ISI_DefinicjeAnalityk* definitions, HWND parent) {
  return CSIKontoKarotekiPowiazaneDlg(document_type, chart, objects, year_id, number, definitions, parent)
      .DoModal();
}
