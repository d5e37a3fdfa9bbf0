// What a script's walk over the chart reads: its collection once, and each account from what it read, as long
// as that is what the database holds for it.

#include "app/components/scripts/script_root.h"
#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/sqlite/handle.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_script.h"

namespace {

class WalkTest : public test::ScriptTest {
 protected:
  WalkTest() {
    for (const TextView number : {L"100", L"200", L"300"})
      AddAccount(number, {{L"ko_Nazwa", L"Konto " + CString(number)}});
  }

  // How many statements the script runs on the database.
  std::int64_t StatementsOf(TextView code) {
    const std::int64_t before = sqlite::StatementsRun();
    RunScript(code);
    return sqlite::StatementsRun() - before;
  }

  // The chart's accounts, by number.
  Variant Accounts() {
    const auto chart = com::Call(com::Demand<IDispatch>(app::MakeScriptRoot(instance())), L"PlanKont");
    return com::Call(chart.Query<IDispatch>(), L"Konta", {CString(), CString(L"ko_Nr")});
  }

  // A walk over the collection as For Each makes it.
  static com::Ptr<IEnumVARIANT> Walk(IDispatch* accounts) {
    Variant enumerator;
    com::Check(accounts->Invoke(DISPID_NEWENUM, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &enumerator));
    return com::Demand<IEnumVARIANT>(enumerator.object());
  }

  // Walks the collection as For Each does, and gives the names of its accounts.
  static std::string Names(IDispatch* accounts) {
    const auto items = Walk(accounts);
    std::vector<CString> names;
    for (Variant item; com::Check(items->Next(&item));)
      names.push_back(com::Call(item.Query<IDispatch>(), L"Nazwa").ToText());
    return base::ToUtf8(base::Join(names, L"; "));
  }
};

TEST_F(WalkTest, ReadsNoStatementForEachAccount) {
  for (int number = 1; number <= 20; ++number) AddAccount(base::Format(L"4%02d", number));
  const auto walk = [&](TextView filter) {
    return StatementsOf(
        base::Format(L"For Each k In Kalvero.PlanKont.Konta(\"%ls\") : n = n & k.Nazwa : Next", filter));
  };
  walk(L"ko_Nr LIKE '1%'");
  EXPECT_EQ(walk(L"ko_Nr LIKE '40%'"), walk(L"ko_Nr LIKE '4%'"));
}

// Each walk reads one snapshot: the first walk's rows do not serve the second.
TEST_F(WalkTest, ASecondWalkSeesWhatAnotherProgramChangedAfterTheFirst) {
  const Variant accounts = Accounts();
  EXPECT_EQ(Names(accounts.Query<IDispatch>()), "Konto 100; Konto 200; Konto 300");
  ChangeElsewhere(L"UPDATE pk_Borvalin SET ko_Nazwa = 'Kasa' WHERE ko_Nr = '200'");
  EXPECT_EQ(Names(accounts.Query<IDispatch>()), "Konto 100; Kasa; Konto 300");
}

// Out of a transaction the walk's own change ends its snapshot, in one it changes what the transaction's
// reads give: either way the accounts after it are read anew.
TEST_F(WalkTest, AnAccountChangedDuringTheWalkIsReadAnew) {
  constexpr TextView kWalk =
      LR"(
    For Each k In Kalvero.PlanKont.Konta("", "ko_Nr")
      If k.Numer = "100" Then
        Set other = Kalvero.PlanKont.Konto("300") : other.Nazwa = other.Nazwa & "!" : other.Zapisz
        Set other = Nothing
      End If
      WScript.Echo k.Nazwa
    Next
  )";
  EXPECT_EQ(RunScript(kWalk), "Konto 100; Konto 200; Konto 300!");
  EXPECT_EQ(RunScript(L"Kalvero.Polaczenie.BeginTrans" + CString(kWalk) + L"Kalvero.Polaczenie.CommitTrans"),
            "Konto 100; Konto 200; Konto 300!!");
}

// The walk's snapshot does not answer what another program may have changed since: a number that it took
// meanwhile is not free.
TEST_F(WalkTest, ANumberTakenElsewhereDuringTheWalkIsNotFree) {
  const Variant accounts = Accounts();
  const auto walk = Walk(accounts.Query<IDispatch>());
  Variant first;
  ASSERT_EQ(walk->Next(&first), S_OK);
  ChangeElsewhere(
      SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Bilansowe) "
              L"VALUES (9000, %ld, '400', 'Obce', 1)",
              year_));
  EXPECT_EQ(NewAccount(L"400")->Validate(), kErrDuplicateAccountNumber);
}

// An account that another workstation changed while the walk went on, changed from what the walk read of it,
// does not overwrite what that workstation wrote: the save is refused.
TEST_F(WalkTest, AnAccountChangedElsewhereDuringTheWalkKeepsWhatTheOtherWorkstationWrote) {
  const Variant accounts = Accounts();
  const auto walk = Walk(accounts.Query<IDispatch>());
  Variant first;
  ASSERT_EQ(walk->Next(&first), S_OK);
  ChangeElsewhere(L"UPDATE pk_Borvalin SET ko_Nazwa = 'Kasa', ko_Opis = 'obca' WHERE ko_Nr = '200'");
  Variant second;
  ASSERT_EQ(walk->Next(&second), S_OK);
  const auto account = second.Query<IDispatch>();
  com::PutProperty(account, L"Nazwa", com::Call(account, L"Nazwa").ToText() + L"!");
  EXPECT_TRUE(FAILED(com::Guarded([&] { com::Call(account, L"Zapisz"); })));
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa, ko_Opis"), "100|Konto 100|; 200|Kasa|obca; 300|Konto 300|");
}

// Whether another workstation holds an account is asked when it is to be changed, not of the walk's snapshot.
TEST_F(WalkTest, AnAccountThatAnotherWorkstationLockedDuringTheWalkCannotBeChanged) {
  const Variant accounts = Accounts();
  const auto walk = Walk(accounts.Query<IDispatch>());
  Variant first;
  ASSERT_EQ(walk->Next(&first), S_OK);
  LockElsewhere(kObjectKonto, AccountId(L"200"));
  Variant second;
  ASSERT_EQ(walk->Next(&second), S_OK);
  EXPECT_EQ(com::Guarded([&] { com::PutProperty(second.Query<IDispatch>(), L"Nazwa", L"Kasa"); }),
            kErrObjectLocked);
}

// An id that another program gave a row of its own choice during the walk is not handed to a new account.
TEST_F(WalkTest, AnIdTakenElsewhereDuringTheWalkIsNotGivenAgain) {
  const Variant accounts = Accounts();
  const auto walk = Walk(accounts.Query<IDispatch>());
  Variant first;
  ASSERT_EQ(walk->Next(&first), S_OK);
  const LONG taken = AccountId(L"300") + 1;
  ChangeElsewhere(
      SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Bilansowe) "
              L"VALUES (%ld, %ld, '400', 'Obce', 1)",
              taken, year_));
  const test::Account account = NewAccount(L"500");
  ASSERT_EQ(account.Save(), S_OK);
  EXPECT_GT(AccountId(L"500"), taken);
}

}  // namespace
