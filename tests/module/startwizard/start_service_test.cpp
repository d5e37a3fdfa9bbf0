// The host's way into the first start: the service, the checks before the wizard and the report after it.

#include "module/api/startwizard/components.h"
#include "module/resources/start_wizard.h"
#include "module/startwizard/prestart/warning_dlg.h"
#include "module/startwizard/service/kvo_start_wizard.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"
#include "tests/support/module/test_module.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

using Texts = std::vector<CString>;
using testing::HasSubstr;

constexpr TextView kOnlyTheMainUser = L"Pierwsze uruchomienie programu wymaga zalogowania na konto Szefa.";

class StartServiceTest : public ModuleTest {
 protected:
  StartServiceTest() { EXPECT_EQ(instance()->GetViewHost(&parent_), S_OK); }

  HRESULT Load() { return wizard_->Load(parent_.get(), instance()); }

  // The warning counts ten seconds down before "Tak" may be pressed. No page of the wizard is seen behind it.
  void ConfirmWarning() {
    user_.ExpectDialog([this](Window& w) {
      EXPECT_FALSE(wizard_->sheet()->IsWindowVisible());
      auto& warning = dynamic_cast<CWizardWarningDlg&>(w.wnd());
      EXPECT_THAT(w.Text(kControlOstrzezenieTekst), HasSubstr(L"To jest pierwsze uruchomienie Kalveroa QX."));
      EXPECT_EQ(w.Text(IDOK), L"Tak (10)");
      EXPECT_FALSE(w.IsEditable(IDOK));
      for (int second = 9; second > 0; --second) {
        warning.Tick();
        EXPECT_EQ(w.Text(IDOK), base::Format(L"Tak (%d)", second));
      }
      warning.Tick();
      EXPECT_EQ(w.Text(IDOK), L"Tak");
      w.Click(IDOK);
    });
  }

  User user_;
  com::Ptr<IFlgWnd> parent_;
  com::Ptr<CCoKvoStartWizard> wizard_ = com::Make<CCoKvoStartWizard>();
};

TEST_F(StartServiceTest, OutsideLoadAndUnloadThereIsNoWizardToRun) {
  EXPECT_EQ(wizard_->Run(), E_UNEXPECTED);
  EXPECT_EQ(wizard_->Activate(), E_UNEXPECTED);
  EXPECT_EQ(wizard_->QueryViewState(), E_UNEXPECTED);
  HWND window = parent_ ? WindowOf(parent_.get()) : nullptr;
  EXPECT_EQ(wizard_->GetWindow(&window), S_OK);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(wizard_->Load(parent_.get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(wizard_->Load(nullptr, instance()), E_INVALIDARG);
  CString text;
  EXPECT_EQ(wizard_->GetText(0, &text), S_OK);
  EXPECT_EQ(text, L"Wizard");
  EXPECT_TRUE(com::Query<IFlgWizard>(wizard_.get()));
  EXPECT_TRUE(com::Query<IOleWindow>(wizard_.get()));

  ASSERT_EQ(Load(), S_OK);
  EXPECT_EQ(wizard_->GetWindow(&window), S_OK);
  EXPECT_EQ(window, wizard_->sheet());
  EXPECT_EQ(wizard_->Unload(), S_OK);
  EXPECT_EQ(wizard_->Run(), E_UNEXPECTED);
}

// What the host's view interface offers beyond running the wizard: making an object is taken and does
// nothing, an embedded load, help and the view's notices are not offered. Loaded or not, the answers are the
// same.
TEST_F(StartServiceTest, TheViewsOtherOperationsAnswerWithoutTouchingTheWizard) {
  IFlgServiceView& view = *wizard_;
  const std::pair<const char*, std::function<HRESULT()>> cases[] = {
      {"AddObject", [&] { return view.AddObject(CLSID_CoKvoStartWizard, Variant()); }},
      {"RunAddCommand", [&] { return view.RunAddCommand(); }},
      {"LoadEmbedded", [&] { return view.LoadEmbedded(parent_.get(), instance(), 1); }},
      {"ContextSensitiveHelp", [&] { return view.ContextSensitiveHelp(true); }},
      {"NotifyView", [&] { return view.NotifyView(1, 2, 3); }},
  };
  const HRESULT answers[] = {S_OK, S_OK, E_NOTIMPL, E_NOTIMPL, E_NOTIMPL};
  for (const bool loaded : {false, true}) {
    if (loaded) ASSERT_EQ(Load(), S_OK);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      EXPECT_EQ(cases[i].second(), answers[i]) << cases[i].first << (loaded ? " loaded" : "");
    }
  }
  EXPECT_FALSE(wizard_->sheet()->IsWindowVisible());
  EXPECT_EQ(user_.TakeMessageTexts(), Texts{});
  EXPECT_EQ(wizard_->Unload(), S_OK);
}

TEST_F(StartServiceTest, TheMainUserIsWarnedAndCancellingAnswersFailure) {
  ASSERT_EQ(Load(), S_OK);
  ASSERT_EQ(wizard_->Activate(), S_OK);
  ConfirmWarning();
  user_.ExpectDialog([&](Window& w) {
    EXPECT_EQ(w.Items(CFlgWizardDlg::kIdTytuly).back(), L"Podsumowanie");
    // The host asks to close: No keeps the wizard.
    user_.AnswerNextMessage(IDNO);
    EXPECT_EQ(wizard_->QueryViewState(), S_FALSE);
    EXPECT_EQ(user_.TakeMessageTexts(), Texts{L"Czy na pewno zakończyć pracę programu?"});
    EXPECT_TRUE(w.IsOpen());
    user_.AnswerNextMessage(IDYES);
    w.Click(IDCANCEL);
    user_.TakeMessages();
  });
  EXPECT_EQ(wizard_->Run(), E_FAIL);
  EXPECT_EQ(wizard_->Unload(), S_OK);
}

TEST_F(StartServiceTest, AnotherUserIsRefusedAndADeclinedWarningStopsTheWizard) {
  LogInWithRights({});
  ASSERT_EQ(Load(), S_OK);
  EXPECT_EQ(wizard_->Run(), E_FAIL);
  EXPECT_EQ(user_.TakeMessageTexts(), Texts{CString(kOnlyTheMainUser)});
  EXPECT_EQ(wizard_->Unload(), S_OK);

  LogIn(kMainUser);
  ASSERT_EQ(Load(), S_OK);
  user_.ExpectDialog([](Window& w) { w.Click(IDCANCEL); });
  EXPECT_EQ(wizard_->Run(), E_FAIL);
  EXPECT_EQ(wizard_->Unload(), S_OK);

  // Where the payroll program works already, the user is asked once more.
  Sql(L"UPDATE pd__Podmiot SET pd_TypKadr = 2");
  ASSERT_EQ(Load(), S_OK);
  ConfirmWarning();
  user_.AnswerNextMessage(IDNO);
  EXPECT_EQ(wizard_->Run(), E_FAIL);
  const Texts asked = user_.TakeMessageTexts();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0], HasSubstr(L"Na wybranym podmiocie pracuje już Pelvanik QX."));
  EXPECT_EQ(wizard_->Unload(), S_OK);
}

// The host's unchecked mode lets anyone start the wizard at once, with no warning; the normal mode checks.
TEST_F(StartServiceTest, TheUncheckedModeOfTheSessionStartsTheWizardAtOnce) {
  Sql(L"UPDATE pd__Podmiot SET pd_TypKadr = 2");
  for (const LONG mode : {kSessionModeUnchecked, kSessionModeNormal}) {
    SCOPED_TRACE(mode);
    const CString login = L"Obcy" + std::to_wstring(mode);
    AddUser(login, {});
    LogIn(login, L"<cfg/>", mode);
    ASSERT_EQ(Load(), S_OK);
    ASSERT_EQ(wizard_->Activate(), S_OK);
    bool shown = false;
    if (mode == kSessionModeUnchecked) {
      user_.ExpectDialog([&](Window& w) {
        shown = w.IsOpen();
        user_.AnswerNextMessage(IDYES);
        w.Click(IDCANCEL);
      });
    }
    EXPECT_EQ(wizard_->Run(), E_FAIL);
    EXPECT_EQ(shown, mode == kSessionModeUnchecked);
    EXPECT_EQ(user_.TakeMessageTexts(), mode == kSessionModeUnchecked
                                            ? Texts{L"Czy na pewno zakończyć pracę programu?"}
                                            : Texts{CString(kOnlyTheMainUser)});
    EXPECT_EQ(wizard_->Unload(), S_OK);
  }
}

// The set-up is done when the report is written, so a report that cannot be written is told and no more.
TEST_F(StartServiceTest, AfterTheRunTheReportIsWrittenOrWhyNotIsToldAndTheRunStillSucceeds) {
  Sql(L"UPDATE rb__RachBankowy SET rb_Nazwa = 'Rachunek podstawowy'");
  Sql(L"UPDATE pd__Podmiot SET pd_FormaPrawna = 5");
  Sql(L"UPDATE adr__Ewid SET adr_NazwaPelna = 'Nowa' WHERE adr_TypAdresu = 2");
  const auto run = [&] {
    ASSERT_EQ(Load(), S_OK);
    CWizardDlg& sheet = *wizard_->sheet();
    ASSERT_EQ(sheet.GetSzef(), S_OK);
    ASSERT_EQ(sheet.GetObiektKom(), S_OK);
    sheet.m_nFormaKsiegowosci = 4;
    sheet.m_nZrodloPlanuKont = 2;
    ConfirmWarning();
    user_.ExpectDialog([&](Window& w) {
      ASSERT_TRUE(sheet.ShowPage(sheet.podsumowanie()));
      w.Click(kIdWizardFinish);
      ASSERT_TRUE(sheet.IsDone());
      w.Click(kIdWizardFinish);
    });
    EXPECT_EQ(wizard_->Run(), S_OK);
    EXPECT_EQ(wizard_->Unload(), S_OK);
  };
  run();
  EXPECT_THAT(base::ReadFile(home_.path() / "data" / "Dravik QX" / "Kalvero QX_wiz.txt"),
              HasSubstr("Aktualizowanie danych podmiotu...\n"));
  EXPECT_EQ(user_.TakeMessageTexts(), Texts{});

  // Another company of the same home, set up where nothing of the family can be told.
  Sql(L"DELETE FROM pd_RokObrotowy");
  const com::ClassRegistration missing(CLSID_TowarzyszKreatora, L"",
                                       []() -> com::Ptr<IUnknown> { throw _com_error(REGDB_E_CLASSNOTREG); });
  run();
  const Texts told = user_.TakeMessageTexts();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_THAT(told[0], HasSubstr(L"Podmiot został przygotowany do pracy, ale:"));

  // Nor where the report cannot be written.
  Sql(L"DELETE FROM pd_RokObrotowy");
  const std::filesystem::path folder = home_.path() / "data" / "Dravik QX";
  std::filesystem::remove_all(folder);
  base::ReplaceFile(folder, "not a folder");
  run();
  const Texts told_again = user_.TakeMessageTexts();
  ASSERT_EQ(told_again.size(), 1u);
  EXPECT_THAT(told_again[0], HasSubstr(L"Nie zapisano raportu z przebiegu kreatora startowego"));
}

}  // namespace
}  // namespace test
