#include "tests/module/moduleui/test_service.h"

namespace test::goods {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class ListFlagsTest : public ServiceTest {
 protected:
  void SetFlag(LONG flag, TextView comment = {}) {
    chooser_->flag = flag;
    chooser_->text = comment;
    window_.Press({VK_F2});
  }
  void SelectAll() { window_.Press({.code = 'A', .ctrl = true}); }
  std::string Flags() {
    return Rows(L"SELECT flw_IdObiektu, flw_IdFlagi FROM fl_Wartosc ORDER BY flw_IdObiektu");
  }
};

TEST_F(ListFlagsTest, FlagsOneRowWithACommentAndFiltersByIt) {
  Open();
  SetFlag(2, L"o'k");
  EXPECT_EQ(grid().Cell(1, L"FW"), L"Saldo uzgodnione");
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());

  SetFlag(kNoId);
  EXPECT_EQ(std::pair(chooser_->flag, chooser_->text), std::pair(2, CString(L"o'k")))
      << "it starts on the row's flag";
  EXPECT_EQ(Flags(), "1|2");

  frame_.SendCommand(kCmdGridFlagComment);
  ASSERT_EQ(presenter_.messages.size(), 1u);
  EXPECT_EQ(presenter_.messages[0].caption + L": " + presenter_.messages[0].text, L"Saldo uzgodnione: o'k");

  window_.Select(kFlag, L"(brak)");
  EXPECT_THAT(Names(), ElementsAre(L"młotek", L"transport"));
  window_.Select(kFlag, L"Saldo uzgodnione");
  EXPECT_THAT(Names(), ElementsAre(L"gwóźdź"));

  Sql(L"DELETE FROM fl_Wartosc DELETE FROM fl__Flagi WHERE flg_Id = 2");
  Notify(CLSID_FlagChooser, ObjectChange::kDeleted, 2);
  EXPECT_THAT(window_.Items(kFlag), ElementsAre(L"(wszystkie)", L"(brak)", L"Do wyjaśnienia", L"Nie używać"));
  EXPECT_EQ(grid().RowCount(), 3);
}

TEST_F(ListFlagsTest, TheSummaryNamesLockAndDatabaseErrors) {
  Open();
  LockElsewhere(kLockType, 2);
  SelectAll();
  SetFlag(1);
  EXPECT_EQ(Flags(), "1|1; 3|1");
  EXPECT_THAT(
      presenter_.TakeTexts(),
      ElementsAre(AllOf(
          StartsWith(L"Dodano/zmieniono flagę dla 2 z 3 obiektów.\n\nWystąpiły następujące problemy:\n\n"),
          HasSubstr(L"Obcy"))));
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM drv_blokada"), "1");

  // A flag of another group breaks a foreign key.
  grid().ClickRow(1);
  SetFlag(4);
  EXPECT_EQ(presenter_.TakeTexts().size(), 1u);
  EXPECT_EQ(Flags(), "1|1; 3|1");
}

TEST_F(ListFlagsTest, AHookMayForbidTheChangeAndItsFailureIsNamed) {
  struct Hooks : com::Implements<IFlgInstanceExt> {
    HRESULT PrzedZmianaFlagi(LONG, LONG id, const Variant&, const Variant&, const Variant&) override {
      return id == 1 ? S_FALSE : id == 2 ? com::Fail(E_FAIL, L"Błąd skryptu.") : S_OK;
    }
    HRESULT PoZmianieFlagi(LONG, LONG id, const Variant&, const Variant& name, const Variant&) override {
      changed.emplace_back(id, name.ToText());
      return S_OK;
    }
    std::vector<std::pair<LONG, CString>> changed;
  };
  const auto hooks = com::Make<Hooks>();
  host_->SetScriptRoot(hooks);
  Open();
  SelectAll();
  SetFlag(2);
  EXPECT_EQ(Flags(), "3|2");
  EXPECT_THAT(hooks->changed, ElementsAre(std::pair(3, CString(L"Saldo uzgodnione"))));
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(AllOf(HasSubstr(L"1 z 3"), HasSubstr(L"Błąd skryptu."))));
}

TEST_F(ListFlagsTest, RemovingAsksOnceAndHeedsTheFlagsOwnRight) {
  Sql(L"INSERT INTO fl_Wartosc (flw_IdGrupyFlag, flw_IdObiektu, flw_IdFlagi) VALUES (25, 1, 1), (25, 2, 3)");
  Sql(L"UPDATE fl__Flagi SET flg_IdUprZdejmij = 5045 WHERE flg_Id = 3");
  LogInWithRights({kRightRegistryList, kRightFlag});
  Open();
  SelectAll();
  window_.Press({.code = VK_F2, .shift = true});
  EXPECT_EQ(Flags(), "1|1; 2|3");
  user_.AnswerNextMessage(IDYES);
  window_.Press({.code = VK_F2, .shift = true});
  EXPECT_EQ(user_.TakeMessages().size(), 2u);
  EXPECT_EQ(Flags(), "2|3");
  EXPECT_THAT(presenter_.TakeTexts(),
              ElementsAre(StartsWith(L"Usunięto flagę dla 1 z 3 obiektów.\n\nWystąpiły")));
}

TEST_F(ListFlagsTest, NeedsTheRightTheFeatureAndSomeFlags) {
  const auto refusals = [this] {
    Open();
    SetFlag(1);
    frame_.Unload();
    return presenter_.TakeTexts();
  };
  LogInWithRights({kRightRegistryList});
  EXPECT_THAT(refusals(), ElementsAre(HasSubstr(L"Flagowanie")));
  LogIn(kMainUser);
  Sql(L"DELETE FROM fl__Flagi");
  EXPECT_THAT(refusals(), ElementsAre(L"Nie zdefiniowano flag własnych dla obiektu."));
  DenyAccess(kAccessFlags);
  EXPECT_THAT(refusals(), ElementsAre(testing::Not(HasSubstr(L"Nie zdefiniowano"))));
}

}  // namespace
}  // namespace test::goods
