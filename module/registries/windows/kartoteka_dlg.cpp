// The plain dialogs: of a fixed registry, of an own one, and of an own registry's element.

#include "module/chartdata/registries/registry_reads.h"
#include "module/moduleui/dialogs/object_dlg.h"
#include "module/registries/objects/kartoteka_stala.h"
#include "module/registries/objects/kartoteka_wlasna.h"
#include "module/registries/objects/kartoteka_zwykla_element.h"
#include "module/registries/windows/dialogs.h"
#include "module/resources/kartoteka_dialog.h"
#include "platform/base/format.h"

namespace {

class CKartotekaDlg : public CFlgObjectDlg {
 public:
  // `length_note` explains the length of the analytic numbers, or why it cannot be changed.
  CKartotekaDlg(Kartoteka& registry, TextView caption, bool length_settled, TextView length_note,
                CWnd* parent)
      : CFlgObjectDlg(&registry, kPageKartoteka, parent),
        caption_(caption),
        length_settled_(length_settled),
        length_note_(length_note) {
    SetHelpTopic(L"Kartoteki_powiazane");
    BindField(kControlKartotekaNazwa, L"kw_Nazwa");
    BindField(kControlKartotekaDlugosc, L"kw_DlugoscAnalityki");
  }

  ui::DialogTemplate Template() const override {
    const ui::Item length = ui::NumberEdit(kControlKartotekaDlugosc).Width(4);
    return {.caption = caption_,
            .body = ui::Card(
                ui::Form({ui::Field(L"&Nazwa:", ui::Edit(kControlKartotekaNazwa).Width(48).Grow()),
                          ui::Field(L"&Długość analityki:", length_settled_ ? length.ReadOnly() : length),
                          ui::Paragraph(length_note_).WithFont(ui::Font::kMuted)})),
            .buttons = ui::EditButtons(IsReadOnly())};
  }

 private:
  const CString caption_;
  const bool length_settled_;
  const CString length_note_;
};

class CKartotekaElementDlg : public CFlgObjectDlg {
 public:
  CKartotekaElementDlg(CCoKartotekaZwyklaElement& element, CWnd* parent)
      : CFlgObjectDlg(&element, kPageKartotekaElement, parent),
        registry_name_(KP_NazwaKartoteki(element.GetConnection(), element.registry_id())),
        length_(KP_DlugoscAnalityki(element.GetConnection(), element.registry_id())) {
    SetHelpTopic(L"Kartoteki_powiazane");
    BindField(kControlElementNazwa, L"kwp_Nazwa");
    BindField(kControlElementAnalityka, L"kwp_NrAnalityki");
  }

  ui::DialogTemplate Template() const override {
    return {.caption = base::Format(L"Element kartoteki „%ls”", registry_name_),
            .body = ui::Card(ui::Form(
                {ui::Field(L"&Nazwa:", ui::Edit(kControlElementNazwa).Width(48).Grow()),
                 ui::Field(L"Numer &analityki:", ui::Edit(kControlElementAnalityka).Width(length_ + 2)),
                 ui::Paragraph(L"Element bez numeru analityki nie ma kont.").WithFont(ui::Font::kMuted)})),
            .buttons = ui::EditButtons(IsReadOnly())};
  }

 private:
  const CString registry_name_;
  const LONG length_;
};

}  // namespace

int RunKartotekaStalaDlg(CCoKartotekaStala& registry, HWND parent) {
  return CKartotekaDlg(registry, L"Kartoteka stała", true, L"W kartotece stałej można zmienić tylko nazwę.",
                       parent)
      .DoModal();
}

int RunKartotekaWlasnaDlg(CCoKartotekaWlasna& registry, HWND parent) {
  const bool settled = registry.IsLengthSettled();
  const TextView note =
      settled ? L"Długości nie można zmienić: kartoteka ma elementy lub jest podłączona do konta."
              : L"Tyle znaków zajmie numer elementu w numerze konta.";
  return CKartotekaDlg(registry, L"Kartoteka zwykła", settled, note, parent).DoModal();
}

int RunKartotekaElementDlg(CCoKartotekaZwyklaElement& element, HWND parent) {
  return CKartotekaElementDlg(element, parent).DoModal();
}
