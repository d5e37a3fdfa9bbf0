#include "module/startwizard/pages/main_user_page.h"

#include "module/api/class_ids.h"
#include "module/api/startwizard/user_password.h"
#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/windows/controls/password_edit.h"

namespace {

constexpr TextView kOpis =
    L"W celu zabezpieczenia dostępu do danych niepowołanym osobom, należy wprowadzić dane głównego "
    L"użytkownika "
    L"systemu Dravik QX. Użytkownik ten (wstępnie nazwany \"Szef\") jest traktowany w sposób szczególny: "
    L"jako "
    L"jedyny ma zagwarantowany pełny dostęp do wszystkich funkcji programu. Pozostałych użytkowników systemu "
    L"należy wprowadzić do słownika o nazwie Personel.";

// The password component's only flag.
constexpr LONG kHasloFlaga = 1;
constexpr int kHasloZnakow = 100;

com::Ptr<IHasloUzytkownika> Haslo() { return com::Create<IHasloUzytkownika>(CLSID_HasloUzytkownika); }

}  // namespace

CWizPgSzef::CWizPgSzef(CWizardModel& model) : CKreatorPage(model, kDialogWizPgSzef) {
  OnControl(kControlSzefNazwisko, ui::Event::kChanged, [this] { ProposeIdentifier(); });
  OnControl(kControlSzefNazwisko, ui::Event::kFocusLost, [this] { ProposeIdentifier(); });
  OnControl(kControlSzefIdentyfikator, ui::Event::kFocusGained, [this] { ProposeIdentifier(); });
}

ui::DialogTemplate CWizPgSzef::Template() const {
  return PageTemplate(
      L"Imię, nazwisko i hasło Szefa",
      ui::Column({ui::Paragraph(kOpis, kControlSzefOpis),
                  ui::Form({ui::Field(L"&Imię:", ui::Edit(kControlSzefImie).Width(24)),
                            ui::Field(L"&Nazwisko:", ui::Edit(kControlSzefNazwisko).Width(30),
                                      kControlSzefNazwiskoEtykieta),
                            ui::Field(L"Id&entyfikator:",
                                      ui::Column({ui::Edit(kControlSzefIdentyfikator).Width(4),
                                                  ui::Label(L"Identyfikator jest nazwą logowania.",
                                                            kControlSzefIdentyfikatorUwaga)}),
                                      kControlSzefIdentyfikatorEtykieta),
                            ui::Field(L"&Hasło:", ui::PasswordEdit(kControlSzefHaslo)),
                            ui::Field(L"&Powtórz:", ui::PasswordEdit(kControlSzefHasloPowtorz))}),
                  ui::Stretch()}));
}

void CWizPgSzef::SubclassControls() {
  Get(kControlSzefNazwiskoEtykieta).SetFont(ui::Font::kBold);
  Get(kControlSzefIdentyfikatorEtykieta).SetFont(ui::Font::kBold);
  com::Ignore(com::Guarded([&] { model().Szef(); }));
}

void CWizPgSzef::Load(CFlgDataExchange& dx) {
  _Recordset* szef = model().Szef();
  DLV_MaxChars(dx, kControlSzefImie, 20);
  DLX_Text(dx, kControlSzefImie, szef->GetValue(L"uz_Imie").TextOr(L""));
  DLV_MaxChars(dx, kControlSzefNazwisko, 30);
  DLX_Text(dx, kControlSzefNazwisko, szef->GetValue(L"uz_Nazwisko").TextOr(L""));
  DLV_MaxChars(dx, kControlSzefIdentyfikator, 3);
  DLX_Text(dx, kControlSzefIdentyfikator, szef->GetValue(L"uz_Identyfikator").TextOr(L""));
  const CString stored = szef->GetValue(L"uz_Haslo").TextOr(L"");
  if (!stored.empty()) {
    com::Check(Haslo()->ShownForm(stored, kHasloFlaga, &haslo_));
    haslo_powtorz_ = haslo_;
  }
  DLV_MaxChars(dx, kControlSzefHaslo, kHasloZnakow);
  DLV_MaxChars(dx, kControlSzefHasloPowtorz, kHasloZnakow);
  DLX_Text(dx, kControlSzefHaslo, haslo_);
  DLX_Text(dx, kControlSzefHasloPowtorz, haslo_powtorz_);
}

void CWizPgSzef::Save(CFlgDataExchange& dx) {
  _Recordset* szef = model().Szef();
  szef->PutValue(L"uz_Imie", Variant(Get(kControlSzefImie).GetWindowText()));
  DV_Required(dx, kControlSzefNazwisko, L"Należy podać nazwisko Szefa");
  szef->PutValue(L"uz_Nazwisko", Variant(Get(kControlSzefNazwisko).GetWindowText()));
  DV_Required(dx, kControlSzefIdentyfikator, L"Należy podać identyfikator Szefa");
  szef->PutValue(L"uz_Identyfikator", Variant(Get(kControlSzefIdentyfikator).GetWindowText()));
  DSX_Text(dx, kControlSzefHaslo, haslo_);
  DSX_Text(dx, kControlSzefHasloPowtorz, haslo_powtorz_);
  if (haslo_ != haslo_powtorz_) {
    dx.AddError(kControlSzefHasloPowtorz, L"Nieprawidłowo potwierdzone hasło!");
    return;
  }
  CString stored;
  com::Check(Haslo()->StoredForm(haslo_, kHasloFlaga, &stored));
  szef->PutValue(L"uz_Haslo", Variant(stored));
}

// The identifier is the main user's login: one that is stored or typed stays, and only an empty one, or one
// that the page proposed itself, follows the names.
void CWizPgSzef::ProposeIdentifier() {
  auto& identyfikator = Get<CEdit>(kControlSzefIdentyfikator);
  const CString current = identyfikator.GetWindowText();
  if (!current.empty() && current != proposed_) return;
  const CString imie = Get(kControlSzefImie).GetWindowText();
  const CString nazwisko = Get(kControlSzefNazwisko).GetWindowText();
  CString inicjaly;
  if (!imie.empty()) inicjaly += imie.front();
  if (!nazwisko.empty()) inicjaly += nazwisko.front();
  proposed_ = inicjaly;
  if (inicjaly == current) return;
  identyfikator.SetWindowText(inicjaly);
  identyfikator.SelectAll();
}

LONG CWizPgSzef::ClearErrors() {
  const LONG neighbour = CKreatorPage::ClearErrors();
  const bool zestawienie = model().FormaKsiegowosci() == kFormaZestawieniePrzychodowIKosztow;
  if (zestawienie && model().KomponentNumeracji() && !model().BrakKartyPlatniczej()) return kDialogWizPage4e;
  return neighbour;
}
