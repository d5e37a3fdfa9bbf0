// The transfer on the wizard's progress page, its report and what the wizard leaves behind.

#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/windows/wizard/progress_ctrl.h"
#include "tests/module/openingbalance/windows/transfer/transfer_wizard_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr TextView kBledne = L"Przenoszenie bilansu zamknięcia - analiza danych - wykryte nieprawidłowości";
constexpr TextView kRaport = L"Przenoszenie bilansu zamknięcia - raport z przeniesienia";
constexpr TextView kWszystkie = L"przenieś bilans zamknięcia wszystkich kont (nieprawidłowe również)";
constexpr TextView kBezNieprawidlowych =
    L"nie przenoś bilansu zamknięcia kont, dla których wykryto jakiekolwiek nieprawidłowości";

// Hears the balance's messages beside the wizard.
class MessageSink final : public com::Implements<IPrzenoszenieBOEvents> {
 public:
  explicit MessageSink(std::function<void()> on_message) : on_message_(std::move(on_message)) {}

  HRESULT Message(TextView) override {
    on_message_();
    return S_OK;
  }
  HRESULT Percent(LONG) override { return S_OK; }
  HRESULT StartProgress() override { return S_OK; }
  HRESULT FinishProgress() override { return S_OK; }
  HRESULT Start(TextView) override { return S_OK; }
  HRESULT Finish(TextView) override { return S_OK; }

 private:
  std::function<void()> on_message_;
};

class RunTest : public TransferWizardTest {
 protected:
  explicit RunTest(std::optional<ui::Size> screen = std::nullopt) : TransferWizardTest(screen) {}

  // From the accounts page, with every account, to the progress page.
  void GoToProgress(Window& wizard, TextView choice) {
    wizard.Click(kIdWizardNext);
    wizard.Click(kIdWizardNext);
    ASSERT_EQ(wizard.Caption(), kBledne);
    wizard.Select(kControlBledneKontynuacja, choice);
    wizard.Click(kIdWizardNext);
  }
};

TEST_F(RunTest, TheTransferSkipsTheFaultyAccountsAndItsReportIsFilteredByStatus) {
  Run([this](Window& wizard) {
    GoToProgress(wizard, kBezNieprawidlowych);
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(wizard.Caption(), L"Przenoszenie bilansu zamknięcia - proces zakończony");
    EXPECT_EQ(wizard.Text(kIdWizardNext), L"&Dalej>");
    EXPECT_TRUE(wizard.HasFocus(kIdWizardNext));
    EXPECT_FALSE(wizard.IsEditable(kIdWizardBack));
    EXPECT_FALSE(wizard.IsEditable(IDCANCEL));
    EXPECT_THAT(Summary(wizard), testing::IsSupersetOf({L"[Przenoszenie bilansu zamknięcia...]",
                                                        L"[Proces przenoszenia zakończony poprawnie.]"}));
    EXPECT_EQ(Summary(wizard).back(), L"[Proces przenoszenia zakończony poprawnie.]");
    EXPECT_EQ(wizard.Text(kControlPostepStatus), L"Proces przenoszenia zakończony poprawnie.");
    EXPECT_EQ(dynamic_cast<CProgressCtrl&>(wizard.Control(kControlPostepPasek)).GetPos(), 100);

    wizard.Click(kIdWizardNext);
    ASSERT_EQ(wizard.Caption(), kRaport);
    EXPECT_FALSE(wizard.Has(kIdWizardNext));
    EXPECT_TRUE(wizard.IsEditable(kIdWizardFinish));
    EXPECT_FALSE(wizard.IsEditable(kIdWizardBack));
    EXPECT_FALSE(wizard.IsEditable(IDCANCEL));
    Grid grid(wizard.wnd());
    EXPECT_EQ(grid.Headers(), (Texts{L"Konto", L"Nazwa", L"S", L"Opis"}));
    EXPECT_EQ(grid.Column(L"Konto"), (Texts{L"100", L"131", L"132", L"133", L"201-01", L"202-01", L"801"}));
    EXPECT_EQ(grid.Cell(grid.RowOf(L"Konto", L"202-01"), L"S"), L"N");
    EXPECT_EQ(wizard.Text(kControlRaportTytul), L"Raport z przeniesienia bilansu zamknięcia roku 2025");
    const CString info = L"Bieżący rok obrotowy: 2026, Użytkownik: " + CurrentUserName(instance());
    EXPECT_EQ(wizard.Text(kControlRaportPodtytul), info + L"\nStatus: (dowolny)");

    wizard.Click(kControlRaportPoprawne);
    EXPECT_EQ(grid.Column(L"Konto"), Texts{L"202-01"});
    EXPECT_EQ(
        wizard.Text(kControlRaportPodtytul),
        info + L"\nStatus: przeniesiony z ostrzeżeniem (O), przeniesiony z błędem (B), nieprzeniesiony (N)");
    for (const UINT box : {kControlRaportOstrzezenie, kControlRaportBlad, kControlRaportNieprzeniesione})
      wizard.Click(box);
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(wizard.Text(kControlRaportPodtytul), info + L"\nStatus: (nie wybrano)");
    wizard.Click(kControlRaportOstrzezenie);
    wizard.Click(kControlRaportNieprzeniesione);
    EXPECT_EQ(grid.Column(L"Konto"), Texts{L"202-01"});
    EXPECT_EQ(wizard.Text(kControlRaportPodtytul),
              info + L"\nStatus: przeniesiony z ostrzeżeniem (O), nieprzeniesiony (N)");

    user_.ExpectPrint();
    wizard.Click(kControlRaportDrukuj);
    EXPECT_THAT(user_.PrintedPages().at(0),
                AllOf(HasSubstr("Raport z przeniesienia bilansu zamknięcia roku 2025"), HasSubstr("Gamma"),
                      Not(HasSubstr("Kasa"))))
        << "as filtered";

    EXPECT_TRUE(wizard.IsChecked(kControlPrzenoszenieOpcja));
    wizard.Click(kControlPrzenoszenieOpcja);
    wizard.Click(kIdWizardFinish);
  });
  EXPECT_EQ(editor_runs, 0) << "the editor was not asked for";
  EXPECT_EQ(ReportOf(L"202-01"),
            "3|Zrezygnowano z przeniesienia (niezgodność sald oraz nieprawidłowo powiązane rozrachunki)");
  EXPECT_THAT(Positions(), AllOf(HasSubstr("201-01|1|200.0000"), Not(HasSubstr("202-01"))));
  EXPECT_EQ(LockCount(), 0);
}

class RunAtTwiceTheSizeTest : public RunTest {
 protected:
  RunAtTwiceTheSizeTest() : RunTest(kLaptopScreenAtTwiceTheSize) {}
};

// The pages once grew the wizard past the screen, and its buttons with it.
TEST_F(RunAtTwiceTheSizeTest, EveryPageKeepsTheWizardWithItsButtonsOnTheScreen) {
  Run([](Window& wizard) {
    Texts pages;
    const auto look = [&] {
      pages.push_back(wizard.Caption());
      EXPECT_TRUE(wizard.IsWithinScreen()) << base::ToUtf8(wizard.Caption());
    };
    look();
    for (int page = 0; page < 2; ++page) {
      wizard.Click(kIdWizardNext);
      look();
    }
    wizard.Select(kControlBledneKontynuacja, kBezNieprawidlowych);
    for (int page = 0; page < 3; ++page) {
      wizard.Click(kIdWizardNext);
      look();
    }
    EXPECT_EQ(pages.at(2), kBledne);
    EXPECT_EQ(pages.back(), kRaport);
    wizard.Click(kControlPrzenoszenieOpcja);
    wizard.Click(kIdWizardFinish);
  });
}

TEST_F(RunTest, FinishOpensTheBalanceForEditingUnlessTheUserSaidNo) {
  editor = [](CCoBilansOtwarcia& balance) {
    EXPECT_FALSE(balance.tylko_do_odczytu());
    return WynikEdytoraBO{IDCANCEL, false};
  };
  Run(
      [this](Window& wizard) {
        GoToProgress(wizard, kWszystkie);
        wizard.Click(kIdWizardNext);
        wizard.Click(kIdWizardNext);
        wizard.Click(kIdWizardFinish);
      },
      S_FALSE);
  EXPECT_EQ(editor_runs, 1);
  EXPECT_THAT(Positions(), HasSubstr("202-01|2|NULL|1850.0000"));
}

// Were Esc taken while the transfer's events are pumped, the wizard would end in the middle of the run.
TEST_F(RunTest, WhileTheTransferRunsNeitherEscNorTheCloseBoxEndTheWizard) {
  Run([this](Window& wizard) {
    GoToProgress(wizard, kWszystkie);
    int tries = 0;
    ULONG cookie = 0;
    com::Check(last_balance->Advise(IPrzenoszenieBOEvents::kIid, com::Make<MessageSink>([&] {
                                      wizard.Press({VK_ESCAPE});
                                      wizard.Close();
                                      EXPECT_TRUE(wizard.IsOpen());
                                      ++tries;
                                    }),
                                    &cookie));
    wizard.Click(kIdWizardNext);
    com::Check(last_balance->Unadvise(cookie));
    EXPECT_GT(tries, 0);
    ASSERT_TRUE(wizard.IsOpen());
    EXPECT_EQ(wizard.Caption(), L"Przenoszenie bilansu zamknięcia - proces zakończony");
    wizard.Press({VK_ESCAPE});
    EXPECT_TRUE(wizard.IsOpen()) << "after the run there is only the report";
    wizard.Click(kIdWizardNext);
    wizard.Click(kControlPrzenoszenieOpcja);
    wizard.Click(kIdWizardFinish);
  });
  EXPECT_THAT(Report(), HasSubstr("202-01|Gamma|2|"));
}

// The balance refuses the run before it has begun its report, here for its lock: the wizard must still lead
// out.
TEST_F(RunTest, ARunThatFailsBeforeItsReportEndsAsAFailedRunWithAnEmptyReport) {
  com::Check(NewBalance()->OtworzLubUtworz(factory()));
  Run([this](Window& wizard) {
    GoToProgress(wizard, kWszystkie);
    LockElsewhere(kObjectBilansOtwarcia, open_);
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(Summary(wizard).back(), L"[Proces przenoszenia zakończony niepoprawnie.]");
    EXPECT_TRUE(wizard.IsEditable(kIdWizardNext));
    EXPECT_FALSE(wizard.IsEditable(IDCANCEL));
    wizard.Click(kIdWizardNext);
    ASSERT_EQ(wizard.Caption(), kRaport);
    EXPECT_EQ(Grid(wizard.wnd()).RowCount(), 0);
    wizard.Click(kControlRaportNieprzeniesione);
    EXPECT_THAT(wizard.Text(kControlRaportPodtytul), testing::EndsWith(L"(O), przeniesiony z błędem (B)"));
    wizard.Click(kControlPrzenoszenieOpcja);
    wizard.Click(kIdWizardFinish);
  });
  EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty());
  EXPECT_EQ(Positions(), "");
}

TEST_F(RunTest, TheProblemsPageShowsTheWrongLinksAndTheCausesOfTheAnalysis) {
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 2000.01 WHERE nzf_NumerPelny = 'FZ 1'");
  Run([this](Window& wizard) {
    wizard.Click(kIdWizardNext);
    wizard.Click(kIdWizardNext);
    ASSERT_EQ(wizard.Caption(), kBledne);

    user_.ExpectMenu(kCmdPowiazaniaWszystkich);
    user_.ExpectDialog([](Window& links) {
      EXPECT_EQ(links.Caption(), L"Nieprawidłowo powiązane rozrachunki");
      Grid documents(links.wnd());
      EXPECT_EQ(documents.Column(L"Dokument"), Texts{L"FZ 2"});
      EXPECT_EQ(documents.Column(L"Konto"), Texts{L"202-01"});
      links.Click(IDCANCEL);
    });
    wizard.Click(kCmdPowiazaniaWszystkich);

    user_.ExpectMenu(kCmdPrzyczynyKonta);
    user_.ExpectDialog([](Window& causes) {
      EXPECT_EQ(causes.Caption(), L"Potencjalne przyczyny niezgodności sald");
      Grid documents(causes.wnd());
      EXPECT_EQ(documents.Column(L"Dokument"), Texts{L"FZ 1"});
      EXPECT_EQ(documents.Column(L"Kwota zapisów"), Texts{L"2 000,00"});
      causes.Click(IDCANCEL);
    });
    Grid(wizard.wnd()).ClickRow(1);
    wizard.OpenContextMenu();

    DenyAccess(kAccessSettlementCauses);
    user_.ExpectMenu(kCmdPrzyczynyWszystkich);
    wizard.Click(kCmdPrzyczynyWszystkich);
    EXPECT_EQ(presenter_.TakeTexts().size(), 1u) << "the host's refusal, and no window";
    wizard.Click(IDCANCEL);
  });
}

}  // namespace
}  // namespace test
