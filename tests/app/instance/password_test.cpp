#include "app/instance/password.h"

#include "module/api/class_ids.h"
#include "module/api/startwizard/user_password.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"
#include "tests/support/host/test_host.h"

namespace {

using testing::StartsWith;

TEST(PasswordTest, AStoredPasswordIsASaltedHashThatOnlyThePasswordMatches) {
  const CString stored = app::HashPassword(L"Zażółć gęślą jaźń");
  EXPECT_THAT(stored, StartsWith(L"$argon2id$"));
  EXPECT_EQ(stored.find(L"gęślą"), CString::npos);
  EXPECT_NE(app::HashPassword(L"Zażółć gęślą jaźń"), stored);
  EXPECT_TRUE(app::MatchesPassword(stored, L"Zażółć gęślą jaźń"));
  for (const TextView wrong : {L"", L"zażółć gęślą jaźń", L"Zażółć gęślą jaźń ", L"Zazolc gesla jazn"})
    EXPECT_FALSE(app::MatchesPassword(stored, wrong));

  EXPECT_EQ(app::HashPassword(L""), L"");
  EXPECT_TRUE(app::MatchesPassword(L"", L""));
  EXPECT_FALSE(app::MatchesPassword(L"", L"x"));
  // A password kept as it was typed, or in any other reversible form, lets nobody in.
  EXPECT_FALSE(app::MatchesPassword(L"tajne", L"tajne"));
  EXPECT_FALSE(app::MatchesPassword(stored + L"x", L"Zażółć gęślą jaźń"));
}

class UserPasswordTest : public test::HostTest {
 protected:
  void SetMainPassword(TextView password) {
    Execute(connection_, L"UPDATE pd_Uzytkownik SET uz_Haslo = '%ls' WHERE uz_Id = 1",
            SqlOkStringW(app::HashPassword(password)));
  }

  HRESULT LogInWith(const std::optional<CString>& password) {
    return com::Guarded([&] {
      host_.reset();
      host_.emplace(company_.server(),
                    app::HostOptions{.company = CString(test::TestCompany::kName), .password = password},
                    presenter_);
      connection_ = ActiveConnection(factory());
    });
  }

  com::Ptr<IHasloUzytkownika> component_ = com::Create<IHasloUzytkownika>(CLSID_HasloUzytkownika);
};

// The main user's page shows a placeholder, which turns back into the very hash that was stored.
TEST_F(UserPasswordTest, TheComponentStoresAHashAndShowsAPlaceholderThatKeepsIt) {
  CString stored;
  ASSERT_EQ(component_->StoredForm(L"Tajne hasło", 1, &stored), S_OK);
  EXPECT_TRUE(app::MatchesPassword(stored, L"Tajne hasło"));
  CString shown;
  ASSERT_EQ(component_->ShownForm(stored, 1, &shown), S_OK);
  EXPECT_EQ(shown.find(L"Tajne"), CString::npos);
  CString again;
  ASSERT_EQ(component_->StoredForm(shown, 1, &again), S_OK);
  EXPECT_EQ(again, stored);

  ASSERT_EQ(component_->StoredForm(L"", 1, &stored), S_OK);
  EXPECT_EQ(stored, L"");
  ASSERT_EQ(component_->ShownForm(L"", 1, &shown), S_OK);
  EXPECT_EQ(shown, L"");

  EXPECT_EQ(component_->StoredForm(L"x", 2, &stored), E_INVALIDARG);
  EXPECT_EQ(component_->StoredForm(shown + L"\uE000$argon2id$zmyślony", 1, &stored), E_INVALIDARG);
  EXPECT_EQ(component_->ShownForm(L"tajne", 1, &shown), E_INVALIDARG);
}

TEST_F(UserPasswordTest, AUserWithAPasswordComesInOnlyWithIt) {
  EXPECT_EQ(LogInWith(L"cokolwiek"), S_OK);
  SetMainPassword(L"Tajne hasło");
  EXPECT_EQ(LogInWith(std::nullopt), E_ACCESSDENIED);
  EXPECT_EQ(com::ErrorText(E_ACCESSDENIED), L"Nie podano hasła użytkownika Szef.");
  EXPECT_EQ(LogInWith(L"tajne hasło"), E_ACCESSDENIED);
  EXPECT_EQ(com::ErrorText(E_ACCESSDENIED), L"Nieprawidłowe hasło użytkownika Szef.");
  EXPECT_EQ(test::RowsText(company_.Connect(), L"SELECT COUNT(*) FROM pd_Sesja"), "0");

  EXPECT_EQ(LogInWith(L"Tajne hasło"), S_OK);
  EXPECT_EQ(Rows(L"SELECT ss_IdUzytkownika FROM pd_Sesja"), "1");
}

}  // namespace
