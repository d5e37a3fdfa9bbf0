#include "module/chartui/parameters/konta_specjalne_dlg.h"

#include "module/api/accounts/konto_lookup.h"
#include "module/api/class_ids.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/resources/parameter_dialogs.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/dialog/sense_edit.h"

namespace {

constexpr LONG kSuggestions = 15;

enum class Section { kGeneral, kGains, kLosses };

struct SpecialAccount {
  Section section;
  UINT control;
  TextView column;
  TextView label;
};

using enum Section;

constexpr SpecialAccount kAccounts[] = {
    {kGeneral, kControlRozliczanieKosztow, L"ksp_RozliczanieKosztow", L"&Rozliczenie kosztów:"},
    {kGeneral, kControlRozliczeniaMOkrKosztow, L"ksp_RozliczeniaMOkrKosztow", L"Koszty &międzyokresowe:"},
    {kGeneral, kControlPrzychPrzyszlychOkr, L"ksp_PrzychPrzyszlychOkr", L"&Przychody przyszłych okresów:"},
    {kGeneral, kControlKorektaZaokraglen, L"ksp_KorektaZaokraglen", L"&Korekta zaokrągleń:"},
    {kGains, kControlDodatnichRoznicKurs, L"ksp_DodatnichRoznicKurs", L"&Zrealizowane:"},
    {kGains, kControlNiezrealizowanychDRoznicKurs, L"ksp_NiezrealizowanychDRoznicKurs", L"Niezrealizowane:"},
    {kGains, kControlKosztyDRoznicKurs, L"ksp_KosztyDRoznicKurs", L"Od kosztów:"},
    {kGains, kControlZrealDodatnichRoznicKursFin, L"ksp_ZrealDodatnichRoznicKursFin",
     L"Finansowe zrealizowane:"},
    {kGains, kControlNiezrDodatnichRoznicKursFin, L"ksp_NiezrDodatnichRoznicKursFin",
     L"Finansowe niezrealizowane:"},
    {kLosses, kControlUjemnychRoznicKurs, L"ksp_UjemnychRoznicKurs", L"Zrea&lizowane:"},
    {kLosses, kControlNiezrealizowanychURoznicKurs, L"ksp_NiezrealizowanychURoznicKurs", L"Niezrealizowane:"},
    {kLosses, kControlKosztyURoznicKurs, L"ksp_KosztyURoznicKurs", L"Od kosztów:"},
    {kLosses, kControlZrealUjemnychRoznicKursFin, L"ksp_ZrealUjemnychRoznicKursFin",
     L"Finansowe zrealizowane:"},
    {kLosses, kControlNiezrUjemnychRoznicKursFin, L"ksp_NiezrUjemnychRoznicKursFin",
     L"Finansowe niezrealizowane:"},
};

ui::Item AccountsOf(Section section, TextView title) {
  std::vector<ui::Item> fields;
  for (const SpecialAccount& account : kAccounts) {
    if (account.section == section)
      fields.push_back(ui::Field(account.label, ui::LookupEdit(account.control)));
  }
  return ui::Group(title, ui::Form(fields));
}

ui::Item CollectiveNumbers() {
  return ui::Group(L"Zbiorcze konta rozrachunkowe",
                   ui::Column({
                       ui::Form({
                           ui::Field(L"Analityka &dostawców:", ui::Edit(kControlRozrachDostDet).Width(10)),
                           ui::Field(L"Analityka &odbiorców:", ui::Edit(kControlRozrachOdbDet).Width(10)),
                       }),
                       ui::Paragraph(L"Numer konta dla kontrahentów bez własnej analityki. Bez numeru konto "
                                     L"zbiorcze nie powstaje.")
                           .WithFont(ui::Font::kMuted),
                   }));
}

ui::Item SideBySide(const ui::Item& left, const ui::Item& right) {
  return ui::Row({left.Grow(), right.Grow()}).Spacing(28);
}

}  // namespace

CKontaSpecjalneDlg::CKontaSpecjalneDlg(CCoKontaSpecjalne& parameters)
    : CFlgObjectPropertyPage(&parameters, kPageKontaSpecjalne), parameters_(parameters) {
  BindField(kControlRozrachDostDet, L"ksp_RozrachDostDet");
  BindField(kControlRozrachOdbDet, L"ksp_RozrachOdbDet");
  for (const SpecialAccount& account : kAccounts)
    OnControl(account.control, ui::Event::kChosen, [this, &account] { ShowAccountName(account.control); });
}

ui::DialogTemplate CKontaSpecjalneDlg::Template() const {
  return {.caption = L"Konta specjalne",
          .body = ui::Column({
              SideBySide(AccountsOf(kGeneral, L"Koszty i przychody"), CollectiveNumbers()),
              SideBySide(AccountsOf(kGains, L"Dodatnie różnice kursowe"),
                         AccountsOf(kLosses, L"Ujemne różnice kursowe")),
          })};
}

void CKontaSpecjalneDlg::SubclassControls() {
  CDrvSenseSub accounts(parameters_.factory(), CLSID_CoKontoInstynkt, kSuggestions);
  accounts.SetLookup(CLSID_CoKontoLookup, kLookupPostingAccount);
  for (const SpecialAccount& account : kAccounts)
    accounts.Subclass(*this, account.control).LimitText(kMaxAccountNumberLength);
}

void CKontaSpecjalneDlg::OnLoadData(CFlgDataExchange& dx) {
  CFlgObjectPropertyPage::OnLoadData(dx);
  for (const SpecialAccount& account : kAccounts) {
    DLX_Text(dx, account.control, parameters_.GetFieldString(account.column));
    ShowAccountName(account.control);
  }
  CloseCollectiveNumber(kControlRozrachDostDet, parameters_.suppliers_have_postings());
  CloseCollectiveNumber(kControlRozrachOdbDet, parameters_.customers_have_postings());
}

// The row keeps numbers, not ids, and it is the object that refuses a number which the chart lacks.
void CKontaSpecjalneDlg::OnSaveData(CFlgDataExchange& dx) {
  CFlgObjectPropertyPage::OnSaveData(dx);
  for (const SpecialAccount& account : kAccounts) {
    auto& edit = Get<CLookupEdit>(account.control);
    edit.Commit();
    parameters_.SetField(account.column, base::Trim(edit.GetWindowText()));
  }
}

void CKontaSpecjalneDlg::ShowAccountName(UINT control) {
  const Variant name =
      SelectValue(parameters_.GetConnection(),
                  L"SELECT ko_Nazwa FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND ko_Nr='%ls'",
                  parameters_.year_id(), SqlOkStringW(Get(control).GetWindowText()));
  Get(control).SetToolTip(name.TextOr(L""));
}

void CKontaSpecjalneDlg::CloseCollectiveNumber(UINT control, bool has_postings) {
  Get(control).EnableWindow(!has_postings);
  Get(control).SetToolTip(has_postings ? L"Na koncie zbiorczym są zapisy, więc numeru nie można zmienić."
                                       : L"");
}
