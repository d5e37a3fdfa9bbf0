// The set-up of a company by "Wykonaj": its stages, their lines, and that a failure leaves nothing behind.

#include <unistd.h>
#include <QScrollArea>
#include <QScrollBar>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "database/company.h"
#include "module/api/accounts/account_groups.h"
#include "module/api/class_ids.h"
#include "module/api/startwizard/components.h"
#include "module/resources/start_wizard.h"
#include "module/startwizard/wizard_dlg.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/service.h"
#include "platform/tessaran/sql.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/dying_placement.h"
#include "tests/support/module/set_up_traces.h"
#include "tests/support/module/test_module.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

using Texts = std::vector<CString>;
using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;

constexpr TextView kPodmiot = L"Aktualizowanie danych podmiotu...";
constexpr TextView kRachunek = L"Aktualizowanie rachunku bankowego podmiotu...";
constexpr TextView kRok = L"Tworzenie roku obrotowego...";
constexpr TextView kPlan = L"Generowanie planu kont...";
constexpr TextView kUmiejscawianie = L"Umiejscawianie kont...";
constexpr TextView kSyntetyczne = L"Tworzenie wykazu kont syntetycznych...";
constexpr TextView kDziennik = L"Aktualizowanie parametrów dziennika...";
constexpr TextView kAnalityki = L"Aktualizowanie parametrów analityk kontrahentów...";
constexpr TextView kKalvero = L"Aktualizowanie parametrów Kalveroa...";
constexpr TextView kDekretacja = L"Aktualizowanie parametrów dekretacji...";
constexpr TextView kPersonel = L"Aktualizowanie danych personelu...";
constexpr TextView kKomunikacja = L"Aktualizowanie parametrów komunikacji...";
constexpr TextView kUprawnienia = L"Aktualizowanie nazw i widoczności uprawnień...";
constexpr TextView kKarty = L"Konfiguracja kart płatniczych...";
constexpr TextView kNumeracja = L"Aktualizowanie parametrów numeracji...";
constexpr TextView kNiepoprawnie = L"Proces zakończony niepoprawnie!";

class WizardApplyTest : public ModuleTest {
 protected:
  WizardApplyTest() {
    Prepare();
    NewSheet();
  }

  // A limited company whose main bank account has its name.
  void Prepare() {
    Sql(L"UPDATE pd__Podmiot SET pd_FormaPrawna = 5");
    Sql(L"UPDATE rb__RachBankowy SET rb_Nazwa = 'Rachunek podstawowy'");
  }

  // Logs the main user in to another company, made as a new one is, beside the first.
  void StartOnANewCompany(TextView name) {
    sheet_.reset();
    host_.emplace(database::OpenCompany(company_.location(), name),
                  app::HostOptions{.company = CString(name), .user = CString(kMainUser)}, presenter_);
    connection_ = ActiveConnection(factory());
    Prepare();
  }

  // A sheet whose pages have named a limited company that keeps its books and takes the whole template chart.
  void NewSheet() {
    sheet_.emplace(instance());
    ASSERT_EQ(sheet_->GetPodmiot(), S_OK);
    ASSERT_EQ(sheet_->GetSzef(), S_OK);
    ASSERT_EQ(sheet_->GetObiektKom(), S_OK);
    sheet_->m_rsAdres->PutValue(L"adr_NazwaPelna", Variant(L"Nowa sp. z o.o."));
    sheet_->m_nFormaKsiegowosci = 3;
    sheet_->m_nZespolyKont = kAllAccountGroups;
  }

  // Goes from the first page to the summary, whose "Wykonaj" it presses once, keeps what the summary shows,
  // and ends the wizard. The members stand for what the pages between would have chosen.
  HRESULT Execute() {
    HRESULT result = E_UNEXPECTED;
    user_.ExpectDialog([&](Window& w) {
      if (!sheet_->ShowPage(sheet_->podsumowanie())) return ADD_FAILURE() << "The first page cannot be left";
      const auto started = std::chrono::steady_clock::now();
      if (on_execute_) on_execute_();
      w.Click(kIdWizardFinish);
      run_time_ = std::chrono::steady_clock::now() - started;
      for (const CString& m : user_.TakeMessageTexts()) ADD_FAILURE() << base::ToUtf8(m);
      lines_ = sheet_->podsumowanie().Linie();
      status_ = w.Text(kControlPodsumowanieStatus);
      ProcessEvents();
      const QScrollBar& bar =
          *static_cast<QScrollArea*>(sheet_->podsumowanie().lista().widget())->verticalScrollBar();
      end_in_view_ = bar.maximum() > 0 && bar.value() == bar.maximum();
      result = sheet_->IsDone() ? S_OK : E_FAIL;
      if (sheet_->IsDone()) return w.Click(kIdWizardFinish);
      user_.AnswerNextMessage(IDYES);
      w.Click(IDCANCEL);
      user_.TakeMessages();
    });
    // The checks before the wizard have tests of their own.
    EXPECT_EQ(sheet_->CFlgWizardDlg::Run(), result);
    return result;
  }

  // The stage lines after the summary of the choices.
  Texts RunLines() const {
    const auto first = std::ranges::find(lines_, CString(kPodmiot));
    return {first, lines_.end()};
  }

  LONG CurrentYear() {
    LONG year = 0;
    EXPECT_EQ(com::Demand<IKalvero>(instance())->get_IdRokuObrotowego(&year), S_OK);
    return year;
  }

  // Nothing of a set-up: no year, no chart, no form, no card, no lock and no open transaction.
  void ExpectNothingSetUp() {
    for (const auto& [query, rows] : kWhatASetUpWrites) EXPECT_EQ(Rows(query), rows) << base::ToUtf8(query);
    EXPECT_FALSE(connection_->InTransaction());
    EXPECT_EQ(CurrentYear(), kNoId);
  }

  // A component of no interface that the run asks for.
  class Nothing final : public com::Implements<IFlgWizard> {
   public:
    HRESULT Run() override { return E_UNEXPECTED; }
  };

  User user_;
  std::optional<CWizardDlg> sheet_;
  Texts lines_;
  CString status_;
  // The list, longer than it is high, shows its last line.
  bool end_in_view_ = false;
  // Called as "Wykonaj" is pressed; and how long the run took then.
  std::function<void()> on_execute_;
  std::chrono::steady_clock::duration run_time_{};
};

// However long the summary, the line that tells how the run ended is seen when it ends.
TEST_F(WizardApplyTest, TheRunEndsWithItsLastLineInView) {
  sheet_->m_spObiektKom = nullptr;
  ASSERT_EQ(Execute(), E_FAIL);
  EXPECT_EQ(lines_.back(), com::ErrorText(kErrObjectNotFound));
  EXPECT_TRUE(end_in_view_);
  NewSheet();
  ASSERT_EQ(Execute(), S_OK);
  EXPECT_EQ(lines_.back(), L"Proces zakończony poprawnie");
  EXPECT_TRUE(end_in_view_);
}

TEST_F(WizardApplyTest, SetsTheCompanyUpInStagesAndSaysSo) {
  sheet_->m_bKartyPlatnicze = true;
  sheet_->m_strCentrum = L"Centrum Kart";
  ASSERT_EQ(Execute(), S_OK) << base::ToUtf8(base::Join(lines_, L"\n"));
  const TextView stages[] = {kPodmiot,        kRachunek,    kRok,       kPlan,
                             kUmiejscawianie, kSyntetyczne, kDziennik,  kAnalityki,
                             kKalvero,        kDekretacja,  kPersonel,  kKomunikacja,
                             kUprawnienia,    kKarty,       kNumeracja, L"Proces zakończony poprawnie"};
  EXPECT_THAT(RunLines(), ElementsAreArray(std::vector<CString>(std::begin(stages), std::end(stages))));
  EXPECT_EQ(status_, L"Proces zakończony poprawnie.");
  EXPECT_EQ(sheet_->podsumowanie().postep().GetPos(), 11);

  const std::string year = Rows(L"SELECT robr_Id FROM pd_RokObrotowy");
  EXPECT_EQ(std::to_string(CurrentYear()), year);
  EXPECT_NE(Rows(L"SELECT COUNT(*) FROM pk_Borvalin"), "0");
  // The report definitions that the pages chose, with the new chart's accounts placed in them.
  EXPECT_EQ(Rows(L"SELECT sprd_IdRoku, sprd_Rodzaj FROM spr_Definicja ORDER BY sprd_Rodzaj"),
            year + "|1; " + year + "|2; " + year + "|4; " + year + "|8");
  EXPECT_NE(Rows(L"SELECT COUNT(*) FROM spr_PozycjaKonto"), "0");
  EXPECT_EQ(Rows(L"SELECT pd_Nazwa, pd_TypKsiegowosci FROM pd__Podmiot"), "Nowa sp. z o.o.|3");
  EXPECT_EQ(Rows(kCompanyNameProperty), "Nowa sp. z o.o.");
  EXPECT_EQ(Rows(L"SELECT kh_Symbol, kh_CentrumAut FROM kh__Kontrahent"), "Centrum Kart|1");
  EXPECT_EQ(Rows(L"SELECT fp_Nazwa, fp_Typ, fp_Termin FROM sl_FormaPlatnosci WHERE fp_CentId IS NOT NULL"),
            "Karta płatnicza|1|7");
  EXPECT_EQ(Rows(L"SELECT f.fp_Nazwa FROM fin_Parametr JOIN sl_FormaPlatnosci f ON f.fp_Id = fin_KartaId"),
            "Karta płatnicza");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM drv_blokada"), "0");
  EXPECT_FALSE(connection_->InTransaction());
}

TEST_F(WizardApplyTest, AFailureAtAnyStageLeavesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(CWizardDlg&)> spoil;
    TextView last_stage;
  };
  const Case cases[] = {
      {"company", [](CWizardDlg& s) { s.m_rsAdres->PutValue(L"adr_NazwaPelna", Variant(L"")); }, kPodmiot},
      {"bank account", [this](CWizardDlg&) { Sql(L"UPDATE rb__RachBankowy SET rb_Podstawowy = 0"); },
       kRachunek},
      {"year",
       [](CWizardDlg& s) {
         ASSERT_EQ(s.GetRokObrotowy(), S_OK);
         s.m_rsRokObrotowy->PutValue(L"robr_Symbol", Variant(L""));
       },
       kRok},
      {"source company",
       [](CWizardDlg& s) {
         s.m_nZrodloPlanuKont = 1;
         s.m_strBazaZrodlowa = L"nie ma]takiej";
       },
       kRok},
      {"report definitions", [](CWizardDlg& s) { s.m_nSprawozdania = 0x10; }, kUmiejscawianie},
      {"main user", [](CWizardDlg& s) { s.m_spSzef = nullptr; }, kPersonel},
      {"communication", [](CWizardDlg& s) { s.m_spObiektKom = nullptr; }, kKomunikacja},
      {"cards",
       [](CWizardDlg& s) {
         s.m_bKartyPlatnicze = true;
         s.m_strCentrum = L"";
       },
       kKarty},
      {"numbering", [](CWizardDlg& s) { s.m_strNumeracja = L"UPDATE nie_ma_takiej SET x = 1"; }, kNumeracja},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewSheet();
    c.spoil(*sheet_);
    EXPECT_EQ(Execute(), E_FAIL);
    const Texts lines = RunLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], kNiepoprawnie);
    EXPECT_THAT(status_, HasSubstr(std::wstring(kNiepoprawnie)));
    EXPECT_NE(status_, CString(kNiepoprawnie) + L" ") << "the reason is missing";
    EXPECT_THAT(lines, Contains(CString(c.last_stage)));
    EXPECT_EQ(sheet_->podsumowanie().postep().GetPos(), 0);
    sheet_.reset();
    ExpectNothingSetUp();
    Sql(L"UPDATE rb__RachBankowy SET rb_Podstawowy = 1 WHERE rb_Id = 1");
  }
}

// A value that the pages would have refused, should it reach the set-up, is named by its page and field.
TEST_F(WizardApplyTest, AFailureNamesThePageAndTheFieldThatTheValueCameFrom) {
  struct Case {
    std::function<void(CWizardDlg&)> spoil;
    TextView named;
  };
  const Case cases[] = {
      {[](CWizardDlg& s) { s.m_rsAdres->PutValue(L"adr_NazwaPelna", Variant(L" ")); },
       L"Strona „Podmiot (Adres)”, pole „Nazwa pełna”: Należy podać pełną nazwę podmiotu."},
      {[](CWizardDlg& s) {
         ASSERT_EQ(s.GetRokObrotowy(), S_OK);
         s.m_rsRokObrotowy->PutValue(L"robr_Symbol", Variant(L""));
       },
       L"Strona „Rok obrotowy”, pole „Symbol roku”: Należy podać symbol roku obrotowego."},
      {[](CWizardDlg& s) {
         ASSERT_EQ(s.GetParamRozrachunkow(), S_OK);
         s.m_rsParamRozrachunkow->PutValue(L"dkrp_DomyslnyTermPlat", Variant(LONG{-1}));
       },
       L"Strona „Parametry”, pole „Domyślny termin płatności (dni)”: Termin płatności nie może być ujemny."},
      {[](CWizardDlg& s) { s.m_rsSzef->PutValue(L"uz_Identyfikator", Variant(L"")); },
       L"Strona „Szef”, pole „Identyfikator”: Należy podać identyfikator Szefa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::ToUtf8(CString(c.named)));
    NewSheet();
    c.spoil(*sheet_);
    EXPECT_EQ(Execute(), E_FAIL);
    EXPECT_THAT(status_, HasSubstr(std::wstring(c.named)));
    EXPECT_THAT(lines_.back(), HasSubstr(std::wstring(c.named)));
    sheet_.reset();
    ExpectNothingSetUp();
  }
}

TEST_F(WizardApplyTest, WithoutAFormOrWithAFailedSyntheticListTheRunEndsRolledBackAndSilent) {
  sheet_->m_nFormaKsiegowosci = 0;
  EXPECT_EQ(Execute(), E_FAIL);
  EXPECT_EQ(RunLines(), Texts{CString(kPodmiot)});
  EXPECT_EQ(status_, L"");
  sheet_.reset();
  ExpectNothingSetUp();
}

// Whatever the source of the chart, even none, the generator and the placement are made before the chart is
// begun: a company that lacks either is not set up. One that is there without its interface matters only when
// it is called.
TEST_F(WizardApplyTest, TheChartsComponentsAreNeededWhateverItsSource) {
  struct Case {
    LONG source;
    const char* missing;
    bool registered_without_its_interface;
    HRESULT result;
  };
  // The last case sets the company up.
  const Case cases[] = {
      {2, "placement", false, E_FAIL}, {2, "generator", false, E_FAIL}, {0, "placement", false, E_FAIL},
      {1, "generator", false, E_FAIL}, {0, "placement", true, E_FAIL},  {2, "placement", true, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.source << ", " << c.missing
                                    << (c.registered_without_its_interface ? " without its interface" : ""));
    NewSheet();
    sheet_->m_nZrodloPlanuKont = c.source;
    sheet_->m_strBazaZrodlowa = L"demo";
    const CLSID missing =
        c.missing == std::string_view("placement") ? CLSID_UmiejscowienieKont : CLSID_CoBorvalin;
    {
      const com::ClassRegistration hidden(missing, L"", [&]() -> com::Ptr<IUnknown> {
        if (c.registered_without_its_interface) return com::Make<Nothing>();
        throw _com_error(REGDB_E_CLASSNOTREG);
      });
      EXPECT_EQ(Execute(), c.result) << base::ToUtf8(base::Join(lines_, L"\n"));
    }
    sheet_.reset();
    if (c.result == S_OK) {
      EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pd_RokObrotowy"), "1");
      EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pk_Borvalin"), "0");
      continue;
    }
    EXPECT_THAT(status_, HasSubstr(std::wstring(kNiepoprawnie)));
    if (!c.registered_without_its_interface) EXPECT_THAT(RunLines(), testing::Not(Contains(CString(kPlan))));
    ExpectNothingSetUp();
  }
}

// Refuses to place the accounts, once the company, its year and its chart are written.
class RefusingPlacement final : public com::Implements<IUmiejscowienieKont> {
 public:
  HRESULT Umiejscow(IUnknown*, LONG, LONG) override { return E_FAIL; }
  HRESULT UmiejscowNaPodstawie(IUnknown*, _Connection*, LONG, LONG, LONG) override { return E_FAIL; }
};

// A first run that fails at some stage, and what the user mends before he presses "Wykonaj" again.
struct Retry {
  const char* name;
  void (*spoil)(CWizardDlg&, std::optional<com::ClassRegistration>& placement);
  void (*mend)(CWizardDlg&);
};

const Retry kRetries[] = {
    {"after the company",
     [](CWizardDlg& s, std::optional<com::ClassRegistration>&) {
       ASSERT_EQ(s.GetRokObrotowy(), S_OK);
       s.m_rsRokObrotowy->PutValue(L"robr_Symbol", Variant(L""));
     },
     [](CWizardDlg& s) { s.m_rsRokObrotowy->PutValue(L"robr_Symbol", Variant(L"2027")); }},
    {"after the year",
     [](CWizardDlg&, std::optional<com::ClassRegistration>& placement) {
       placement.emplace(CLSID_UmiejscowienieKont, L"", [] { return com::Make<RefusingPlacement>(); });
     },
     [](CWizardDlg&) {}},
    {"at the end",
     [](CWizardDlg& s, std::optional<com::ClassRegistration>&) {
       s.m_strNumeracja = L"UPDATE nie_ma_takiej SET x = 1";
     },
     [](CWizardDlg& s) { s.m_strNumeracja.clear(); }},
};

void PrintTo(const Retry& retry, std::ostream* out) { *out << retry.name; }

class WizardRetryTest : public WizardApplyTest, public testing::WithParamInterface<Retry> {};

TEST_P(WizardRetryTest, ExecutingAgainAfterAFailureSetsTheWholeCompanyUpOnce) {
  // What the pages would have added to the company and changed in its main user.
  const auto company = com::Demand<IFlgDataSet>(sheet_->m_spPodmiot);
  Variant id;
  ASSERT_EQ(company->AddRow(kPartTelefony, sheet_->m_rsAdres->GetValue(L"adr_Id"), &id), S_OK);
  sheet_->Telefony()->PutValue(L"tel_Numer", Variant(L"22 628 00 00"));
  sheet_->Telefony()->PutValue(L"tel_Rodzaj", Variant(LONG{1}));
  ASSERT_EQ(company->AddRow(kPartMetodaVat, Variant::Null(), &id), S_OK);
  for (const auto& [column, value] : {std::pair{L"mv_Rok", 2027}, {L"mv_Kwartal", 1}, {L"mv_Metoda", 1}})
    sheet_->MetodaVat()->PutValue(column, Variant(LONG{value}));
  sheet_->m_rsSzef->PutValue(L"uz_Nazwisko", Variant(L"Kowalski"));
  sheet_->m_bKartyPlatnicze = true;
  sheet_->m_strCentrum = L"Centrum Kart";

  std::optional<com::ClassRegistration> placement;
  GetParam().spoil(*sheet_, placement);
  user_.ExpectDialog([&](Window& w) {
    if (!sheet_->ShowPage(sheet_->podsumowanie())) return ADD_FAILURE() << "The first page cannot be left";
    w.Click(kIdWizardFinish);
    EXPECT_FALSE(sheet_->IsDone());
    EXPECT_THAT(w.Text(kControlPodsumowanieStatus), HasSubstr(std::wstring(kNiepoprawnie)));
    placement.reset();
    GetParam().mend(*sheet_);
    w.Click(kIdWizardFinish);
    for (const CString& m : user_.TakeMessageTexts()) ADD_FAILURE() << base::ToUtf8(m);
    lines_ = sheet_->podsumowanie().Linie();
    EXPECT_EQ(w.Text(kControlPodsumowanieStatus), L"Proces zakończony poprawnie.")
        << base::ToUtf8(base::Join(lines_, L"\n"));
    if (sheet_->IsDone()) return w.Click(kIdWizardFinish);
    user_.AnswerNextMessage(IDYES);
    w.Click(IDCANCEL);
    user_.TakeMessages();
  });
  ASSERT_EQ(sheet_->CFlgWizardDlg::Run(), S_OK);
  sheet_.reset();

  EXPECT_EQ(Rows(L"SELECT pd_Nazwa, pd_TypKsiegowosci FROM pd__Podmiot"), "Nowa sp. z o.o.|3");
  EXPECT_EQ(Rows(L"SELECT tel_Numer, tel_Rodzaj FROM tel__Ewid"), "22 628 00 00|1");
  EXPECT_EQ(Rows(L"SELECT mv_Rok, mv_Kwartal, mv_Metoda FROM vat_MetodaRozl WHERE mv_Id <> 1"), "2027|1|1");
  const std::string year = Rows(L"SELECT robr_Id FROM pd_RokObrotowy");
  EXPECT_EQ(std::to_string(CurrentYear()), year);
  EXPECT_EQ(Rows(L"SELECT ksp_IdRoku FROM pk_Parametry"), year);
  EXPECT_NE(Rows(L"SELECT COUNT(*) FROM pk_Borvalin"), "0");
  EXPECT_EQ(
      Rows(L"SELECT COUNT(*) - COUNT(DISTINCT ko_Nr), MIN(ko_IdRokuObrotowego), MAX(ko_IdRokuObrotowego) "
           L"FROM pk_Borvalin"),
      "0|" + year + "|" + year);
  EXPECT_EQ(Rows(L"SELECT uz_Identyfikator, uz_Nazwisko FROM pd_Uzytkownik"), "Szef|Kowalski");
  EXPECT_EQ(Rows(L"SELECT kh_Symbol FROM kh__Kontrahent"), "Centrum Kart");
  EXPECT_EQ(Rows(L"SELECT f.fp_Nazwa FROM fin_Parametr JOIN sl_FormaPlatnosci f ON f.fp_Id = fin_KartaId "
                 L"WHERE f.fp_Typ = 1"),
            "Karta płatnicza");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM sl_FormaPlatnosci WHERE fp_Typ = 1"), "1");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM drv_blokada"), "0");
  EXPECT_FALSE(connection_->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Stages, WizardRetryTest, testing::ValuesIn(kRetries),
                         [](const testing::TestParamInfo<Retry>& info) {
                           std::string name = info.param.name;
                           std::erase(name, ' ');
                           return name;
                         });

TEST_F(WizardApplyTest, TheTaxBookSavesTheProgramsParametersAndNoOthers) {
  sheet_->m_nFormaKsiegowosci = 4;
  sheet_->m_nZrodloPlanuKont = 2;
  ASSERT_EQ(sheet_->GetParametry(), S_OK);
  sheet_->m_rsParametry->PutValue(L"kvop_BlokadaRozliczRozrWMarloku", Variant(LONG{1}));
  ASSERT_EQ(Execute(), S_OK);
  const TextView stages[] = {kPodmiot,     kRachunek,    kRok,       kPersonel,
                             kKomunikacja, kUprawnienia, kNumeracja, L"Proces zakończony poprawnie"};
  EXPECT_THAT(RunLines(), ElementsAreArray(std::vector<CString>(std::begin(stages), std::end(stages))));
  EXPECT_EQ(Rows(L"SELECT kvop_BlokadaRozliczRozrWMarloku FROM kvo_Parametr"), "1");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pk_Borvalin"), "0");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pd_Uprawnienie WHERE up_Id BETWEEN 5021 AND 5116"), "0");
}

TEST_F(WizardApplyTest, TheCardCentreIsFoundInAnyCase) {
  Sql(L"INSERT INTO kh__Kontrahent (kh_Id, kh_Symbol) VALUES (70, 'CENTRUM')");
  Sql(L"INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Nazwa) VALUES (70, 70, 1, "
      L"'Centrum')");
  sheet_->m_bKartyPlatnicze = true;
  sheet_->m_strCentrum = L"centrum";
  ASSERT_EQ(Execute(), S_OK);
  EXPECT_EQ(Rows(L"SELECT kh_Id, kh_CentrumAut FROM kh__Kontrahent"), "70|1");
}

TEST_F(WizardApplyTest, ACentreNameIsAValueAndNoPattern) {
  Sql(L"INSERT INTO kh__Kontrahent (kh_Id, kh_Symbol) VALUES (70, 'CENTRUM')");
  sheet_->m_bKartyPlatnicze = true;
  sheet_->m_strCentrum = L"Cent%' OR ''='";
  ASSERT_EQ(Execute(), S_OK);
  EXPECT_EQ(Rows(L"SELECT kh_Symbol, kh_CentrumAut FROM kh__Kontrahent ORDER BY kh_Id"),
            "CENTRUM|0; Cent%' OR ''='|1");
}

TEST_F(WizardApplyTest, ClearingACardThatTheParametersHeldIsSaved) {
  Sql(L"UPDATE fin_Parametr SET fin_Karta = 1");
  ASSERT_EQ(sheet_->GetParamFinansowe(), S_OK);
  sheet_->m_rsParamFinansowe->PutValue(L"fin_Karta", Variant(false));
  ASSERT_EQ(Execute(), S_OK);
  EXPECT_EQ(Rows(L"SELECT fin_Karta FROM fin_Parametr"), "0");
}

// The process is killed at moments spread over the whole run, from "Wykonaj" to its commit: each time the
// next start finds the company as the wizard found it, with nothing half made.
TEST_F(WizardApplyTest, KillsAtRandomMomentsOfTheSetUpLeaveNothingHalfMade) {
  constexpr int kKills = 50;
  // As long as a run takes to its last stage, which fails there and rolls back; the second time, as the first
  // made what later runs find made.
  for (int warm = 0; warm < 2; ++warm) {
    NewSheet();
    sheet_->m_strNumeracja = L"UPDATE nie_ma_takiej SET x = 1";
    ASSERT_EQ(Execute(), E_FAIL);
  }
  // Less the bar's run back to 0 in steps of 10 ms from the tenth of its eleven steps.
  const auto run =
      std::chrono::duration_cast<std::chrono::microseconds>(run_time_) - std::chrono::milliseconds(10 * 10);
  ASSERT_GT(run.count(), 0);
  std::mt19937 random(kKills);
  // A little beyond, so that some kills come as the run commits or after it.
  std::uniform_int_distribution<std::int64_t> moment(0, run.count() * 11 / 10);
  int after_commit = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    NewSheet();
    const std::chrono::microseconds delay(moment(random));
    on_execute_ = [delay] {
      std::thread([delay] {
        std::this_thread::sleep_for(delay);
        std::raise(SIGKILL);
      }).detach();
    };
    EXPECT_EXIT(
        {
          com::Ignore(Execute());
          for (;;) pause();
        },
        testing::KilledBySignal(SIGKILL), "");
    on_execute_ = nullptr;
    // As the next start of the program clears the locks of the session that died.
    ::Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");
    sheet_.reset();
    if (Rows(L"SELECT COUNT(*) FROM pd_RokObrotowy") == "0") {
      ExpectNothingSetUp();
      EXPECT_EQ(Rows(L"SELECT pd_Nazwa FROM pd__Podmiot"), "");
    } else {
      // Killed once the run had committed: the whole company is set up, and the next kill is tried on
      // another.
      ++after_commit;
      EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pd_RokObrotowy"), "1");
      EXPECT_EQ(Rows(L"SELECT pd_Nazwa, pd_TypKsiegowosci FROM pd__Podmiot"), "Nowa sp. z o.o.|3");
      EXPECT_EQ(Rows(L"SELECT sprd_Rodzaj FROM spr_Definicja ORDER BY sprd_Rodzaj"), "1; 2; 4; 8");
      EXPECT_NE(Rows(L"SELECT COUNT(*) FROM pk_Borvalin"), "0");
      EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM drv_blokada"), "0");
      StartOnANewCompany(base::Format(L"nowa%d", kill));
    }
    if (HasFailure()) break;
  }
  // However busy the machine, many of the kills come before the commit.
  EXPECT_GE(kKills - after_commit, kKills / 4);
  RecordProperty("kills_after_commit", after_commit);
}

TEST_F(WizardApplyTest, AProcessKilledDuringTheSetUpLeavesNothingHalfMade) {
  {
    const com::ClassRegistration dying(CLSID_UmiejscowienieKont, L"",
                                       [] { return com::Make<DyingPlacement>(); });
    EXPECT_EXIT(com::Ignore(Execute()), testing::KilledBySignal(SIGKILL), "");
  }
  // As the next start of the program clears the locks of the session that died.
  ::Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");
  sheet_.reset();
  ExpectNothingSetUp();
  EXPECT_EQ(Rows(L"SELECT pd_Nazwa FROM pd__Podmiot"), "");
}

}  // namespace
}  // namespace test
