#include "platform/tessaran/messages.h"

#include "platform/com/error.h"

namespace {

TEST(MessagesTest, InsertsFillInOrderAndAreNotScannedAgain) {
  const CDrvSmartMessage locked(kErrObjectLocked);
  EXPECT_EQ(locked.Format(L"100%s", CString(L"BIURO"), L"spare"),
            L"Obiekt jest zablokowany przez użytkownika 100%s na stanowisku BIURO.");
  EXPECT_EQ(locked.Format(L"Szef"), L"Obiekt jest zablokowany przez użytkownika Szef na stanowisku .");
  EXPECT_EQ(CDrvSmartMessage(kErrBadCommand).Format(), L"Baza danych odrzuciła polecenie.");
}

TEST(MessagesTest, AModulesTableCountsWhileItLives) {
  static constexpr DrvMessage kMessages[] = {{kErrLast, L"Ostatni: %s"}};
  {
    const CDrvMessageTable table(kMessages);
    EXPECT_EQ(CDrvSmartMessage(kErrLast).Format(L"x"), L"Ostatni: x");
  }
  EXPECT_EQ(CDrvSmartMessage(kErrLast).Format(L"x"), com::GeneralErrorText(kErrLast));
}

}  // namespace
