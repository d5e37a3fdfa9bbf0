#include "platform/postgresql/location.h"

#include "database/server.h"

#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"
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
  // The passphrase of the client's key goes to libpq, but not into the name.
  const auto keyed = ParseLocation(L"postgresql://serwer/biuro?sslkey=/klucz&sslpassword=tajne");
  EXPECT_EQ(keyed->Name(), L"postgresql:///biuro?host=serwer&sslkey=/klucz");
  EXPECT_THAT(keyed->settings,
              testing::Contains(std::pair<std::string, std::string>("sslpassword", "tajne")));
  EXPECT_EQ(ParseLocation(L"postgresql:///biuro%20%C5%81%C3%B3d%C5%BA")->prefix, "biuro Łódź");
}

// A silent server is given up after about 40 s, on both ends of the connection, unless the address says
// otherwise; its own server options stay after the limits, so that they win.
TEST(LocationTest, AConnectionGivesASilentServerUpWithinLimitsThatTheAddressMaySet) {
  using Settings = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const wchar_t* location;
    Settings settings;
  } cases[] = {
      {L"postgresql://serwer/biuro",
       {{"host", "serwer"},
        {"keepalives", "1"},
        {"keepalives_idle", "20"},
        {"keepalives_interval", "5"},
        {"keepalives_count", "4"},
        {"tcp_user_timeout", "40000"},
        {"options",
         "-c tcp_keepalives_idle=20 -c tcp_keepalives_interval=5 -c tcp_keepalives_count=4 "
         "-c tcp_user_timeout=40000"}}},
      {L"postgresql://serwer/biuro?keepalives_idle=1&tcp_user_timeout=2000&options=-c%20work_mem%3D8MB",
       {{"host", "serwer"},
        {"keepalives_idle", "1"},
        {"tcp_user_timeout", "2000"},
        {"options",
         "-c tcp_keepalives_idle=1 -c tcp_keepalives_interval=5 -c tcp_keepalives_count=4 "
         "-c tcp_user_timeout=2000 -c work_mem=8MB"},
        {"keepalives", "1"},
        {"keepalives_interval", "5"},
        {"keepalives_count", "4"}}},
  };
  for (const auto& [location, settings] : cases) {
    Settings found = postgresql::ConnectionSettings(*ParseLocation(location));
    Settings expected = settings;
    std::ranges::sort(found);
    std::ranges::sort(expected);
    EXPECT_EQ(found, expected) << base::ToUtf8(location);
  }
}

TEST(LocationTest, AFolderWithoutASocketBelongsToAnotherEngineAndAMalformedAddressIsRefused) {
  const test::TempFolder folder;
  EXPECT_FALSE(ParseLocation(test::LocationOf(folder.path())));
  EXPECT_FALSE(ParseLocation(L"dane/postgresql://serwer"));
  EXPECT_RAISES(ParseLocation(L"postgresql://ser%zzwer/"), E_INVALIDARG);
  EXPECT_RAISES(ParseLocation(L"postgresql://serwer/?nieznane=1"), E_INVALIDARG);
}

// A malformed address is named in its refusal without its password, wherever the address holds it, and so
// is the part of it that libpq quotes.
TEST(LocationTest, AMalformedAddressIsRefusedWithoutItsPassword) {
  for (const TextView location :
       {L"postgresql://anna:tajne@serwer/biuro?nieznane=1", L"postgresql://anna:taj%zzne@serwer/biuro",
        L"postgresql://serwer/biuro?user=anna&password=tajne&nieznane=1",
        L"postgresql://serwer/biuro?password=taj%zzne"}) {
    const HRESULT hr = com::Guarded([&] { ParseLocation(location); });
    EXPECT_EQ(hr, E_INVALIDARG) << base::ToUtf8(location);
    const std::string told = base::ToUtf8(com::ErrorText(hr));
    EXPECT_THAT(told, testing::HasSubstr("serwer")) << told;
    EXPECT_THAT(told, testing::Not(testing::HasSubstr("taj"))) << told;
  }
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
