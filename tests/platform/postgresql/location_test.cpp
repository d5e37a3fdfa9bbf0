#include "platform/postgresql/location.h"

#include "database/server.h"

#include "platform/base/encoding.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"
#include "tests/support/postgresql/temp_server.h"

namespace {

using postgresql::ParseLocation;

TEST(LocationTest, AnAddressIsNamedAgainWithoutItsPassword) {
  const struct {
    const wchar_t* location;
    const wchar_t* name;
  } cases[] = {
      {L"postgresql://anna:tajne@serwer:5433/biuro?sslmode=require",
       L"postgresql:///biuro?user=anna&host=serwer&port=5433&sslmode=require"},
      {L"postgres://serwer", L"postgresql:///kalvero?host=serwer"},
      {L"postgresql:///biuro%20%C5%81%C3%B3d%C5%BA?host=/var/run/postgresql",
       L"postgresql:///biuro%20%C5%81%C3%B3d%C5%BA?host=/var/run/postgresql"},
  };
  for (const auto& [location, name] : cases) {
    const auto parsed = ParseLocation(location);
    ASSERT_TRUE(parsed) << base::ToUtf8(location);
    EXPECT_EQ(parsed->Name(), name);
    const auto again = ParseLocation(parsed->Name());
    EXPECT_EQ(again->settings, parsed->settings);
    EXPECT_EQ(again->prefix, parsed->prefix);
    EXPECT_FALSE(again->password);
  }
  EXPECT_EQ(ParseLocation(L"postgresql://anna:tajne@serwer/")->password, "tajne");
  EXPECT_EQ(ParseLocation(L"postgresql:///biuro%20%C5%81%C3%B3d%C5%BA")->prefix, "biuro Łódź");
}

TEST(LocationTest, AFolderWithoutASocketBelongsToAnotherEngineAndAMalformedAddressIsRefused) {
  const test::TempFolder folder;
  EXPECT_FALSE(ParseLocation(test::LocationOf(folder.path())));
  EXPECT_FALSE(ParseLocation(L"dane/postgresql://serwer"));
  EXPECT_RAISES(ParseLocation(L"postgresql://ser%zzwer/"), E_INVALIDARG);
  EXPECT_RAISES(ParseLocation(L"postgresql://serwer/?nieznane=1"), E_INVALIDARG);
}

// What a script reads as the server's name opens the same server again, with the same companies.
TEST(LocationTest, TheServersNameReachesItsDatabasesAgain) {
  const test::TempServer where;
  const auto server = database::OpenServer(where.location());
  server->CreateDatabase(L"Firma");
  const auto session = server->Connect(L"firma");
  const CString name = session->Execute(L"SELECT @@SERVERNAME")[0].rows->At(0, 0).ToText();

  EXPECT_EQ(name, server->Name());
  EXPECT_EQ(database::OpenServer(name)->Databases(), std::vector<CString>{L"Firma"});
}

}  // namespace
