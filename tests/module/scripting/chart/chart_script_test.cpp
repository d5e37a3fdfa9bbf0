// The chart, its collections and its keys, as scripts use them.

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/host/entry/borvalin_module.h"
#include "module/host/scripts/object_impl.h"
#include "module/scripting/collections/object_key.h"
#include "module/scripting/collections/object_set.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_script.h"

namespace {

using testing::HasSubstr;

class ChartScriptTest : public test::ScriptTest {
 protected:
  ChartScriptTest() {
    for (const TextView number : {L"200", L"100", L"100-01", L"100-02"}) AddAccount(number);
  }

  std::string InChart(TextView code) { return RunScript(L"Set chart = Kalvero.PlanKont\n" + CString(code)); }
};

TEST_F(ChartScriptTest, WalksFiltersAndOrdersTheCurrentYear) {
  AddAccount(L"300", {}, AddFiscalYear(2026));
  const std::pair<TextView, std::string> cases[] = {
      {LR"(, "ko_Nr")", "100; 100-01; 100-02; 200"},
      {LR"("ko_Poziom = 0 OR ko_Nr = '300'", "ko_Nr DESC")", "200; 100"},
      {LR"("ko_Nr LIKE '%-02'")", "100-02"},
      {LR"("1 = 0")", ""},
  };
  for (const auto& [arguments, numbers] : cases) {
    EXPECT_EQ(
        InChart(L"For Each k In chart.Konta(" + CString(arguments) + L") : WScript.Echo k.Numer : Next"),
        numbers);
  }
  EXPECT_EQ(ScriptFailure(LR"(n = Kalvero.PlanKont.Konta("no_such_column = 1").Liczba)").Error(),
            DB_E_ERRORSINCOMMAND);
}

// A filter is one condition and an order one list of columns: nothing in either runs a statement of its own
// or reaches past the current year.
TEST_F(ChartScriptTest, AFilterOrAnOrderThatIsMoreIsRefused) {
  AddAccount(L"300", {}, AddFiscalYear(2026));
  const std::pair<TextView, const char*> refused[] = {
      {LR"("1 = 1) DELETE FROM pk_Borvalin WHERE (1 = 1")", "Filtr"},
      {LR"("1 = 1) OR (1 = 1")", "Filtr"},
      {LR"("1 = 1; DELETE FROM pk_Borvalin")", "Filtr"},
      {LR"("1 = 1) --")", "Filtr"},
      {LR"("ko_Nr = '1' DELETE FROM pk_Borvalin")", "Filtr"},
      {LR"("", "ko_Nr; DELETE FROM pk_Borvalin")", "Porządek"},
      {LR"("", "ko_Nr DELETE FROM pk_Borvalin")", "Porządek"},
      {LR"("", "ko_Nr UNION SELECT ko_Id, ko_Nr FROM pk_Borvalin")", "Porządek"},
  };
  for (const auto& [arguments, place] : refused) {
    SCOPED_TRACE(base::ToUtf8(arguments));
    const _com_error failure =
        ScriptFailure(L"n = Kalvero.PlanKont.Konta(" + CString(arguments) + L").Liczba");
    EXPECT_EQ(failure.Error(), E_INVALIDARG);
    EXPECT_THAT(base::ToUtf8(failure.Description()), HasSubstr(std::string(place) + " kolekcji"));
    // The list of the collection takes its filter into the look-up's query.
    if (std::string_view(place) == "Filtr") {
      const _com_error listed =
          ScriptFailure(L"Set l = Kalvero.PlanKont.Konta(" + CString(arguments) + L").Lista");
      EXPECT_EQ(listed.Error(), E_INVALIDARG);
      EXPECT_THAT(base::ToUtf8(listed.Description()), HasSubstr("Filtr kolekcji"));
    }
  }
  EXPECT_EQ(Chart(), "100; 100-01; 100-02; 200");
  EXPECT_EQ(
      InChart(
          LR"(For Each k In chart.Konta("ko_Nr IN (SELECT ko_Nr FROM pk_Borvalin WHERE ko_Poziom = 0) -- syntetyczne", _
                         "ko_Poziom DESC, ko_Nr -- od końca") : WScript.Echo k.Numer : Next)"),
      "100; 200");
}

TEST_F(ChartScriptTest, ACollectionGivesOnlyItsOwnAccountsAndWalksMayNest) {
  EXPECT_EQ(InChart(LR"(
    Set roots = chart.Konta("ko_Poziom = 0", "ko_Nr")
    WScript.Echo roots.Liczba, roots(2).Numer, roots.Element(1).Numer, roots.Filtr, roots.Porzadek
    WScript.Echo roots.Istnieje("100"), roots.Istnieje("100-01"), roots.Istnieje(chart.Konto("200"))
    WScript.Echo roots.Konto("100-01") Is Nothing, roots.ElementWgKlucza("200").Numer
    For Each a In roots : For Each b In roots : pairs = pairs & a.Numer & b.Numer & " " : Next : Next
    WScript.Echo Trim(pairs), roots.Dodaj("300").Numer)"),
            "2 200 100 ko_Poziom = 0 ko_Nr; True False True; True 200; 100100 100200 200100 200200 300");
  EXPECT_EQ(ScriptFailure(L"Kalvero.PlanKont.Konta.Dodaj 300").Error(), E_INVALIDARG);
  EXPECT_TRUE(FAILED(ScriptFailure(L"Set k = Kalvero.PlanKont.Konta.Element(5)").Error()));
}

TEST_F(ChartScriptTest, AnAccountDeletedDuringAWalkIsNothing) {
  EXPECT_EQ(InChart(LR"(
    For Each k In chart.Konta("", "ko_Nr")
      If k Is Nothing Then WScript.Echo "gone" Else k.Usun
    Next)"),
            "gone; gone");
  EXPECT_EQ(Chart(), "");
}

TEST_F(ChartScriptTest, ANumberIsOfTheCurrentYearAndAnIdOfAny) {
  const LONG next_year = AddAccount(L"300", {}, AddFiscalYear(2026));
  EXPECT_EQ(InChart(base::Format(
                LR"(WScript.Echo chart.Istnieje("300"), chart.Istnieje(%ld), chart.Istnieje(99999), _
                                     chart.Istnieje("' OR ''='"), chart.Istnieje(1.5), chart.Istnieje(Null))",
                next_year)),
            "False True False False False False");
  EXPECT_EQ(ScriptFailure(L"b = Kalvero.PlanKont.Istnieje()").Error(), E_INVALIDARG);
}

TEST_F(ChartScriptTest, ALivingAccountIsNotLoadedAgain) {
  EXPECT_EQ(InChart(LR"(
    Set k = chart.Konto("100") : k.Opis = "unsaved"
    WScript.Echo Kalvero.PlanKont.Konto(k.Id) Is k, k.Rodzic Is chart, k.Aplikacja Is Kalvero
    Set k = Nothing
    WScript.Echo chart.Konto("100").Opis = "")"),
            "True True True; True");
}

TEST_F(ChartScriptTest, AnUnknownNumberDoesNotMatchAnUnsavedAccount) {
  EXPECT_EQ(ScriptFailure(LR"(Set fresh = Kalvero.PlanKont.DodajKonto("300")
                              Set k = Kalvero.PlanKont.Konto("999"))")
                .Error(),
            kErrObjectNotFound);
}

TEST_F(ChartScriptTest, ScriptsCreateOnlyScriptClasses) {
  EXPECT_EQ(RunScript(LR"(
    WScript.Echo CreateObject("Borvalin.QXAPKManager").Konta.Liczba, CreateObject("ADODB.Recordset").State
    Set blank = CreateObject("Borvalin.QXAKonto")
    On Error Resume Next
    Set k = CreateObject("Kalvero.Konto") : WScript.Echo Err.Number : Err.Clear
    s = blank.Numer : WScript.Echo Err.Number <> 0 : Err.Clear
    blank.Zapisz : WScript.Echo Err.Number <> 0 : Err.Clear
    blank.Usun : WScript.Echo Err.Number <> 0 : Err.Clear
    blank.Komunikat "x" : WScript.Echo Err.Number <> 0)"),
            "4 0; 429; True; True; True; True");
}

TEST_F(ChartScriptTest, BothHalvesOfThePairRefuseAggregationAndLeaveNoModuleLock) {
  const LONG locks = _AtlModule.GetLockCount();
  for (const CLSID& clsid : {CLSID_CoKonto, CLSID_QXAKonto}) {
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(clsid, instance(), IUnknown::kIid, &object), CLASS_E_NOAGGREGATION);
  }
  EXPECT_RAISES(com::Create<IKonto>(CLSID_QXAKonto), E_NOINTERFACE);
  InChart(L"For Each k In chart.Konta : Set last = k : Next");
  EXPECT_EQ(_AtlModule.GetLockCount(), locks);
}

// The host sets a collection's filter and order through its context, before its first use.
TEST_F(ChartScriptTest, TheContextOfACollectionHoldsItsFilterAndOrder) {
  const auto accounts = com::Create<QXE::IObjectContext>(CLSID_QXAKonta);
  EXPECT_EQ(accounts->SetValue(QXAObjectSet::kFilter, Variant(L"ko_Poziom = 0")), S_OK);
  EXPECT_EQ(accounts->SetValue(QXAObjectSet::kOrder, Variant(12)), S_OK);
  for (const auto& [index, expected] :
       {std::pair{QXAObjectSet::kFilter, L"ko_Poziom = 0"}, std::pair{QXAObjectSet::kOrder, L"12"}}) {
    Variant value;
    EXPECT_EQ(accounts->GetValue(index, &value), S_OK);
    EXPECT_EQ(value, Variant(expected));
  }
  Variant value;
  EXPECT_EQ(accounts->GetValue(2, &value), E_UNEXPECTED);
  EXPECT_EQ(accounts->SetValue(2, Variant(L"")), E_UNEXPECTED);
  for (const LONG index : {QXAObjectSet::kFilter, LONG{2}})
    EXPECT_EQ(accounts->GetValue(index, nullptr), E_INVALIDARG);
}

class Key final : public _QXAImpl<QXA::_QXA> {
 public:
  // Empty stands for the object itself.
  explicit Key(Variant value) : value_(std::move(value)) {}

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{com::Get(L"Value", [](Key& self) {
                                          return self.value_.IsEmpty() ? &self : self.value_;
                                        }).AsDefault()};
    return table;
  }

 private:
  Variant value_;
};

TEST_F(ChartScriptTest, KeysOfEveryFormResolve) {
  Sql(L"CREATE PROCEDURE IdOf @nr varchar(50), @id int OUTPUT AS SELECT @id = ko_Id FROM pk_Borvalin WHERE "
      L"ko_Nr = @nr");
  const QXAKluczObiektu checked(L"IdOf", connection_, L"ko_Id", L"pk_Borvalin");
  const LONG id = AccountId(L"100");
  const test::Account data_object = FetchAccount(L"100");
  for (const Variant& key :
       std::initializer_list<Variant>{id, static_cast<SHORT>(id), std::int64_t{id}, L"100",
                                      data_object.item(), com::Make<Key>(L"100")}) {
    EXPECT_EQ(checked.PodajId(key), Variant(id)) << testing::PrintToString(key);
  }
  EXPECT_EQ(checked.PodajId((std::int64_t{1} << 32) + id), Variant());
  EXPECT_RAISES(checked.PodajId(com::Make<Key>(Variant())), E_INVALIDARG);

  const QXAKluczObiektu unchecked({}, connection_, {}, {});
  EXPECT_EQ(unchecked.PodajId(SHORT{9999}), Variant(9999));
  EXPECT_EQ(unchecked.PodajId(true), Variant::Null());
  EXPECT_RAISES(unchecked.PodajId(L"100"), E_UNEXPECTED);
}

}  // namespace
