#include "app/components/scripts/script_root.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/rights.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/scripted_balance_test.h"

namespace test {
namespace {

using ScriptPositionsTest = ScriptedBalanceTest;

// The script class makes a balance of its own; the plain balance carries no script object.
TEST_F(ScriptPositionsTest, TheScriptClassIsNotAggregatedAndThePlainBalanceHasNoScriptObject) {
  const auto outer = NewBalance();
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_QXABilansOtwarcia, outer.get(), IUnknown::kIid, &object),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(outer->GetQXAObject(), nullptr);
}

TEST_F(ScriptPositionsTest, AScriptEntersPositionsOfTheCurrentYearAndSavesThem) {
  EXPECT_EQ(Run(LR"vb(
Set cash = p.Dodaj("100")
cash.KwotaWn = 400
Set euro = p.Dodaj("140")
euro.KwotaWn = 430
euro.UstawKwoteWnWaluta "EUR", 100
p.Dodaj("201").KwotaMa = 830
WScript.Echo p.Liczba, euro.WalutaWn, euro.KwotaWnWaluta, euro.NazwaKonta, euro.Walutowe
b.Zapisz
)vb"),
            "3 EUR 100 Konto 140 True");
  EXPECT_EQ(Positions(),
            "100|1|400.0000|NULL|PLN|1.0000; 140|1|430.0000|NULL|EUR|4.3000; "
            "201|2|NULL|830.0000|PLN|1.0000");
  EXPECT_EQ(Changes(), "2|1");
}

TEST_F(ScriptPositionsTest, PositionsAreFoundByIndexAndAccountAndAddedOnce) {
  EXPECT_EQ(Each(L"Set cash = p.Dodaj(\"100\")\ncash.KwotaWn = 5\np.Dodaj \"201\"",
                 {
                     L"v = p.Liczba & \" \" & (b.Pozycje Is p)",
                     L"v = (p.Element(1) Is cash) And (p(1) Is p.ElementWgKonta(\"100\"))",
                     L"v = p(2).Konto",
                     L"v = p.Element(0).Konto",
                     L"v = p.Element(3).Konto",
                     L"p.Dodaj \"201\"",
                     L"p.Dodaj \"1'00\"",
                     L"v = p.ElementWgKonta(100).Konto",
                     L"v = p.Istnieje(\"100\") & p.Istnieje(\"201\") & p.Istnieje(\"1'00\")",
                     L"For Each x In p : v = v & x.Konto & \" \" : Next",
                     L"v = p.Liczba",
                 }),
            "2 True; True; 201; E80070057; E80070057; E80041142; E80041119; E80070057; TrueFalseFalse; "
            "100 201 ; 2");
}

TEST_F(ScriptPositionsTest, AmountsAreCheckedAndAZeroSideReadsAsZero) {
  EXPECT_EQ(Each(L"Set cash = p.Dodaj(\"100\")\nSet euro = p.Dodaj(\"140\")\nSet partner = p.Dodaj(\"202\")",
                 {
                     L"cash.KwotaWn = 10.005",
                     L"cash.KwotaWn = -1",
                     L"cash.KwotaWn = 10 : v = cash.KwotaWn & \" \" & cash.WalutaWn",
                     L"cash.KwotaWn = 0 : v = cash.KwotaWn & \" \" & cash.KwotaWnWaluta",
                     L"v = cash.KwotaMa & \" \" & cash.WalutaMa",
                     L"cash.UstawKwoteWnWaluta \"E'R\", 5",
                     L"cash.UstawKwoteWnWaluta \"XYZ\", 5",
                     L"euro.KwotaWn = 86 : euro.UstawKwoteWnWaluta \"USD\", 20",
                     L"euro.UstawKwoteWnWaluta \"\", 20 : v = euro.WalutaWn & \" \" & euro.KwotaWnWaluta",
                     L"partner.KwotaWn = 5",
                     L"v = TypeName(cash.Dostawy)",
                     L"v = TypeName(cash.FinDokumenty(1))",
                 }),
            "E80070057; E80070057; 10 PLN; 0 0; 0 PLN; E80070057; E80070057; E80041425; EUR 20; E80004001; "
            "E80004001; E80004001");
}

TEST_F(ScriptPositionsTest, ARemovedPositionIsRefusedAndItsRowsAreGoneWithTheSave) {
  Enter({L"100 Wn 50", L"201 Ma 50"});
  EXPECT_EQ(
      Each(L"Set cash = p.ElementWgKonta(\"100\")\nSet other = p(2)\ncash.Usun",
           {
               L"v = cash.KwotaWn",
               L"cash.KwotaWn = 7",
               L"cash.Usun",
               L"v = p.Liczba & \" \" & other.Konto & \" \" & other.KwotaMa",
               L"Set again = p.Dodaj(\"100\") : again.KwotaWn = 50 : v = again.KwotaWn & \" \" & p.Liczba",
               L"b.Zapisz",
           }),
      "E8000FFFF; E8000FFFF; E8000FFFF; 1 201 50; 50 2; ");
  EXPECT_EQ(Positions(), "100|1|50.0000|NULL|PLN|1.0000; 201|2|NULL|50.0000|PLN|1.0000");
}

TEST_F(ScriptPositionsTest, AFailedScriptLeavesTheStoredBalanceUnlockedAndAsItWas) {
  Enter({L"100 Wn 50", L"201 Ma 50"});
  EXPECT_EQ(ScriptFailure(L"p.ElementWgKonta(\"100\").KwotaWn = 70\np.ElementWgKonta(\"201\").KwotaMa = -70")
                .Error(),
            E_INVALIDARG);
  EXPECT_EQ(LockCount(), 0);
  EXPECT_EQ(Positions(), "100|1|50.0000|NULL|PLN|1.0000; 201|2|NULL|50.0000|PLN|1.0000");
}

// Only a correction, which records what it changed, may change an approved balance; nothing changes a
// closed year's.
TEST_F(ScriptPositionsTest, AnApprovedBalanceAndAClosedYearsAreOnlyRead) {
  Enter({L"100 Wn 50", L"201 Ma 50"});
  answers = {IDYES, IDNO, IDOK};
  ASSERT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), -1), S_OK);
  const TextView setup = L"Set cash = p.ElementWgKonta(\"100\")";
  const std::initializer_list<TextView> changes = {
      L"v = b.MoznaEdytowac & \" \" & cash.KwotaWn",
      L"cash.KwotaWn = 70",
      L"cash.Usun",
      L"b.Usun",
  };
  EXPECT_EQ(Each(setup, changes), "False 50; E80041401; E80041401; E80041401");

  Sql(L"UPDATE dkr_BilansOtwarcia SET bo_Zatwierdzony = 0");
  Sql(SqlText(L"UPDATE pd_RokObrotowy SET robr_Zamkniety = 1 WHERE robr_Id = %ld", year_));
  EXPECT_EQ(Each(setup, changes), "False 50; E80041169; E80041169; E80041169");
  EXPECT_EQ(LockCount(), 0);
  EXPECT_EQ(Positions(), "100|1|50.0000|NULL|PLN|1.0000; 201|2|NULL|50.0000|PLN|1.0000");
}

TEST_F(ScriptPositionsTest, ChangesNeedTheRightToEnterTheBalance) {
  Enter({L"100 Wn 50", L"201 Ma 50"});
  LogInWithRights({kRightBOHistoria});
  host_->SetScriptRoot(app::MakeScriptRoot(instance()));
  EXPECT_EQ(
      Each(L"Set cash = p.ElementWgKonta(\"100\")",
           {L"v = cash.KwotaWn", L"cash.KwotaWn = 70", L"p.Dodaj(\"202\").FinDokumenty(1).DodajTyp39 39"}),
      "50; E80070005; E80070005");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(ScriptPositionsTest, ABalanceThatIsClosedKeepsItsPositionsFromScripts) {
  EXPECT_EQ(Each(L"Set cash = p.Dodaj(\"100\")\nb.Zamknij",
                 {
                     L"cash.KwotaWn = 7",
                     L"v = p.Liczba",
                 }),
            "E800401FD; E800401FD");
}

TEST_F(ScriptPositionsTest, RemovingTheBalanceRemovesItsPositionsAndKeepsItsHeader) {
  Enter({L"100 Wn 50", L"201 Ma 50"});
  EXPECT_EQ(Run(L"b.Usun\nWScript.Echo p.Liczba\nb.Zapisz"), "0");
  EXPECT_EQ(Positions(), "");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarcia"), "1");
}

}  // namespace
}  // namespace test
