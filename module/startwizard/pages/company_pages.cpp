#include "module/startwizard/pages/company_pages.h"

#include "module/resources/start_wizard_pages.h"
#include "module/startwizard/pages/field_rules.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/polish_numbers.h"
#include "platform/tessaran/windows/controls/number_edits.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/message_box.h"

namespace {

constexpr TextView kWitaj =
    L"Kreator wdrożeniowy umożliwia wstępne przygotowanie programu do pracy z podmiotem. Zawiera tylko "
    L"najważniejsze parametry, których zdefiniowanie pozwoli zaoszczędzić czas i natychmiast rozpocząć "
    L"pracę.\n\nWykonanie kreatora jest jednorazowe i konieczne (przerwanie procesu spowoduje zamknięcie "
    L"programu). Parametry określane w kolejnych ekranach zostały opisane jasno i precyzyjnie.\n\nW trakcie "
    L"pracy z programem większość parametrów i ustawień "
    L"będzie można nadal modyfikować, dostosowując w ten sposób program do indywidualnych potrzeb. Są one "
    L"zebrane w dwóch modułach administracyjnych: Parametry i Słowniki.";

// The most communes offered at a time as a name is typed.
constexpr LONG kGminyNaRaz = 20;

// The address's texts as the page loads them, before the commune.
constexpr std::pair<UINT, TextView> kAdresPrzedGmina[] = {{kControlNazwaPelna, L"adr_NazwaPelna"},
                                                          {kControlNip, L"adr_NIP"},
                                                          {kControlUlica, L"adr_Ulica"},
                                                          {kControlNrDomu, L"adr_NrDomu"},
                                                          {kControlNrLokalu, L"adr_NrLokalu"},
                                                          {kControlKodPocztowy, L"adr_Kod"},
                                                          {kControlMiejscowosc, L"adr_Miejscowosc"}};
constexpr std::pair<UINT, TextView> kAdresPoGminie[] = {{kControlPoczta, L"adr_Poczta"},
                                                        {kControlSkrytka, L"adr_Skrytka"}};
constexpr std::pair<UINT, TextView> kPodmiot[] = {
    {kControlRegon, L"pd_Regon"}, {kControlWww, L"pd_WWW"}, {kControlEmail, L"pd_Email"}};

void SaveList(CFlgDataExchange& dx, UINT id, _Recordset* row, TextView column) {
  LONG data = 0;
  row->PutValue(column, DSX_CBIdent(dx, id, data) ? Variant(data) : Variant::Null());
}

}  // namespace

CWizPage1::CWizPage1(CWizardModel& model) : CKreatorPage(model, kDialogWizPage1) {}

ui::DialogTemplate CWizPage1::Template() const {
  return PageTemplate(
      L"Witamy w programie Kalvero QX!",
      ui::Column({ui::Paragraph(kWitaj, kControlWitajTekst),
                  ui::Label(L"Zapraszamy!", kControlWitajZapraszamy).WithFont(ui::Font::kBold),
                  ui::Stretch()}));
}

CWizPage2::CWizPage2(CWizardModel& model) : CKreatorPage(model, kDialogWizPage2) {}

ui::DialogTemplate CWizPage2::Template() const {
  const auto left = ui::Form({
      ui::Field(L"Nazwa &pełna:", ui::Memo(kControlNazwaPelna, 2).Width(24)),
      ui::Field(L"&NIP:", ui::NipEdit(kControlNip), kControlNipEtykieta),
      ui::Field(L"RE&GON:", ui::RegonEdit(kControlRegon)),
      ui::Field(L"&Ulica:", ui::Edit(kControlUlica).Width(24)),
      ui::Field(L"N&r domu:", ui::Row({ui::Edit(kControlNrDomu).Width(8),
                                       ui::Field(L"Nr &lokalu:", ui::Edit(kControlNrLokalu).Width(8))})),
      ui::Field(L"&Kod pocztowy:", ui::PostalCodeEdit(kControlKodPocztowy)),
      ui::Field(L"&Miejscowość:", ui::Edit(kControlMiejscowosc).Width(24)),
      ui::Field(L"Gm&ina/powiat:", ui::LookupEdit(kControlGmina).Width(24)),
      ui::Field(L"Po&czta:", ui::Edit(kControlPoczta).Width(24)),
  });
  const auto right = ui::Form({
      ui::Field(L"Skrytka p&ocztowa:", ui::Edit(kControlSkrytka).Width(10)),
      ui::Field(L"Wo&jewództwo:", ui::Combo(kControlWojewodztwo).Width(20)),
      ui::Field(L"Pań&stwo:", ui::Combo(kControlPanstwo).Width(20)),
      ui::Field(L"S&trona WWW:", ui::Edit(kControlWww).Width(20)),
      ui::Field(L"Adres &E-mail:", ui::Edit(kControlEmail).Width(20)),
      ui::Field(L"Sym&bol w komunikacji:", ui::Edit(kControlSymbolKomunikacji).Width(20)),
      ui::Field(L"Na&zwa skrócona:\n(dla programu Płatnik)", ui::Edit(kControlNazwaDlaPlatnika).Width(20)),
  });
  return PageTemplate(L"Zacznij od danych adresowych",
                      ui::Column({ui::Paragraph(L"Określenie pełnych danych adresowych podmiotu. Będą one "
                                                L"wykorzystywane na wydrukach dokumentów, zestawień oraz "
                                                L"deklaracji"),
                                  ui::Row({left.Grow(), right.Grow()}).Spacing(24), ui::Stretch()}));
}

void CWizPage2::SubclassControls() {
  Get(kControlNipEtykieta).SetFont(ui::Font::kBold);
  try {
    model().Podmiot();
    model().ObiektKom();
  } catch (const _com_error& error) {
    if (error.Error() != kErrObjectLocked) throw;
    locked_ = true;
    ui::ShowMessage({.owner = this,
                     .caption = L"Błąd",
                     .text = L"Nie mozna pobrać danych podmiotu, obiekt został zablokowany.",
                     .style = MB_OK});
    return;
  }
  CFlgDataExchange dx(errors(), *this, template_id());
  _Connection* connection = model().Connection();
  CB_FillWojewodztwo(connection, dx, kControlWojewodztwo);
  CB_FillPanstwo(connection, dx, kControlPanstwo);
  CB_FillDistinct(connection, model().Instance(), dx, kControlMiejscowosc, miejscowosci_, L"adr__Ewid",
                  L"adr_Miejscowosc");
  gminy_.emplace(connection, kGminyNaRaz);
  gminy_->Install(Get<CLookupEdit>(kControlGmina));
}

bool CWizPage2::OnPageCreated() { return !locked_ && CKreatorPage::OnPageCreated(); }

void CWizPage2::Load(CFlgDataExchange& dx) {
  if (locked_) return;
  _Recordset* adres = model().Adres();
  _Recordset* podmiot = model().Podmiot();
  for (const auto& [id, column] : kAdresPrzedGmina) DLX_Field(dx, id, adres, column);
  gminy_->SetText(Get<CLookupEdit>(kControlGmina), adres->GetValue(L"adr_IdGminy"));
  for (const auto& [id, column] : kAdresPoGminie) DLX_Field(dx, id, adres, column);
  DLX_CBIdent(dx, kControlWojewodztwo, adres->GetValue(L"adr_IdWojewodztwo").LongOr(0));
  DLX_CBIdent(dx, kControlPanstwo, adres->GetValue(L"adr_IdPanstwo").LongOr(0));
  for (const auto& [id, column] : kPodmiot) DLX_Field(dx, id, podmiot, column);
  DLX_Field(dx, kControlSymbolKomunikacji, model().ObiektKom(), L"kom_Symbol");
  DLX_Field(dx, kControlNazwaDlaPlatnika, podmiot, L"pd_NazwaDlaPlatnika");
}

void CWizPage2::Save(CFlgDataExchange& dx) {
  _Recordset* adres = model().Adres();
  _Recordset* podmiot = model().Podmiot();
  DV_FieldRules(dx, kDialogWizPage2);
  DSX_Field(dx, kControlNazwaPelna, adres, L"adr_NazwaPelna");
  DV_PoprawnyNIP(dx, kControlNip);
  for (const auto& [id, column] : std::span(kAdresPrzedGmina).subspan(1)) DSX_Field(dx, id, adres, column);
  auto& gmina = Get<CLookupEdit>(kControlGmina);
  // A text that names no commune would be saved as none.
  if (gmina.Commit()) {
    adres->PutValue(L"adr_IdGminy", gmina.GetValue());
  } else {
    dx.AddError(kControlGmina,
                L"Nie ma takiej gminy na liście. Wybierz gminę z listy albo zostaw pole puste.");
  }
  for (const auto& [id, column] : kAdresPoGminie) DSX_Field(dx, id, adres, column);
  SaveList(dx, kControlWojewodztwo, adres, L"adr_IdWojewodztwo");
  SaveList(dx, kControlPanstwo, adres, L"adr_IdPanstwo");
  DV_PoprawnyREGON(dx, kControlRegon);
  for (const auto& [id, column] : kPodmiot) DSX_Field(dx, id, podmiot, column);
  wojewodztwo_ = Get(kControlWojewodztwo).GetWindowText();
  panstwo_ = Get(kControlPanstwo).GetWindowText();
  model().UstawOpis(summary::kWojewodztwo, wojewodztwo_);
  model().UstawOpis(summary::kPanstwo, panstwo_);
  model().UstawOpis(summary::kGmina, Gmina());
  if (!PoprawnyKodPocztowy(Get(kControlKodPocztowy).GetWindowText(), 0)) {
    dx.AddError(kControlKodPocztowy, L"Nieprawidłowy kod pocztowy");
  }
  DSX_Field(dx, kControlSymbolKomunikacji, model().ObiektKom(), L"kom_Symbol");
  DSX_Field(dx, kControlNazwaDlaPlatnika, podmiot, L"pd_NazwaDlaPlatnika");
}

CString CWizPage2::Gmina() const { return Get(kControlGmina).GetWindowText(); }
