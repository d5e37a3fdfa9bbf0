// What the last page of the first start lists of the choices made on the pages before it.

#include "module/startwizard/wizard_dlg.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "tests/support/module/test_module.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

using Texts = std::vector<CString>;
using testing::Contains;
using testing::Not;

class SummaryPageTest : public ModuleTest {
 protected:
  SummaryPageTest() {
    EXPECT_EQ(sheet_.GetPodmiot(), S_OK);
    EXPECT_EQ(sheet_.GetRokObrotowy(), S_OK);
    sheet_.m_nFormaKsiegowosci = 3;
  }

  // The lines of the summary as the user sees them on entering it.
  Texts Summary() {
    Texts lines;
    user_.ExpectDialog([&](Window& w) {
      if (!sheet_.ShowPage(sheet_.podsumowanie())) return ADD_FAILURE() << "The first page cannot be left";
      lines = sheet_.podsumowanie().Linie();
      user_.AnswerNextMessage(IDYES);
      w.Click(IDCANCEL);
      user_.TakeMessages();
    });
    EXPECT_EQ(sheet_.CFlgWizardDlg::Run(), E_FAIL);
    return lines;
  }

  void Address(TextView column, TextView value) {
    sheet_.m_rsAdres->PutValue(column, Variant(CString(value)));
  }

  User user_;
  CWizardDlg sheet_{instance()};
};

TEST_F(SummaryPageTest, ListsTheCompanysAddressAndTheNewYearsVariantsByTheirNames) {
  Address(L"adr_Ulica", L"Marszałkowska");
  Address(L"adr_NrDomu", L"10");
  Address(L"adr_NrLokalu", L"5");
  Address(L"adr_Kod", L"00-950");
  Address(L"adr_Miejscowosc", L"");
  // The variants are those that a new year has.
  const Texts lines = Summary();
  EXPECT_THAT(lines, Contains(L"Adres: Marszałkowska 10/5"));
  EXPECT_THAT(lines, Contains(L"Miejscowość: 00-950"));
  EXPECT_THAT(lines, Contains(L"Wariant RZS: porównawczy"));
  EXPECT_THAT(lines, Contains(L"Wariant PP: pośredni"));
  EXPECT_THAT(lines, Contains(L"Forma księgowości: księga handlowa"));
  EXPECT_THAT(lines, Contains(L"Plan kont:"));
}

// The main user logs in by his identifier from the next start on: the summary says by which.
TEST_F(SummaryPageTest, EndsWithTheMainUserAndTheLoginThatHeWillHave) {
  ASSERT_EQ(sheet_.GetSzef(), S_OK);
  sheet_.m_rsSzef->PutValue(L"uz_Imie", Variant(L"Anna"));
  sheet_.m_rsSzef->PutValue(L"uz_Nazwisko", Variant(L"Nowak"));
  sheet_.m_rsSzef->PutValue(L"uz_Identyfikator", Variant(L"AN"));
  const Texts lines = Summary();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Texts(lines.end() - 3, lines.end()),
            (Texts{L"Szef:", L"Imię i nazwisko: Anna Nowak", L"Nazwa logowania: AN"}));
}

TEST_F(SummaryPageTest, TheTaxBookHasItsOwnParametersAndNoVariants) {
  sheet_.m_nFormaKsiegowosci = 4;
  Address(L"adr_NrLokalu", L"");
  const Texts lines = Summary();
  EXPECT_THAT(lines, Contains(L"Parametry zestawienia przychodów i kosztów:"));
  EXPECT_THAT(lines, Contains(L"Forma księgowości: uproszczona ewidencja przychodów i kosztów"));
  for (const TextView absent :
       {L"Plan kont:", L"Parametry główne Kalveroa:", L"Parametry dokumentów księgowych:"})
    EXPECT_THAT(lines, Not(Contains(CString(absent))));
  EXPECT_TRUE(std::ranges::none_of(lines, [](const CString& line) { return line.starts_with(L"Wariant"); }));
  EXPECT_TRUE(std::ranges::none_of(lines, [](const CString& line) {
    return line.starts_with(L"Adres:") && line.find(L'/') != CString::npos;
  }));
  // Cards not in use: said, and no centre.
  EXPECT_THAT(lines, Contains(L"Dostępne przy rozliczaniu należności: nie"));
  EXPECT_TRUE(
      std::ranges::none_of(lines, [](const CString& line) { return line.starts_with(L"Obsługiwane"); }));
}

}  // namespace
}  // namespace test
