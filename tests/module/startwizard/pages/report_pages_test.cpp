#include "module/startwizard/pages/report_pages.h"

#include "database/company.h"
#include "module/api/fiscal_year_variants.h"
#include "module/resources/start_wizard_pages.h"
#include "tests/module/startwizard/pages/test_wizard.h"
#include "tests/support/common/checks.h"

namespace {

using test::BlankPage;
using test::TestSheet;
using testing::ElementsAre;

class ReportPagesTest : public test::WizardPagesTest {
 protected:
  _ConnectionPtr AddCompany(TextView name) {
    return ado::Connect(database::OpenCompany(company_.location(), name)->Connect(name));
  }
  LONG Wariant(TextView column) { return model_.RokObrotowy()->GetValue(column).ToLong(); }

  BlankPage page4_{kDialogWizPage4};
  BlankPage page4_1_{kDialogWizPage4_1};
  BlankPage page5_{kDialogWizPage5};
};

TEST_F(ReportPagesTest, TheDefinitionsToGenerateAreAllCheckedAndTheVariantsGoIntoTheYear) {
  CWizPage4a page(model_);
  TestSheet sheet(user_, {&page4_, &page4_1_, &page, &page5_});
  sheet.Next();
  sheet.Next();
  ASSERT_EQ(sheet.Shown(), kDialogWizPage4a);
  test::Window w = sheet.Page();
  EXPECT_TRUE(w.IsChecked(kControlDefDeklaracja));
  // A new year offers the variants that it has.
  EXPECT_EQ(w.Text(kControlWariantRzis), L"porównawczy");
  EXPECT_EQ(w.Text(kControlWariantPrzeplywy), L"pośredni");
  w.Click(kControlDefBilans);
  w.Select(kControlWariantRzis, L"kalkulacyjny");
  w.Select(kControlWariantPrzeplywy, L"bezpośredni");
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage5);
  EXPECT_EQ(model_.Sprawozdania(), 0xE);
  EXPECT_EQ(Wariant(L"robr_WariantRZS"), kWariantRzsKalkulacyjny);
  EXPECT_EQ(Wariant(L"robr_WariantPP"), kWariantPpBezposredni);
  sheet.Back();
  sheet.Back();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4_1);
}

class ChartSourcePageTest : public ReportPagesTest {
 protected:
  ChartSourcePageTest() {
    AddCompany(kOffice)->ExecuteNoRecords(
        L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo, robr_WariantRZS, "
        L"robr_WariantPP) VALUES (4, '2026', '20260101', '20261231', 31, 41), (5, '2027', '20270101', "
        L"'20271231', 32, 42) EXEC sp_updateextendedproperty 'nazwa', N'Biuro Rachunkowe Saldo'");
    AddCompany(L"bez roku");
    AddCompany(L"starsza")
        ->ExecuteNoRecords(
            L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo) "
            L"VALUES (1, '2025', '20250101', '20251231') EXEC sp_updateextendedproperty 'wer', '0000.9'");
  }

  // A name whose brackets and apostrophe must be doubled to stay a name.
  static constexpr TextView kOffice = L"Biuro ]O'Neill[";

  CWizPage4c page_{model_};
};

TEST_F(ChartSourcePageTest, OffersTheCompaniesOfTheDataDirectoryWithTheirYearsAndVariants) {
  const CString catalog = connection_->GetProperty(L"Current Catalog").ToText();
  TestSheet sheet(user_, {&page4_, &page_, &page5_});
  sheet.Next();
  test::ProcessEvents();
  test::Window w = sheet.Page();
  EXPECT_THAT(w.Items(kControlZrodloPodmiot), ElementsAre(L"Biuro Rachunkowe Saldo"));
  EXPECT_EQ(connection_->GetProperty(L"Current Catalog").ToText(), catalog);
  EXPECT_TRUE(w.IsEditable(kControlZrodloPodmiot));
  EXPECT_THAT(w.Items(kControlZrodloRok),
              ElementsAre(L"2026 (od 01.01.2026 do 31.12.2026)", L"2027 (od 01.01.2027 do 31.12.2027)"));
  EXPECT_EQ(w.Text(kControlWariantRzis), L"kalkulacyjny");
  w.Select(kControlZrodloRok, L"2027 (od 01.01.2027 do 31.12.2027)");
  EXPECT_EQ(w.Text(kControlWariantRzis), L"porównawczy");
  EXPECT_EQ(w.Text(kControlWariantPrzeplywy), L"pośredni");

  w.Click(kControlPrzeniesKartotekowe);
  EXPECT_FALSE(w.IsEditable(kControlPrzeniesRozrachunkowe));
  w.Click(kControlDefRzis);
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage5);
  EXPECT_EQ(model_.BazaZrodlowa(), kOffice);
  EXPECT_EQ(model_.IdRokuZrodlowego(), 5);
  EXPECT_FALSE(model_.PrzeniesKKart());
  EXPECT_TRUE(model_.PrzeniesKRozr());
  EXPECT_EQ(model_.Sprawozdania(), 0x2);
  EXPECT_EQ(Wariant(L"robr_WariantPP"), kWariantPpPosredni);
}

// The page's own look through the data directory, on a connection of its own while the host's connection
// holds a write transaction open, as the set-up's does: only the companies of this program's version that
// have a year and are marked complete are offered, under the name among their properties or else their
// database's.
TEST_F(ChartSourcePageTest, ASecondConnectionFindsOnlyTheCompaniesToCopyWhileTheFirstOneWrites) {
  AddCompany(L"bez nazwy")
      ->ExecuteNoRecords(
          L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo) "
          L"VALUES (1, '2025', '20250101', '20251231') UPDATE sysproperties SET value = '' WHERE name = "
          L"'nazwa'");
  for (const auto& [name, change] :
       {std::pair{L"bez właściwości", L"DELETE FROM sysproperties WHERE name = 'nazwa'"},
        std::pair{L"niegotowa", L"EXEC sp_updateextendedproperty 'drvpdm', 'false'"}}) {
    AddCompany(name)->ExecuteNoRecords(
        CString(L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo) VALUES (1, "
                L"'2025', '20250101', '20251231') ") +
        change);
  }
  company_.server()->CreateDatabase(L"obca");
  ado::Connect(company_.server()->Connect(L"obca"))
      ->ExecuteNoRecords(L"CREATE TABLE pd_RokObrotowy (robr_Id int) INSERT INTO pd_RokObrotowy VALUES (1)");

  connection_->BeginTrans();
  Sql(L"UPDATE pd__Podmiot SET pd_Nazwa = 'Nowa' INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, "
      L"robr_DataOd, robr_DataDo) VALUES (1, '2027', '20270101', '20271231')");
  _ConnectionPtr second;
  com::Check(factory()->GetNewConnection(&second));
  second->PutCommandTimeout(1);
  test::TestWizardModel model(instance(), factory(), second);
  CWizPage4c page(model);
  TestSheet sheet(user_, {&page4_, &page, &page5_});
  sheet.Next();
  test::ProcessEvents();
  test::Window w = sheet.Page();
  EXPECT_THAT(w.Items(kControlZrodloPodmiot), ElementsAre(L"bez nazwy", L"Biuro Rachunkowe Saldo"));
  EXPECT_EQ(second->GetDefaultDatabase(), test::TestCompany::kName);
  w.Select(kControlZrodloPodmiot, L"Biuro Rachunkowe Saldo");
  w.Select(kControlZrodloRok, L"2027 (od 01.01.2027 do 31.12.2027)");
  EXPECT_EQ(w.Text(kControlWariantRzis), L"porównawczy");

  connection_->CommitTrans();
  EXPECT_EQ(Rows(L"SELECT pd_Nazwa FROM pd__Podmiot"), "Nowa");
}

TEST_F(ChartSourcePageTest, TheCompaniesAreOfferedInTheOrderOfADictionary) {
  for (const TextView name : {L"Zeta", L"alfa", L"Łąka sp. j."}) {
    AddCompany(name)->ExecuteNoRecords(
        L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo) VALUES (1, '2026', "
        L"'20260101', '20261231') UPDATE sysproperties SET value = DB_NAME() WHERE name = 'nazwa'");
  }
  TestSheet sheet(user_, {&page4_, &page_, &page5_});
  sheet.Next();
  test::ProcessEvents();
  EXPECT_THAT(sheet.Page().Items(kControlZrodloPodmiot),
              ElementsAre(L"alfa", L"Biuro Rachunkowe Saldo", L"Łąka sp. j.", L"Zeta"));
}

TEST_F(ChartSourcePageTest, WithoutACompanyToCopyFromTheUserIsToldToChooseOne) {
  Sql(L"EXEC sp_updateextendedproperty 'wer', ''");
  TestSheet sheet(user_, {&page4_, &page_, &page5_});
  sheet.Next();
  test::ProcessEvents();
  EXPECT_THAT(sheet.Page().Items(kControlZrodloPodmiot), testing::IsEmpty());
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4c);
  EXPECT_EQ(sheet.Page().ErrorAt(kControlZrodloPodmiot), L"Należy wybrać jakiś podmiot");
  EXPECT_NE(sheet.Page().ErrorAt(kControlZrodloRok), L"");
  sheet.Back();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4);
}

}  // namespace
