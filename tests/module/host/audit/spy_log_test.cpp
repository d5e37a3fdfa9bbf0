#include <pugixml.hpp>

#include "module/host/object/flg_object.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"
#include "tests/support/host/test_host.h"

namespace {

using testing::ElementsAre;

constexpr LONG kAuditType = -900;
constexpr LONG kAllTables = 2;
constexpr LONG kFlags = 1;
constexpr tagDataInfo kParts[] = {
    {0, 0, 0, L"Grupa", L"fl_Grupa", L"flp_Id"},
    {kFlags, 1, 0, L"Flagi", L"fl__Flagi", L"flg_Id", L"flg_IdGrupy", L"*", L"", lmLate, jmRight},
};

class Group : public CComFlgObject {
 public:
  Group()
      : CComFlgObject(
            {.clsid = "{7C41A9E3-52B8-4D06-8F17-6A2B9C3D4E51}", .data_sets = kParts, .qx_type = kAuditType}) {
  }

 private:
  CString GetSpyText() override { return L"flp_Nazwa"; }
};

class SpyLogTest : public test::HostTest {
 protected:
  void Audit(LONG state, LONG type_ex = 0) {
    Execute(connection_, L"INSERT INTO drv_SzpiegParametr VALUES (%ld, %ld, %ld)", kAuditType, type_ex,
            state);
  }

  void Rename(TextView name, bool own_transaction = true) {
    const auto group = com::Make<Group>();
    com::Check(group->SetUseTransaction(own_transaction));
    com::Check(group->Fetch(factory(), 26));
    com::Check(group->LockItem());
    group->SetField(L"flp_Nazwa", name);
    com::Check(group->Update());
  }

  // For each entry: its operation, the group's name in its document, and the document's elements.
  std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    const _RecordsetPtr rs =
        Select(connection_, L"SELECT drvs_TypOperacji, drvs_ObiektXml FROM drv_Szpieg ORDER BY drvs_Id");
    for (; !rs->IsEOF(); rs->MoveNext()) {
      pugi::xml_document document;
      EXPECT_TRUE(document.load_string(base::ToUtf8(rs->GetValue(1).text()).c_str()));
      std::string entry = std::to_string(rs->GetValue(0).ToLong()) + " ";
      entry += document.select_node("/tabele/fl_Grupa/wiersz/flp_Nazwa").node().child_value();
      for (const pugi::xml_node element : document.child("tabele"))
        entry += std::string(" ") + element.name();
      entries.push_back(entry);
    }
    return entries;
  }
};

TEST_F(SpyLogTest, WritesNothingForATypeThatIsNotSwitchedOn) {
  Rename(L"A");
  Audit(kSpyStateOff);
  Audit(kAllTables, 7);
  Rename(L"B");
  EXPECT_THAT(Entries(), testing::IsEmpty());
}

TEST_F(SpyLogTest, FollowsTheSettingsThatATransactionChanges) {
  Transaction transaction(connection_);
  Rename(L"A", false);
  Audit(kSpyStateMainTable);
  Rename(L"B", false);
  Sql(L"UPDATE drv_SzpiegParametr SET drvspt_Stan = 0");
  Rename(L"C", false);
  transaction.Commit();
  EXPECT_THAT(Entries(), ElementsAre("0 A wersja fl_Grupa", "2 B wersja fl_Grupa"));
}

TEST_F(SpyLogTest, TheFirstLoggedChangeIsPrecededByTheFormerState) {
  Audit(kSpyStateMainTable);
  Rename(L"Żuk & <syn>");
  Rename(L"Trzecia");
  EXPECT_THAT(Entries(), ElementsAre("0 Kartoteki powiązane wersja fl_Grupa", "2 Żuk & <syn> wersja fl_Grupa",
                                     "2 Trzecia wersja fl_Grupa"));
}

TEST_F(SpyLogTest, LogsAnInsertAndADeleteWithAllTablesThatHaveRows) {
  Audit(kAllTables);
  LogInWithRights({});
  const auto group = com::Make<Group>();
  com::Check(group->New(factory(), {}));
  group->SetField(L"flp_Nazwa", L"Nowa");
  com::Check(group->Update());
  com::Check(group->Fetch(factory(), 26));
  com::Check(group->Delete(factory(), 26));

  EXPECT_THAT(Entries(),
              ElementsAre("1 Nowa wersja fl_Grupa", "3 Kartoteki powiązane wersja fl_Grupa fl__Flagi"));
  EXPECT_EQ(
      Rows(L"SELECT drvs_TypObiektu, drvs_IdObiektu, drvs_NazwaObiektu, drvs_IdUzytkownika, drvs_Uzytkownik, "
           L"drvs_PoziomUprawnienUzytkownik, drvs_PoziomUprawnienIdUzytkownika, "
           L"DATEPART(ms, drvs_CzasOperacji) FROM drv_Szpieg ORDER BY drvs_Id"),
      "-900|27|Nowa|2|Kasjer1|NULL|NULL|0; -900|26|Kartoteki powiązane|2|Kasjer1|NULL|NULL|0");
  EXPECT_EQ(SelectValue(connection_, L"SELECT drvs_Stanowisko FROM drv_Szpieg"), DrvGetComputerName());
}

TEST_F(SpyLogTest, AChangeThatCannotBeLoggedIsNotMade) {
  Audit(kAllTables);
  Sql(L"DROP TABLE drv_Szpieg");
  EXPECT_RAISES(Rename(L"Bez śladu"), kErrDatabase);
  EXPECT_EQ(Rows(L"SELECT flp_Nazwa FROM fl_Grupa WHERE flp_Id = 26"), "Kartoteki powiązane");
}

}  // namespace
