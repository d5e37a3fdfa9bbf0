#include "module/startwizard/cards/card_page.h"

#include "module/resources/start_wizard.h"
#include "module/resources/start_wizard_pages.h"
#include "module/startwizard/wizard_dlg.h"

namespace {

constexpr LONG kKsiegaPrzychodow = 4;
constexpr int kDlugoscCentrum = 20;

}  // namespace

CWizPageKarta::CWizPageKarta(CWizardDlg& sheet) : CKreatorPage(sheet, kDialogWizPageKarta), sheet_(sheet) {}

ui::DialogTemplate CWizPageKarta::Template() const {
  return PageTemplate(
      L"Karty płatnicze",
      ui::Column({ui::Check(kControlKartaWlaczona, L"S&tosuj karty płatnicze przy rozliczaniu należności"),
                  ui::Form({ui::Field(L"&Nazwa centrum rozliczeniowego:",
                                      ui::Edit(kControlKartaCentrum).Width(kDlugoscCentrum + 2),
                                      kControlKartaCentrumEtykieta)}),
                  ui::Stretch()}));
}

void CWizPageKarta::SubclassControls() {
  // Without its parameters the page still asks; the set-up then says why it cannot save them.
  com::Ignore(sheet_.GetParamFinansowe());
  OnControl(kControlKartaWlaczona, ui::Event::kChanged, [this] { EnableCentre(); });
}

void CWizPageKarta::Load(CFlgDataExchange& dx) {
  const bool karta = sheet_.m_rsParamFinansowe && !sheet_.m_rsParamFinansowe->IsEOF() &&
                     sheet_.m_rsParamFinansowe->GetValue(L"fin_Karta").BoolOr(false);
  DLX_Check(dx, kControlKartaWlaczona, karta);
  EnableCentre();
  DLV_MaxChars(dx, kControlKartaCentrum, kDlugoscCentrum);
  DLX_Text(dx, kControlKartaCentrum, sheet_.m_strCentrum);
}

void CWizPageKarta::Save(CFlgDataExchange& dx) {
  DSX_Check(dx, kControlKartaWlaczona, sheet_.m_bKartyPlatnicze);
  com::Check(sheet_.GetParamFinansowe());
  sheet_.m_rsParamFinansowe->PutValue(L"fin_Karta", Variant(sheet_.m_bKartyPlatnicze));
  if (!sheet_.m_bKartyPlatnicze) return;
  if (DV_Required(dx, kControlKartaCentrum, L"Należy podać nazwę centrum rozliczeniowego."))
    DSX_Text(dx, kControlKartaCentrum, sheet_.m_strCentrum);
}

LONG CWizPageKarta::ClearErrors() {
  const LONG neighbour = CKreatorPage::ClearErrors();
  return sheet_.m_nFormaKsiegowosci == kKsiegaPrzychodow ? static_cast<LONG>(kDialogWizPage4e) : neighbour;
}

void CWizPageKarta::EnableCentre() {
  const bool on = IsChecked(kControlKartaWlaczona);
  Enable(kControlKartaCentrum, on);
  Enable(kControlKartaCentrumEtykieta, on);
}
