#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/scripted_balance_test.h"

namespace test {
namespace {

class ScriptDocumentsTest : public ScriptedBalanceTest {
 protected:
  std::string Documents() {
    return Rows(
        L"SELECT nzf_Typ, nzf_NumerPelny, nzf_Wartosc, nzf_Kurs, dko_Konto, dko_Grupa, dko_KwotaWn FROM "
        L"nz__Finanse "
        L"JOIN nz_RozDekret ON nzd_IdRozrachunku = nzf_Id JOIN dkr_Pozycja ON dko_Id = nzd_IdDekretu "
        L"ORDER BY nzf_Id");
  }

  static constexpr TextView kInvoice =
      LR"vb(
Set partner = p.Dodaj("202")
Set docs = partner.FinDokumenty(1)
Set doc = docs.DodajTyp39(39)
doc.NumerPelny = "FV 1/'24"
doc.WartoscWaluta = 120
)vb";
};

TEST_F(ScriptDocumentsTest, ADocumentMakesItsSideAndIsSavedWithTheBalance) {
  EXPECT_EQ(
      Each(kInvoice,
           {
               L"v = partner.KwotaWn & \" \" & docs.Liczba & \" \" & doc.Wartosc & \" \" & doc.Pozostalo",
               L"v = (docs(1) Is doc) And (docs.ElementWgKlucza(\"FV 1/'24\") Is "
               L"docs.ElementWgKlucza(doc.Id))",
               L"v = docs.Istnieje(\"FV 2\") & docs.Istnieje(\"x' OR '1'='1\") & "
               L"partner.FinDokumenty(2).Liczba",
               L"doc.Kurs = 1.5 : v = partner.KwotaWn",
               L"doc.Kurs = 1 : v = partner.KwotaWn",
               L"b.Zapisz",
           }),
      "120 1 120 120; True; FalseFalse0; 180; 120; ");
  EXPECT_EQ(Documents(), "39|FV 1/'24|120.0000|1.0000|202|1|120.0000");
}

TEST_F(ScriptDocumentsTest, ADocumentRefusesWhatItsTypeAndTheYearDoNotAllow) {
  EXPECT_EQ(
      Each(kInvoice,
           {
               L"docs.DodajTyp39 41",
               L"doc.Data = DateSerial(2025, 1, 1)",
               L"doc.Data = DateSerial(2024, 12, 30) + 0.5 : v = doc.Data",
               L"doc.Tytulem = \"za towar\"",
               L"v = doc.IdKasy",
               L"doc.NumerPelny = String(145, \"x\")",
               L"doc.Waluta = \"X' OR 'A'='A\"",
               L"doc.WartoscWaluta = 10.005",
               L"doc.IdKategorii = \"1\"",
               L"doc.IdKategorii = Null : v = IsNull(doc.IdKategorii)",
               L"v = doc.Waluta & \" \" & doc.WartoscWaluta",
           }),
      "E80070057; E80070057; 2024-12-30; E80004001; E80004001; E80070057; E80070057; E80070057; E80070057; "
      "True; PLN 120");
}

TEST_F(ScriptDocumentsTest, AttachingAndDetachingAStoredDocumentMovesItsSide) {
  const LONG stored = AddDocument(39, L"FV 9", Zl(50));
  EXPECT_EQ(
      Each(kInvoice,
           {
               L"Set attached = docs.Dolacz(" + std::to_wstring(stored) + L") : v = attached.NumerPelny",
               L"v = partner.KwotaWn & \" \" & docs.Liczba",
               L"docs.Odlacz " + std::to_wstring(stored) + L" : v = partner.KwotaWn & \" \" & docs.Liczba",
               L"doc.Usun : v = partner.KwotaWn & \" \" & docs.Liczba",
           }),
      "FV 9; 170 2; 120 1; 0 0");
}

// A liability on the debit side lowers it by its value, and so gives that back when it goes.
TEST_F(ScriptDocumentsTest, ADocumentStandingAgainstItsSideLowersItWhileItIsThere) {
  EXPECT_EQ(Each(kInvoice,
                 {
                     L"Set debt = docs.DodajTyp39(40) : debt.WartoscWaluta = 30 : v = partner.KwotaWn",
                     L"debt.Kurs = 2 : v = partner.KwotaWn",
                     L"debt.Usun : v = partner.KwotaWn & \" \" & docs.Liczba",
                 }),
            "90; 60; 120 1");
}

TEST_F(ScriptDocumentsTest, ADocumentWithPaymentsIsNotChanged) {
  const LONG paid = AddDocument(39, L"FV 8", Zl(100), Zl(40));
  EXPECT_EQ(Each(L"Set docs = p.Dodaj(\"202\").FinDokumenty(1)\nSet doc = docs.Dolacz(" +
                     std::to_wstring(paid) + L")",
                 {
                     L"v = doc.MoznaEdytowac & \" \" & doc.Pozostalo",
                     L"doc.NumerPelny = \"FV 8a\"",
                     L"doc.Kurs = 2",
                     L"v = doc.NumerPelny & \" \" & doc.Kurs",
                 }),
            "False 60; E80041151; E80041151; FV 8 1");
}

}  // namespace
}  // namespace test
