#include "app/components/lists/flag_chooser.h"

#include "platform/tessaran/sql.h"
#include "tests/support/common/checks.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/user.h"

namespace {

using app::FlagChooser;

class FlagChooserTest : public test::HostTest {
 protected:
  HRESULT Choose(bool single_object) {
    const _RecordsetPtr flags = Select(connection_,
                                       L"SELECT 7 AS flg_Id, 2 AS flg_Numer, 'Do sprawdzenia' AS flg_Text "
                                       L"UNION ALL SELECT 3, 1, 'Ważne'");
    return com::Make<FlagChooser>()->Choose(instance(), flags, 25, single_object, &flag_, &comment_);
  }

  test::User user_;
  LONG flag_ = 3;
  CString comment_ = L"stary";
};

TEST_F(FlagChooserTest, StartsOnTheObjectsFlagAndChangesNothingUnlessConfirmed) {
  for (const int button : {IDCANCEL, IDOK}) {
    user_.ExpectDialog([&](test::Window& w) {
      EXPECT_EQ(w.Text(FlagChooser::kFlags), L"Ważne");
      EXPECT_EQ(w.Text(FlagChooser::kComment), L"stary");
      w.Select(FlagChooser::kFlags, L"Do sprawdzenia");
      w.Type(FlagChooser::kComment, L"nowy");
      w.Click(button);
    });
    EXPECT_EQ(Choose(true), button == IDOK ? S_OK : S_FALSE);
  }
  EXPECT_EQ(flag_, 7);
  EXPECT_EQ(comment_, L"nowy");
}

TEST_F(FlagChooserTest, SeveralObjectsGetNoComment) {
  flag_ = kNoId;
  user_.ExpectDialog([](test::Window& w) {
    EXPECT_FALSE(w.Has(FlagChooser::kComment));
    w.Press({VK_RETURN});
  });
  EXPECT_EQ(Choose(false), S_OK);
  EXPECT_EQ(flag_, 7);
}

}  // namespace
