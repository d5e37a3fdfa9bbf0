#include "platform/tessaran/messages.h"

#include "platform/ado/enums.h"
#include "platform/base/format.h"
#include "platform/com/error.h"
#include "platform/ui/message_box.h"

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
  EXPECT_EQ(CDrvSmartMessage(kErrLast).Format(L"x"),
            base::Format(L"Błąd 0x%08lX.", static_cast<ULONG>(kErrLast)));
}

TEST(MessagesTest, ABareCodeThatEscapesAHandlerIsShownInWords) {
  std::vector<CString> shown;
  const ui::MessageHandler handler([&](const ui::Message& message) {
    shown.push_back(message.text);
    return IDOK;
  });
  ui::RunShowingErrors(nullptr, [] { com::Require(false, kErrBadCommand); });
  ui::RunShowingErrors(nullptr, [] { com::Check(kErrObjectLocked); });
  ui::RunShowingErrors(nullptr, [] { com::Check(adErrInvalidConnection); });
  ui::RunShowingErrors(nullptr, [] { throw _com_error(kErrBadCommand, L"Własny opis."); });
  EXPECT_EQ(shown, (std::vector<CString>{L"Baza danych odrzuciła polecenie.",
                                         L"Obiekt jest zablokowany przez innego użytkownika.",
                                         L"Brak połączenia z bazą danych.", L"Własny opis."}));
}

}  // namespace
