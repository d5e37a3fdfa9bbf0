#include "module/accounts/linking/link_preview.h"
#include "module/accounts/linking/podlacz_konto_param.h"
#include "module/api/accounts/pk_info.h"
#include "module/api/class_ids.h"
#include "module/registries/windows/dialogs.h"
#include "module/resources/registry_windows.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/dialog/sense_edit.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/lookup_edit.h"

namespace {

constexpr LONG kMostSuggestions = 15;

// Every accepted choice goes into the list at once; the settlement flag is stored with OK.
class CKontoPodlaczKartotekiPowiazaneDlg : public CFlgDialog {
 public:
  CKontoPodlaczKartotekiPowiazaneDlg(LONG year_id, LONG account_id, const IPKInfo& chart,
                                     CDaneKartotekiPowiazanej& registries, IRozrachunkowosc& settlement,
                                     CWnd* parent)
      : CFlgDialog(kDialogPodlaczKartoteki, parent),
        year_id_(year_id),
        account_id_(account_id),
        chart_(chart),
        registries_(registries),
        settlement_(settlement) {
    SetHelpTopic(L"Podlaczanie_odlaczanie_kartoteki");
    for (int level = 0; level < kMaxLinkedRegistries; ++level) {
      OnControl(kLevelControls[level].edit, ui::Event::kChosen, [this, level] { OnLevelChosen(level); });
    }
  }

  ui::DialogTemplate Template() const override {
    std::vector<ui::Item> fields;
    for (int level = 0; level < kMaxLinkedRegistries; ++level) {
      fields.push_back(ui::Field(base::Format(L"Kartoteka (poziom &%ld):", level + 1),
                                 ui::LookupEdit(kLevelControls[level].edit)));
    }
    fields.push_back(ui::Check(kControlPoziomyRozrachunkowe, L"Twórz konta &rozrachunkowe"));
    fields.push_back(
        ui::Field(L"Nowe konta:", ui::NumberEdit(kControlPoziomyNoweKonta).Width(10).ReadOnly()));
    fields.push_back(
        ui::Field(L"Podgląd numeru konta:",
                  ui::CenteredEdit(kControlPoziomyNumerKonta).WithFont(ui::Font::kLarge).ReadOnly()));
    return {.caption = L"Podłączanie kartotek powiązanych",
            .body = ui::Card(ui::Form(std::move(fields))),
            .buttons = ui::OkCancelButtons(),
            .size = {600, 0}};
  }

 protected:
  void SubclassControls() override {
    if (const IKontoInfoPtr account = chart_.DaneKonta(account_id_)) {
      Get(kControlPoziomyRozrachunkowe).EnableWindow(chart_.CzyMoznaPodlaczycRozrachunkowe(account.get()));
    }
    CDrvSenseSub sense(CRtInstance::GetDataFactory(), CLSID_CoKartotekiPowiazaneInstynkt, kMostSuggestions);
    sense.SetLookup(CLSID_CoKartotekiWlasneLookup);
    for (const LevelControls& level : kLevelControls) sense.Subclass(*this, level.edit);
    Field(0).SetPlaceholder(L"Wpisz nazwę albo wybierz z listy (F4)");
  }

  void OnLoadData(CFlgDataExchange& dx) override {
    ShowPreview();
    DLX_Check(dx, kControlPoziomyRozrachunkowe, settlement_.CzyRozrachunkowe());
    LONG id = 0;
    for (int level = 0; registries_.Odczytaj(level, id); ++level) {
      CString name;
      if (!chart_.NazwaKrtotekiPowiazanej(id, name)) name = L"(nie odczytano nazwy kartoteki powiązanej)";
      Field(level).SetValue(id, name);
    }
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    bool settlement = false;
    DSX_Check(dx, kControlPoziomyRozrachunkowe, settlement);
    CheckFields(dx);
    if (!HasErrors()) CheckRequest(dx, settlement);
    if (!HasErrors()) settlement_.UstawRozrachunkowe(settlement);
  }

 private:
  CLookupEdit& Field(int level) const { return Get<CLookupEdit>(kLevelControls[level].edit); }

  void ShowPreview() {
    Get(kControlPoziomyNumerKonta)
        .SetWindowText(PodgladNumeruKonta(chart_.NumerKonta(account_id_), &chart_, &registries_));
    Get<CNumberEdit>(kControlPoziomyNoweKonta).SetNumber(PoliczKonta(&chart_, &registries_, year_id_));
  }

  void OnLevelChosen(int level) {
    CLookupEdit& field = Field(level);
    if (!registries_.Ustaw(level, field.GetValue()) && !field.GetValue().IsNull()) {
      field.SetWindowText(L"");
      com::Check(CRtInstance::GetInstance()->ShowMessage(
          L"Uwaga",
          L"Nie udało się wybrać kartoteki powiązanej.\n"
          L"Byc może nie zdefiniowano kartotek na wcześniejszych poziomach.",
          &field));
      return;
    }
    // The list took no change of the lower levels while this one was empty.
    for (int lower = level + 1; lower < kMaxLinkedRegistries; ++lower) {
      registries_.Ustaw(lower, Field(lower).GetValue());
    }
    ForgetError(Get(kControlPoziomyRozrachunkowe));
    ShowPreview();
  }

  // Settles what is still being typed. A registry under an empty level would silently stay out of the link.
  void CheckFields(CFlgDataExchange& dx) {
    std::optional<UINT> gap;
    for (const LevelControls& level : kLevelControls) {
      Variant id;
      if (!DSX_Value(dx, level.edit, id)) continue;
      if (id.IsNull()) {
        gap = gap.value_or(level.edit);
      } else if (gap) {
        dx.AddError(*gap, L"Wybierz kartotekę tego poziomu albo wyczyść następne poziomy.");
      }
    }
  }

  // The caller checks the request too, but by then the user's choices would be lost.
  void CheckRequest(CFlgDataExchange& dx, bool settlement) {
    using enum tagPodlaczanieKartotek;
    CDaneRozrachunkowosciImpl wanted;
    wanted.UstawRozrachunkowe(settlement);
    CString message;
    tagPodlaczanieKartotek verdict{};
    com::Check(CCoPodlaczKontoParam::SprawdzanieParametrow(&chart_, &registries_, &wanted, year_id_,
                                                           account_id_, message, verdict));
    if (verdict == OK) return;
    const bool about_flag = verdict == BrakKartotekiRozrach || verdict == NierozrachunkowyRodzic;
    dx.AddError(about_flag ? kControlPoziomyRozrachunkowe : kLevelControls[0].edit,
                base::Trim(base::Replace(message, L"\n", L" ")));
  }

  const LONG year_id_;
  const LONG account_id_;
  const IPKInfo& chart_;
  CDaneKartotekiPowiazanej& registries_;
  IRozrachunkowosc& settlement_;
};

}  // namespace

int RunPodlaczKartotekiDlg(LONG year_id, LONG account_id, const IPKInfo& chart,
                           CDaneKartotekiPowiazanej& registries, IRozrachunkowosc& settlement, HWND parent) {
  return CKontoPodlaczKartotekiPowiazaneDlg(year_id, account_id, chart, registries, settlement, parent)
      .DoModal();
}
