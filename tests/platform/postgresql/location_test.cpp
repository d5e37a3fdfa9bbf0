#include "platform/postgresql/location.h"

#include "platform/base/encoding.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"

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

}  // namespace
