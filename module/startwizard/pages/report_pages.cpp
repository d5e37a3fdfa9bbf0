#include "module/startwizard/pages/report_pages.h"

#include <algorithm>
#include <array>

#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/wizard/progress_ctrl.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/formats.h"

namespace {

constexpr std::array kDefinicje = {kControlDefBilans, kControlDefRzis, kControlDefPrzeplywy,
                                   kControlDefDeklaracja};

constexpr TextView kCatalog = L"Current Catalog";

// The first characters of the version that a company must share with this one.
constexpr std::size_t kZnakiWersji = 4;

constexpr TextView kWersja =
    L"SELECT ? = CONVERT(sysname, value) FROM ::fn_listextendedproperty( NULL, NULL, NULL, NULL, NULL, NULL, "
    L"NULL ) WHERE name = '%ls'";
constexpr TextView kBazy =
    L"SELECT name FROM master.dbo.sysdatabases\nWHERE databasepropertyex( name, 'status' ) = 'ONLINE'\nand "
    L"has_dbaccess(name)=1 and name != '%ls'\n";
constexpr TextView kCzyPodmiot =
    L"IF \nEXISTS (SELECT name, value FROM ::fn_listextendedproperty( NULL, NULL, NULL, NULL, NULL, NULL, "
    L"NULL "
    L") WHERE name = '%ls' AND CONVERT(sysname, value) = '%ls' ) \nAND \nEXISTS (SELECT name, value FROM "
    L"::fn_listextendedproperty( NULL, NULL, NULL, NULL, NULL, NULL, NULL ) WHERE name = '%ls' AND "
    L"left(CONVERT(sysname, value), %d) = '%ls' ) \nAND \nEXISTS (SELECT * FROM dbo.sysobjects WHERE id = "
    L"object_id(N'[dbo].[pd_RokObrotowy]') AND OBJECTPROPERTY(id, N'IsUserTable') = 1) \nSELECT DISTINCT "
    L"value "
    L"AS nazwa FROM ::fn_listextendedproperty( NULL, NULL, NULL, NULL, NULL, NULL, NULL ), "
    L"pd_RokObrotowy\nWHERE "
    L"name = '%ls'";
// The years by their start, so that the first offered is the earliest.
constexpr TextView kLata = L"SELECT * FROM %ls.dbo.pd_RokObrotowy ORDER BY robr_DataOd";
constexpr TextView kWarianty =
    L"select ?=robr_WariantRZS, ?=robr_WariantPP\nfrom %ls.dbo.pd_RokObrotowy where robr_Id=%ld";

ui::Item DefinitionBoxes(TextView verb, UINT deklaracja, TextView deklaracja_text) {
  return ui::Column({ui::Check(kControlDefBilans, CString(verb) + L" definicję &Bilansu"),
                     ui::Check(kControlDefRzis, CString(verb) + L" definicję &Rachunku zysków i strat"),
                     ui::Check(kControlDefPrzeplywy, CString(verb) + L" definicję &Przepływów pieniężnych"),
                     ui::Check(deklaracja, CString(verb) + L" definicję " + CString(deklaracja_text))});
}

// As the date edits of the wizard show a date.
CString DateOf(const Variant& value) {
  return value.IsNullOrEmpty() ? CString() : ui::DateText(value.ToDate());
}

}  // namespace

CVariantsPage::CVariantsPage(CWizardModel& model, UINT template_id, UINT back)
    : CKreatorPage(model, template_id), back_(back) {}

ui::Item CVariantsPage::Variants() {
  return ui::Group(L"Domyślne warianty sprawozdań",
                   ui::Form({ui::Field(L"Rachunek zysków i strat:", ui::Combo(kControlWariantRzis)),
                             ui::Field(L"Przepływy pieniężne:", ui::Combo(kControlWariantPrzeplywy))}));
}

void CVariantsPage::Load(CFlgDataExchange& dx) {
  CB_FillWariantRZS(dx, kControlWariantRzis);
  CB_FillWariantPP(dx, kControlWariantPrzeplywy);
  _Recordset* rok = model().RokObrotowy();
  SelectVariants(rok->GetValue(L"robr_WariantRZS"), rok->GetValue(L"robr_WariantPP"));
}

void CVariantsPage::SelectVariants(const Variant& rzis, const Variant& przeplywy) {
  if (!rzis.IsNullOrEmpty()) Get<CItemList>(kControlWariantRzis).SelectData(rzis.ToLong());
  if (!przeplywy.IsNullOrEmpty()) Get<CItemList>(kControlWariantPrzeplywy).SelectData(przeplywy.ToLong());
}

void CVariantsPage::Save(CFlgDataExchange& /*dx*/) {
  _Recordset* rok = model().RokObrotowy();
  if (const auto rzis = Get<CItemList>(kControlWariantRzis).GetSelectedData()) {
    rok->PutValue(L"robr_WariantRZS", Variant(*rzis));
  }
  if (const auto przeplywy = Get<CItemList>(kControlWariantPrzeplywy).GetSelectedData()) {
    rok->PutValue(L"robr_WariantPP", Variant(*przeplywy));
  }
}

void CVariantsPage::SaveDefinitions() {
  LONG& maska = model().Sprawozdania();
  for (std::size_t i = 0; i < kDefinicje.size(); ++i) {
    const LONG bit = 1 << i;
    maska = IsChecked(kDefinicje[i]) ? maska | bit : maska & ~bit;
  }
}

LONG CVariantsPage::CheckPage() {
  return CKreatorPage::CheckPage() == kStayOnPage ? kStayOnPage : static_cast<LONG>(kDialogWizPage5);
}

LONG CVariantsPage::ClearErrors() {
  CKreatorPage::ClearErrors();
  return back_;
}

CWizPage4a::CWizPage4a(CWizardModel& model) : CVariantsPage(model, kDialogWizPage4a, kDialogWizPage4_1) {}

ui::DialogTemplate CWizPage4a::Template() const {
  return PageTemplate(
      L"Tworzenie definicji sprawozdań",
      ui::Column({DefinitionBoxes(L"Wygeneruj", kControlDefDeklaracja, L"d&eklaracji PIT-5 / CIT-2"),
                  Variants(), ui::Stretch()}));
}

void CWizPage4a::Load(CFlgDataExchange& dx) {
  for (const UINT id : kDefinicje) SetChecked(id, true);
  CVariantsPage::Load(dx);
}

void CWizPage4a::Save(CFlgDataExchange& dx) {
  CVariantsPage::Save(dx);
  SaveDefinitions();
}

CWizPage4d::CWizPage4d(CWizardModel& model) : CVariantsPage(model, kDialogWizPage4d, kDialogWizPage4) {}

ui::DialogTemplate CWizPage4d::Template() const {
  return PageTemplate(L"Wybierz domyślne warianty sprawozdań", ui::Column({Variants(), ui::Stretch()}));
}

CWizPage4b::CWizPage4b(CWizardModel& model) : CVariantsPage(model, kDialogWizPage4b, kDialogWizPage4) {}

ui::DialogTemplate CWizPage4b::Template() const {
  return PageTemplate(
      L"Sprawozdania finansowe i deklaracje",
      ui::Column({DefinitionBoxes(L"Przenieś", kControlDefDeklaracjaPrzenies, L"d&eklaracji PIT5 / CIT-2"),
                  Variants(), ui::Stretch()}));
}

CWizPage4c::CWizPage4c(CWizardModel& model) : CVariantsPage(model, kDialogWizPage4c, kDialogWizPage4) {
  OnControl(kControlZrodloPodmiot, ui::Event::kChanged, [this] { OnCompanyChosen(); });
  OnControl(kControlZrodloRok, ui::Event::kChanged, [this] { OnYearChosen(); });
  OnControl(kControlPrzeniesKartotekowe, ui::Event::kChanged,
            [this] { Enable(kControlPrzeniesRozrachunkowe, IsChecked(kControlPrzeniesKartotekowe)); });
}

ui::DialogTemplate CWizPage4c::Template() const {
  return PageTemplate(
      L"Sprecyzuj przeniesienie danych",
      ui::Column(
          {ui::Form({ui::Field(L"Pod&miot:", ui::Combo(kControlZrodloPodmiot)),
                     ui::Custom<CProgressCtrl>(kControlZrodloPostep).Hidden(),
                     ui::Field(L"Rok obro&towy:", ui::Combo(kControlZrodloRok))}),
           ui::Check(kControlPrzeniesKartotekowe, L"Przenieś lub wygeneruj &konta kartotekowe"),
           ui::Row({ui::Check(kControlPrzeniesRozrachunkowe, L"Przenieś lub wygeneruj k&onta rozrachunkowe")})
               .Margins(20, 0),
           DefinitionBoxes(L"Przenieś", kControlDefDeklaracja, L"d&eklaracji PIT-5 / CIT-2"), Variants(),
           ui::Stretch()}));
}

bool CWizPage4c::OnPageCreated() {
  Enable(kControlZrodloPodmiot, false);
  Enable(kControlZrodloRok, false);
  // Once the page is seen, since looking through the databases takes a while.
  Post([this] { Scan(); });
  return CVariantsPage::OnPageCreated();
}

void CWizPage4c::Load(CFlgDataExchange& dx) {
  SetChecked(kControlPrzeniesKartotekowe, model().PrzeniesKKart());
  SetChecked(kControlPrzeniesRozrachunkowe, model().PrzeniesKRozr());
  CVariantsPage::Load(dx);
}

void CWizPage4c::Scan() {
  _Connection* connection = model().Connection();
  auto& postep = Get<CProgressCtrl>(kControlZrodloPostep);
  postep.ShowWindow(true);
  const Variant catalog = connection->GetProperty(kCatalog);
  const base::ScopeExit restore([&] {
    com::Ignore(com::Guarded([&] { connection->PutProperty(kCatalog, catalog); }));
    postep.ShowWindow(false);
    Enable(kControlZrodloPodmiot, true);
    Enable(kControlZrodloRok, true);
  });
  com::Ignore(com::Guarded([&] { podmioty_ = ListCompanies(); }));
  // In the order of a dictionary, as the user looks a company up.
  std::ranges::stable_sort(
      podmioty_, [](const Podmiot& a, const Podmiot& b) { return base::Collate(a.nazwa, b.nazwa) < 0; });
  auto& lista = Get<CItemList>(kControlZrodloPodmiot);
  lista.ResetContent();
  for (std::size_t i = 0; i < podmioty_.size(); ++i) {
    lista.AddItem({podmioty_[i].nazwa, static_cast<LONG>(i)});
  }
  lista.SetCurSel(podmioty_.empty() ? CItemList::kNone : 0);
  OnCompanyChosen();
}

std::vector<CWizPage4c::Podmiot> CWizPage4c::ListCompanies() {
  _Connection* connection = model().Connection();
  const CString current = connection->GetProperty(kCatalog).ToText();
  const _CommandPtr ask = ado::NewCommand(connection, SqlText(kWersja, L"wer"));
  const _ParameterPtr version = ask->AppendParameter(L"Output", adVarChar, adParamOutput, 30);
  ask->ExecuteNoRecords();
  const CString prefix = version->GetValue().TextOr(L"").substr(0, kZnakiWersji);
  if (prefix.empty()) return {};
  const _RecordsetPtr bazy = Select(connection, kBazy, SqlOkStringW(current));
  auto& postep = Get<CProgressCtrl>(kControlZrodloPostep);
  postep.SetRange(0, bazy->GetRecordCount());
  postep.SetStep(1);
  std::vector<Podmiot> found;
  for (; !bazy->IsEOF(); bazy->MoveNext()) {
    postep.StepIt();
    const CString baza = bazy->GetValue(L"name").ToText();
    // A database that cannot answer is skipped, and the others still offered.
    com::Ignore(com::Guarded([&] {
      Execute(connection, L"use %ls", SqlName(baza));
      const _RecordsetPtr nazwa = Select(connection, kCzyPodmiot, L"drvpdm", L"true", L"wer",
                                         static_cast<int>(kZnakiWersji), SqlOkStringW(prefix), L"nazwa");
      if (!nazwa->IsOpen() || nazwa->IsEOF()) return;
      const CString tekst = nazwa->GetValue(L"nazwa").TextOr(L"");
      found.push_back({tekst.empty() ? baza : tekst, baza});
    }));
  }
  return found;
}

CString CWizPage4c::ChosenDatabase() const {
  const auto index = Get<CItemList>(kControlZrodloPodmiot).GetSelectedData();
  return index && *index >= 0 && *index < std::ssize(podmioty_) ? podmioty_[*index].baza : CString();
}

void CWizPage4c::OnCompanyChosen() {
  auto& lata = Get<CItemList>(kControlZrodloRok);
  lata.ResetContent();
  const CString baza = ChosenDatabase();
  if (baza.empty()) return;
  com::Ignore(com::Guarded([&] {
    const _RecordsetPtr rows = Select(model().Connection(), kLata, SqlName(baza));
    for (; !rows->IsEOF(); rows->MoveNext()) {
      lata.AddItem({rows->GetValue(L"robr_Symbol").TextOr(L"") + L" (od " +
                        DateOf(rows->GetValue(L"robr_DataOd")) + L" do " +
                        DateOf(rows->GetValue(L"robr_DataDo")) + L")",
                    rows->GetValue(L"robr_Id").ToLong()});
    }
    lata.SetCurSel(0);
    OnYearChosen();
  }));
}

void CWizPage4c::OnYearChosen() {
  const CString baza = ChosenDatabase();
  const auto rok = Get<CItemList>(kControlZrodloRok).GetSelectedData();
  if (baza.empty() || !rok) return;
  com::Ignore(com::Guarded([&] {
    const _CommandPtr ask = ado::NewCommand(model().Connection(), SqlText(kWarianty, SqlName(baza), *rok));
    const _ParameterPtr rzis = ask->AppendParameter(L"wrzs", adInteger, adParamOutput);
    const _ParameterPtr przeplywy = ask->AppendParameter(L"wpp", adInteger, adParamOutput);
    ask->ExecuteNoRecords();
    SelectVariants(rzis->GetValue(), przeplywy->GetValue());
  }));
}

void CWizPage4c::Save(CFlgDataExchange& dx) {
  CVariantsPage::Save(dx);
  model().PrzeniesKKart() = IsChecked(kControlPrzeniesKartotekowe);
  model().PrzeniesKRozr() = IsChecked(kControlPrzeniesRozrachunkowe);
  SaveDefinitions();
  const CString baza = ChosenDatabase();
  if (baza.empty()) {
    dx.AddError(kControlZrodloPodmiot, L"Należy wybrać jakiś podmiot");
  } else {
    model().BazaZrodlowa() = baza;
  }
  if (DV_Required(dx, kControlZrodloRok)) {
    model().IdRokuZrodlowego() =
        Get<CItemList>(kControlZrodloRok).GetSelectedData().value_or(CWizardModel::kBrakRoku);
  }
}
