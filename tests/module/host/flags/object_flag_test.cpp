#include "module/host/flags/object_flag.h"

#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "module/host/flags/flag_queries.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/support/host/test_host.h"

namespace {

using testing::ElementsAre;

constexpr LONG kObjectId = 70;

struct FlaggedObject final : CObiektZObslugaAutoFlag {
  bool CzyObslugaFlag() override { return has_flags; }
  LONG PodajGrupeFlag() override { return kFlagGroupKonta; }
  LONG PodajIdUzytkownika() override { return CurrentUserId(CRtInstance::GetInstance()); }
  ObjectState PodajStan() override { return state; }
  LONG PodajTypObiektuFlag() override { return 0; }
  LONG GetObjectId() override { return kObjectId; }
  CString PodajKomentarzAutomatyczny() override { return automatic_comment; }
  LONG PodajIdFlagiAutomatycznej() override { return automatic_flag; }
  _ConnectionPtr PodajPolaczenie() override { return CRtInstance::GetConnection(); }

  bool has_flags = true;
  ObjectState state = ObjectState::kRead;
  CString automatic_comment;
  LONG automatic_flag = kNoId;
};

struct FlagScripts : com::Implements<IFlgInstanceExt> {
  HRESULT PrzedZmianaFlagi(LONG, LONG, const Variant&, const Variant& name, const Variant&) override {
    calls.push_back(L"przed " + name.ToText());
    return verdict;
  }
  HRESULT PoZmianieFlagi(LONG, LONG id, const Variant&, const Variant&, const Variant& comment) override {
    calls.push_back(base::Format(L"po %ld %ls", id, comment.ToText()));
    return E_FAIL;
  }

  HRESULT verdict = S_OK;
  std::vector<CString> calls;
};

class FlagTest : public test::HostTest {
 protected:
  std::string Stored() { return Rows(L"SELECT flw_IdObiektu, flw_IdFlagi, flw_Komentarz FROM fl_Wartosc"); }
  void StoreFlag(LONG flag_id, const Variant& comment) {
    Execute(connection_,
            L"INSERT INTO fl_Wartosc (flw_IdGrupyFlag, flw_IdObiektu, flw_IdFlagi, flw_Komentarz) VALUES "
            L"(25, %ld, %ld, %ls)",
            kObjectId, flag_id, VariantToSql(comment));
  }
  void MakeDefault(LONG flag_id) {
    Execute(connection_,
            L"UPDATE fl__Flagi SET flg_Domyslna = 1, flg_DomyslnyKomentarz = 'Nowe. ' WHERE flg_Id = %ld",
            flag_id);
  }
  static CString Read(ObjectFlag& flag) {
    CString name = L"?";
    CString comment = L"?";
    com::Check(flag.PodajFlage(&name));
    com::Check(flag.PodajKomentarzFlagi(&comment));
    return name + L"|" + comment;
  }

  FlaggedObject object_;
  ObjectFlag flag_{object_};
};

TEST_F(FlagTest, IsSetCommentedAndTakenOffOnlyWhenWritten) {
  EXPECT_EQ(Read(flag_), L"|");
  EXPECT_EQ(flag_.UstawKomentarzFlagi(instance(), L"x"), kErrNoFlagToComment);
  ASSERT_EQ(flag_.UstawFlage(instance(), L"SALDO%"), S_OK);
  ASSERT_EQ(flag_.UstawKomentarzFlagi(instance(), L"O'Neil"), S_OK);
  EXPECT_EQ(Read(flag_), L"SALDO%|O'Neil");
  EXPECT_EQ(Stored(), "");

  ASSERT_EQ(flag_.ZapiszFlage(), S_OK);
  ObjectFlag read_again(object_);
  EXPECT_EQ(Read(read_again), L"Saldo uzgodnione|O'Neil");
  EXPECT_EQ(PodajIdFlagiObiektu(kFlagGroupKonta, kObjectId), 2);

  ASSERT_EQ(flag_.UstawFlage(instance(), L""), S_OK);
  ASSERT_EQ(flag_.ZapiszFlage(), S_OK);
  EXPECT_EQ(Stored(), "");
}

TEST_F(FlagTest, ANullCommentIsEmptyAndReadingWritesNothing) {
  StoreFlag(1, Variant::Null());
  EXPECT_EQ(Read(flag_), L"Do wyjaśnienia|");
  EXPECT_EQ(flag_.ZapiszFlage(), S_OK);
  EXPECT_EQ(Stored(), "70|1|NULL");
}

TEST_F(FlagTest, TooLongACommentIsRefusedRatherThanCut) {
  StoreFlag(1, L"stary");
  ASSERT_EQ(flag_.UstawKomentarzFlagi(instance(), CString(kFlagCommentLength + 1, L'x')), S_OK);
  EXPECT_TRUE(FAILED(flag_.ZapiszFlage()));
  EXPECT_EQ(Stored(), "70|1|stary");
}

TEST_F(FlagTest, TheNameMustMatchOneFlagOfTheGroup) {
  for (const TextView name : {L"Inna", L"%", L"Sprawdzona", L"x' OR flg_Id = 1 --"}) {
    EXPECT_EQ(flag_.UstawFlage(instance(), name), kErrUnknownFlag) << CString(name);
  }
}

TEST_F(FlagTest, RefusalsComeInTheirOrder) {
  object_.state = ObjectState::kNew;
  EXPECT_EQ(flag_.UstawKomentarzFlagi(instance(), L"x"), kErrFlagOnNewObject);
  LogInWithRights({});
  EXPECT_EQ(flag_.UstawFlage(instance(), L"Inna"), kErrNoRightToFlag);
  object_.has_flags = false;
  CString name;
  EXPECT_EQ(flag_.UstawFlage(instance(), L"Inna"), kErrFlagsNotSupported);
  EXPECT_EQ(flag_.PodajFlage(&name), kErrFlagsNotSupported);
}

TEST_F(FlagTest, AFlagMayNeedRightsOfItsOwn) {
  Sql(L"UPDATE fl__Flagi SET flg_IdUprNadaj = 5024, flg_IdUprZdejmij = 5023 WHERE flg_Id = 3");
  StoreFlag(3, L"stary");
  LogInWithRights({kRightFlag});
  EXPECT_EQ(flag_.UstawFlage(instance(), L"Nie używać"), kErrNoRightToFlag);
  EXPECT_EQ(flag_.UstawKomentarzFlagi(instance(), L"nowy"), kErrNoRightToFlag);
  EXPECT_EQ(flag_.UstawFlage(instance(), L""), kErrNoRightToFlag);
  EXPECT_EQ(Read(flag_), L"Nie używać|stary");

  CString reasons;
  EXPECT_FALSE(SprawdzPrawoDoFlagi(3, reasons, PodajPrawoNadania));
  EXPECT_FALSE(SprawdzPrawoDoFlagi(3, reasons, PodajPrawoNadania));
  EXPECT_TRUE(SprawdzPrawoDoFlagi(1, reasons, PodajPrawoNadania));
  EXPECT_TRUE(SprawdzPrawoDoFlagi(Variant::Null(), reasons, PodajPrawoNadania));
  EXPECT_EQ(reasons, L"Użytkownik Kasjer1 nie ma uprawnienia: Plan kont - usuwanie kont.\n");

  LogInWithRights({kRightFlag, kRightEditAccount});
  EXPECT_EQ(flag_.UstawFlage(instance(), L""), S_OK);
}

TEST_F(FlagTest, ANewObjectGetsTheHigherOfTheDefaultAndTheAutomaticFlag) {
  const struct {
    LONG default_flag;
    LONG automatic_flag;
    std::string stored;
  } cases[] = {
      {kNoId, kNoId, ""},          {kNoId, 1, "70|1|Import"}, {2, kNoId, "70|2|Nowe. Import"},
      {2, 1, "70|2|Nowe. Import"}, {2, 3, "70|3|Import"},
  };
  object_.state = ObjectState::kNew;
  object_.automatic_comment = L"Import";
  for (const auto& [default_flag, automatic_flag, stored] : cases) {
    const Transaction undone(connection_);
    if (default_flag != kNoId) MakeDefault(default_flag);
    object_.automatic_flag = automatic_flag;
    EXPECT_EQ(object_.ZapiszFlageAutomatycznie(), S_OK);
    EXPECT_EQ(Stored(), stored);
  }
}

TEST_F(FlagTest, AVetoOrAMissingRightSavesTheNewObjectWithoutAFlag) {
  const auto scripts = com::Make<FlagScripts>();
  host_->SetScriptRoot(scripts);
  object_.state = ObjectState::kNew;
  MakeDefault(1);
  Sql(L"UPDATE fl__Flagi SET flg_IdUprNadaj = 10");

  scripts->verdict = S_FALSE;
  EXPECT_EQ(object_.ZapiszFlageAutomatycznie(), S_OK);
  scripts->verdict = S_OK;
  LogInWithRights({});
  host_->SetScriptRoot(scripts);
  EXPECT_EQ(object_.ZapiszFlageAutomatycznie(), S_OK);
  EXPECT_EQ(Stored(), "");

  LogIn(kMainUser);
  host_->SetScriptRoot(scripts);
  EXPECT_EQ(object_.ZapiszFlageAutomatycznie(), S_OK);
  EXPECT_EQ(Stored(), "70|1|Nowe. ");
  EXPECT_THAT(scripts->calls, ElementsAre(L"przed Do wyjaśnienia", L"przed Do wyjaśnienia", L"po 70 Nowe. "));
}

TEST_F(FlagTest, AnEditedObjectGetsTheAutomaticCommentAppended) {
  StoreFlag(1, L"Stary");
  object_.state = ObjectState::kEditing;
  object_.automatic_comment = CString(1500, L'x');
  EXPECT_EQ(object_.ZapiszFlageAutomatycznie(), S_OK);
  EXPECT_EQ(Stored(), "70|1|Stary");

  object_.automatic_flag = 1;
  EXPECT_EQ(object_.ZapiszFlageAutomatycznie(), S_OK);
  EXPECT_EQ(Rows(L"SELECT LEFT(flw_Komentarz, 5), LEN(flw_Komentarz) FROM fl_Wartosc"), "Stary|1000");
}

}  // namespace
