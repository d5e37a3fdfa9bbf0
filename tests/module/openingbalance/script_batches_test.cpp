#include "module/api/openingbalance/currency_units.h"
#include "platform/base/encoding.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/scripted_balance_test.h"

namespace test {
namespace {

class ScriptBatchesTest : public ScriptedBalanceTest {
 protected:
  ScriptBatchesTest() {
    AddAccount(L"141", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}, {L"ko_PodlegaWycenie", true}});
  }

  static constexpr TextView kTwoEuroPositions =
      LR"vb(
Set euro = p.Dodaj("140")
euro.KwotaWn = 430
euro.UstawKwoteWnWaluta "EUR", 100
Set other = p.Dodaj("141")
other.KwotaWn = 86
other.UstawKwoteWnWaluta "EUR", 20
Set d = euro.Dostawy
Set e = other.Dostawy
Sub AddBatch(batches, document, amount, number)
  Set batch = batches.Dodaj()
  batch.Dokument = document
  batch.Kwota = amount
  batch.Kurs = 4.3
  batch.LP = number
End Sub
)vb";
};

TEST_F(ScriptBatchesTest, EachPositionCountsItsOwnBatchesInTheirOrderAndTheyAreSaved) {
  EXPECT_EQ(
      Each(kTwoEuroPositions,
           {
               L"AddBatch d, \"WB 2\", 60, 2 : AddBatch d, \"WB 1\", 40, 1 : AddBatch e, \"WB 3\", 20, 1",
               L"v = d.Liczba & e.Liczba & d.Liczba",
               L"For Each x In d : v = v & x.Dokument & \" \" : Next",
               L"v = (d(1) Is d.ElementWgIndeksu(\"1\")) And (euro.Dostawy Is d)",
               L"v = d(0).Kwota",
               L"v = d(3).Kwota",
               L"b.Zapisz",
           }),
      "; 212; WB 1 WB 2 ; True; E80070057; E80070057; ");
  EXPECT_EQ(Batches(),
            "140|WB 1|40.0000|4.3000|1|1; 141|WB 3|20.0000|4.3000|1|1; 140|WB 2|60.0000|4.3000|1|2");
}

// However a script writes the numbers, an index counts the batches in their order, the same on every call.
TEST_F(ScriptBatchesTest, AnIndexFollowsTheBatchesNumbersAsTheScriptWritesThem) {
  const struct {
    TextView writes;
    const char* expected;
  } cases[] = {
      {L"y.LP = 1 : z.LP = 2", "Y Y Z Z 2"},
      {L"z.LP = 2 : y.LP = 1", "Y Y Z Z 2"},
      {L"y.LP = 2 : z.LP = 1", "Z Z Y Y 2"},
      {L"y.LP = 1 : z.LP = 2 : v = d(1).Dokument : z.LP = 0", "Z Z Y Y 2"},
      {L"y.LP = 1 : z.LP = 2 : y.Kwota = 50", "Y Y Z Z 2"},
  };
  for (const auto& [writes, expected] : cases) {
    EXPECT_EQ(Run(CString(kTwoEuroPositions) +
                  L"Set y = d.Dodaj() : y.Dokument = \"Y\"\nSet z = d.Dodaj() : z.Dokument = \"Z\"\n" +
                  CString(writes) +
                  L"\nWScript.Echo d(1).Dokument & \" \" & d(1).Dokument & \" \" & d(2).Dokument & \" \" & "
                  L"d(2).Dokument & \" \" & d.Liczba"),
              expected)
        << base::ToUtf8(writes);
  }
  EXPECT_EQ(Run(CString(kTwoEuroPositions) +
                L"Set y = d.Dodaj() : Set z = d.Dodaj() : y.LP = 1 : z.LP = 2\n"
                L"WScript.Echo (d(1) Is y) & \" \" & (d(1) Is y) & \" \" & (d(2) Is z)"),
            "True True True");
  Run(CString(kTwoEuroPositions) +
      L"AddBatch d, \"WB 2\", 60, 2 : AddBatch d, \"WB 1\", 40, 1\nd(1).Kwota = 41 : d(2).Kwota = "
      L"59\nb.Zapisz");
  EXPECT_EQ(Batches(), "140|WB 1|41.0000|4.3000|1|1; 140|WB 2|59.0000|4.3000|1|2");
}

// Refuses to tell the units of any currency.
class SilentUnits final : public com::Implements<ILiczbaJednostekWaluty> {
 public:
  HRESULT PodajLiczbeJednostek(IFlgDataFactory*, const Variant&, Variant*) override { return Refuse(); }
  HRESULT PodajLiczbeJednostekInstancji(IFlgInstance*, const Variant&, Variant*) override { return Refuse(); }

 private:
  static HRESULT Refuse() { return com::Fail(E_ACCESSDENIED, L"Tabela kursów jest niedostępna."); }
};

TEST_F(ScriptBatchesTest, ABatchWhoseUnitsCannotBeToldIsNotAdded) {
  const com::ClassRegistration silent(CLSID_LiczbaJednostekWaluty, L"",
                                      [] { return com::Ptr<IUnknown>(com::Make<SilentUnits>()); });
  const _com_error failure = ScriptFailure(CString(kTwoEuroPositions) + L"d.Dodaj");
  EXPECT_EQ(failure.Error(), E_ACCESSDENIED);
  EXPECT_NE(failure.Description().find(L"Tabela kursów jest niedostępna."), CString::npos)
      << base::ToUtf8(failure.Description());
  EXPECT_EQ(Each(kTwoEuroPositions,
                 {
                     L"d.Dodaj",
                     L"v = d.Liczba",
                     L"b.Zapisz",
                 }),
            "E80070005; 0; ");
  EXPECT_EQ(Batches(), "");
  EXPECT_EQ(Positions(), "140|1|430.0000|NULL|EUR|4.3000; 141|1|86.0000|NULL|EUR|4.3000");
}

TEST_F(ScriptBatchesTest, ABatchRefusesWrongAmountsAndRatesAndIsDeletedAlone) {
  EXPECT_EQ(Each(CString(kTwoEuroPositions) + L"AddBatch d, \"WB 1\", 40, 1 : AddBatch d, \"WB 2\", 60, 2",
                 {
                     L"d(1).Kwota = 40.005",
                     L"d(1).Kwota = 0",
                     L"d(1).Kurs = 0",
                     L"d(1).Kurs = 4.1234 : v = d(1).Kurs",
                     L"Set first = d(1) : first.Usun : v = d.Liczba & \" \" & d(1).Dokument",
                     L"v = first.Kwota",
                     L"b.Zapisz",
                 }),
            "E80070057; E80070057; E80070057; 4,1234; 1 WB 2; E80040E23; E80041412");
  EXPECT_EQ(Batches(), "");
}

// A collection that scripts let go of disconnects its batches; it does not delete them.
TEST_F(ScriptBatchesTest, LettingGoOfTheBatchesKeepsThem) {
  Run(CString(kTwoEuroPositions) +
      L"AddBatch d, \"WB 1\", 100, 1\nSet d = Nothing\nSet euro = Nothing\nb.Zapisz\nSet other = Nothing");
  EXPECT_EQ(Batches(), "140|WB 1|100.0000|4.3000|1|1");
}

TEST_F(ScriptBatchesTest, ExchangeDifferencesOfTheAccountKeepItsBatchesAsTheyAre) {
  Run(CString(kTwoEuroPositions) + L"AddBatch d, \"WB 1\", 100, 1\nb.Zapisz");
  Execute(connection_,
          L"INSERT dkr_RoznicaKursowa (dkrk_Id, dkrk_IdRoku, dkrk_Konto, dkrk_Typ) VALUES (1, %ld, '140', 1)",
          year_);
  EXPECT_EQ(Each(L"Set d = p.ElementWgKonta(\"140\").Dostawy",
                 {
                     L"v = d.Liczba & \" \" & d(1).Dokument",
                     L"d.Dodaj",
                     L"d(1).Kwota = 50",
                     L"d(1).Usun",
                     L"p.ElementWgKonta(\"140\").Usun",
                     L"v = d.Liczba & p.Liczba",
                 }),
            "1 WB 1; E80041411; E80041411; E80041411; E80041411; 12");
}

}  // namespace
}  // namespace test
