#include "module/openingbalance/windows/editor/bo_edit_grid.h"
#include "platform/base/format.h"
#include "tests/module/openingbalance/balance_test.h"

namespace test {
namespace {

using testing::ElementsAre;

// Counts what the grid tells its window.
class Window final : public BOEditGridHost {
 public:
  void PokazWiersze() override { ++rows_shown; }
  void PokazKomorki() override {}
  void ZglosZmiane() override { ++changes; }
  CWnd* Okno() override { return nullptr; }
  com::Ptr<IFlgProgress> Postep() override { return progress; }

  int changes = 0;
  int rows_shown = 0;
  com::Ptr<IFlgProgress> progress;
};

// Keeps the steps that it is shown.
class Progress final : public com::Implements<IFlgProgress> {
 public:
  HRESULT Begin() override { return Note(L"begin"); }
  HRESULT End() override { return Note(L"end"); }
  HRESULT BeginStage(TextView text, LONG lower, LONG upper) override {
    return Note(base::Format(L"stage %ls%ld-%ld", text, lower, upper));
  }
  HRESULT SetPosition(LONG position) override {
    if (position == failing_position) return E_FAIL;
    last_position = position;
    return S_OK;
  }
  HRESULT EndStage() override { return Note(L"end stage"); }
  HRESULT SetTitle(TextView title) override { return Note(CString(title)); }
  HRESULT ClearTitle() override { return Note(L"clear"); }
  HRESULT SetMessage(TextView text) override {
    messages.emplace_back(text);
    return S_OK;
  }

  std::vector<CString> calls;
  // Apart from the calls, since there is one for each account.
  std::vector<CString> messages;
  LONG last_position = 0;
  LONG failing_position = 0;

 private:
  HRESULT Note(CString call) {
    calls.push_back(std::move(call));
    return S_OK;
  }
};

// The grid's rules, driven by keys without a screen, over a balance that is being entered.
class EditGridTest : public BalanceTest {
 protected:
  EditGridTest() {
    for (const TextView number : {L"100", L"201", L"202"}) AddAccount(number);
    AddAccount(L"300", {{L"ko_Bilansowe", false}, {L"ko_Wynikowe", true}});
    AddAccount(L"230");
    AddAccount(L"230-00001");
    AddAccount(L"230-00005");
  }

  // The balance's editor grid over its totals as stored.
  CBOEditGrid& Open() {
    balance_ = NewBalance();
    com::Check(balance_->OtworzLubUtworz(factory()));
    grid_ = std::make_unique<CBOEditGrid>(*balance_);
    grid_->SetHost(&window_);
    _RecordsetPtr totals;
    com::Check(balance_->PodajSaldaKont(&totals));
    grid_->Zaladuj(totals);
    return *grid_;
  }

  // Text as typed; \n is Enter, \t Tab, \b Backspace, \x7f Delete, \x1b Esc.
  void Type(TextView keys) {
    for (const wchar_t key : keys) {
      switch (key) {
        case L'\n':
          grid_->OnKey({VK_RETURN});
          break;
        case L'\t':
          grid_->OnKey({VK_TAB});
          break;
        case L'\b':
          grid_->OnKey({VK_BACK});
          break;
        case L'\x7f':
          grid_->OnKey({VK_DELETE});
          break;
        case L'\x1b':
          grid_->OnKey({VK_ESCAPE});
          break;
        default:
          grid_->OnText(TextView(&key, 1));
      }
    }
  }

  std::vector<CString> Accounts() const {
    std::vector<CString> numbers;
    for (int row = 0; row < grid_->PodajWierszDopisywania(); ++row)
      numbers.push_back(grid_->Wartosc(row, L"ko_Nr").TextOr(L"?"));
    return numbers;
  }

  // "account side amount" of the balance's positions as it holds them now.
  CString Position(TextView account, LONG side) const {
    base::Money amount;
    base::Money in_currency;
    CString currency;
    LONG id = 0;
    if (balance_->PodajPozycje(account, side, &amount, &in_currency, &currency, &id) != S_OK) return L"none";
    return amount.ToText(2) + L" " + currency;
  }

  std::pair<int, LONG> Cursor() const { return {grid_->BiezacyWiersz(), grid_->BiezacaKolumna()}; }

  Window window_;
  com::Ptr<CCoBilansOtwarcia> balance_;
  std::unique_ptr<CBOEditGrid> grid_;
};

TEST_F(EditGridTest, EnterLeadsFromTheAccountToItsDebitAndCreditAndTheTotalsFollowEveryAmount) {
  CBOEditGrid& grid = Open();
  Type(L"100\n");
  EXPECT_EQ(Cursor(), std::pair(0, LONG{kKolumnaKwotaWn}));
  Type(L"1 250,5\n");
  EXPECT_EQ(Cursor(), std::pair(0, LONG{kKolumnaKwotaMa}));
  EXPECT_EQ(grid.RoznicaBilansowa(), L"Różnica bilansowa: 1 250,50 (Wn)");
  EXPECT_TRUE(grid.Footer(grid.KolumnaZId(kKolumnaNazwa)).alarming);
  Type(L"\n");
  EXPECT_EQ(Cursor(), std::pair(1, LONG{kKolumnaKonto}));
  Type(L"201\n\t");
  EXPECT_EQ(Cursor(), std::pair(1, LONG{kKolumnaKwotaMa}));
  Type(L"1250,50\n");

  EXPECT_EQ(Accounts(), (std::vector<CString>{L"100", L"201"}));
  EXPECT_EQ(Position(L"100", kStronaWn), L"1250.50 PLN");
  EXPECT_EQ(Position(L"201", kStronaMa), L"1250.50 PLN");
  EXPECT_EQ(grid.CellAt(0, grid.KolumnaZId(kKolumnaKwotaWn)).text, L"1 250,50");
  EXPECT_EQ(grid.Footer(grid.KolumnaZId(kKolumnaKwotaMa)).text, L"1 250,50");
  EXPECT_EQ(grid.RoznicaBilansowa(), L"");
  EXPECT_FALSE(grid.Footer(grid.KolumnaZId(kKolumnaNazwa)).alarming);
  EXPECT_EQ(Cursor(), std::pair(2, LONG{kKolumnaKonto}));
  EXPECT_EQ(window_.changes, 2);
  EXPECT_THAT(questions, ElementsAre());
}

// Shift+Tab once went right from an account's number, and Tab left from its currency mark.
TEST_F(EditGridTest, TabAndShiftTabGoThroughTheAmountsInTheirOrder) {
  struct Case {
    std::pair<int, LONG> from;
    bool backwards;
    std::pair<int, LONG> to;
  };
  const Case cases[] = {
      {{0, kKolumnaKonto}, false, {0, kKolumnaKwotaWn}},
      {{0, kKolumnaKwotaWn}, false, {0, kKolumnaKwotaMa}},
      {{0, kKolumnaKwotaMa}, false, {1, kKolumnaKwotaWn}},
      {{0, kKolumnaWaluta}, false, {1, kKolumnaKwotaWn}},
      {{1, kKolumnaKwotaMa}, false, {2, kKolumnaKonto}},
      {{1, kKolumnaKwotaMa}, true, {1, kKolumnaKwotaWn}},
      {{1, kKolumnaKwotaWn}, true, {0, kKolumnaKwotaMa}},
      {{1, kKolumnaKonto}, true, {0, kKolumnaKwotaMa}},
      {{1, kKolumnaRozrachunkowe}, true, {0, kKolumnaKwotaMa}},
      {{1, kKolumnaWaluta}, true, {1, kKolumnaKwotaMa}},
      {{2, kKolumnaKonto}, true, {1, kKolumnaKwotaMa}},
      {{0, kKolumnaKonto}, true, {0, kKolumnaKonto}},
  };
  Enter({L"100 Wn 10", L"201 Ma 10"});
  CBOEditGrid& grid = Open();
  for (const Case& tab : cases) {
    SCOPED_TRACE(testing::Message() << tab.from.first << " " << tab.from.second << " " << tab.backwards);
    grid.UstawBiezacaKomorke(tab.from.first, tab.from.second);
    grid.OnKey({.code = VK_TAB, .shift = tab.backwards});
    EXPECT_EQ(Cursor(), tab.to);
  }
}

TEST_F(EditGridTest, AnAccountThatCannotBeEnteredIsRefusedAndWhatWasTypedStays) {
  struct Case {
    TextView typed;
    TextView message;
  };
  const Case cases[] = {
      {L"300", L"Podane konto nie jest bilansowe."},
      {L"230", L"Konto posiada kolejne poziomy analityki."},
      {L"999", L"Konto nie istnieje w planie kont. Dodać nowe konto?"},
      {L"2", L"Niepoprawny numer konta albo brak konta nadrzędnego w planie kont."},
  };
  CBOEditGrid& grid = Open();
  for (const Case& refused : cases) {
    SCOPED_TRACE(CString(refused.typed));
    questions.clear();
    Type(CString(refused.typed) + L"\n");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_THAT(questions[0], testing::StartsWith(CString(refused.message).substr(0, 12)));
    EXPECT_EQ(grid.Pending(), CString(refused.typed));
    EXPECT_EQ(grid.PodajWierszDopisywania(), 0);
    Type(L"\x1b");
    EXPECT_EQ(grid.Pending(), std::nullopt);
  }
  EXPECT_EQ(window_.changes, 0);
}

TEST_F(EditGridTest, AnAccountAlreadyEnteredTakesTheCursorToItsRow) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  CBOEditGrid& grid = Open();
  grid.UstawBiezacaKomorke(grid.PodajWierszDopisywania(), kKolumnaKonto);
  Type(L"201\n");
  EXPECT_THAT(questions, ElementsAre(L"Konto już istnieje w bilansie otwarcia."));
  EXPECT_EQ(Cursor(), std::pair(1, LONG{kKolumnaKonto}));
  EXPECT_EQ(grid.Pending(), std::nullopt);
  EXPECT_EQ(Accounts(), (std::vector<CString>{L"100", L"201"}));
}

TEST_F(EditGridTest, FindingGoesByNumberOrNameFromTheCursorRoundToTheFirstAndCommitsTheAmountFirst) {
  AddAccount(L"240", {{L"ko_Nazwa", L"Rozrachunki publicznoprawne"}});
  Enter({L"100 Wn 10", L"201 Ma 5", L"240 Ma 5"});
  CBOEditGrid& grid = Open();
  grid.UstawBiezacaKomorke(0, kKolumnaKwotaWn);
  Type(L"12");
  EXPECT_TRUE(grid.OnFind(L"PUBLICZNO", false));
  EXPECT_EQ(Cursor(), std::pair(2, LONG{kKolumnaKwotaWn}));
  EXPECT_EQ(grid.SumaWn(), Zl(12));
  EXPECT_TRUE(grid.OnFind(L"20", false));
  EXPECT_EQ(Cursor(), std::pair(1, LONG{kKolumnaKwotaWn}));
  EXPECT_TRUE(grid.OnFind(L"0", true));
  EXPECT_EQ(Cursor(), std::pair(2, LONG{kKolumnaKwotaWn}));
  EXPECT_TRUE(grid.OnFind(L"0", true));
  EXPECT_EQ(Cursor(), std::pair(0, LONG{kKolumnaKwotaWn}));
  EXPECT_FALSE(grid.OnFind(L"999", true));
  EXPECT_EQ(Cursor(), std::pair(0, LONG{kKolumnaKwotaWn}));
}

TEST_F(EditGridTest, AShortAnalyticNumberIsCompletedAsTheAccountsBesideIt) {
  Open();
  Type(L"230-5\n");
  EXPECT_EQ(Accounts(), (std::vector<CString>{L"230-00005"}));
  EXPECT_THAT(questions, ElementsAre());
}

// The typed text once went into the position as whatever the parse made of it.
TEST_F(EditGridTest, AnAmountThatIsNoAmountIsRefusedAndNothingIsStored) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  CBOEditGrid& grid = Open();
  grid.UstawBiezacaKomorke(0, kKolumnaKwotaWn);
  Type(L"12x\n");
  EXPECT_THAT(questions, ElementsAre(L"Wpisany tekst nie jest kwotą: „12x”."));
  EXPECT_EQ(grid.Pending(), L"12x");
  EXPECT_EQ(Cursor(), std::pair(0, LONG{kKolumnaKwotaWn}));
  EXPECT_EQ(Position(L"100", kStronaWn), L"10.00 PLN");
  EXPECT_EQ(grid.SumaWn(), Zl(10));
  EXPECT_EQ(window_.changes, 0);
  Type(L"\b\b\b7\n");
  EXPECT_EQ(Position(L"100", kStronaWn), L"7.00 PLN");
  EXPECT_EQ(grid.SumaWn(), Zl(7));
  // One too large for an amount once left the grid by an error, past its message.
  questions.clear();
  grid.UstawBiezacaKomorke(0, kKolumnaKwotaWn);
  Type(L"99999999999999999999\n");
  EXPECT_THAT(questions, ElementsAre(L"Wpisany tekst nie jest kwotą: „99999999999999999999”."));
  EXPECT_EQ(grid.Pending(), L"99999999999999999999");
  EXPECT_EQ(Position(L"100", kStronaWn), L"7.00 PLN");
}

// Clearing entries changed the balance without a word to the window, so a correction that only cleared them
// was recorded as none.
TEST_F(EditGridTest, ClearingEntriesCountsAsAChangeOfTheBalance) {
  Enter({L"100 Wn 10", L"201 Ma 10", L"202 Ma 5"});
  CBOEditGrid& grid = Open();
  ASSERT_EQ(grid.UsunZapisyKonta(2), S_OK);
  EXPECT_EQ(window_.changes, 1);
  EXPECT_EQ(Position(L"202", kStronaMa), L"0.00 PLN");
  EXPECT_EQ(grid.SumaMa(), Zl(10));
  ASSERT_EQ(grid.UsunWszystkieZapisy(), S_OK);
  EXPECT_GE(window_.changes, 2);
  EXPECT_EQ(Position(L"100", kStronaWn), L"0.00 PLN");
  EXPECT_EQ(grid.SumaWn(), base::Money());
}

TEST_F(EditGridTest, DeleteTakesAwayOnlyARowWithoutAmountsAndOnAnAmountTypesItAnew) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  CBOEditGrid& grid = Open();
  grid.UstawBiezacaKomorke(grid.PodajWierszDopisywania(), kKolumnaKonto);
  Type(L"202\n");
  grid.UstawBiezacaKomorke(0, kKolumnaKonto);
  Type(L"\x7f");
  grid.UstawBiezacaKomorke(2, kKolumnaKonto);
  Type(L"\x7f");
  EXPECT_EQ(Accounts(), (std::vector<CString>{L"100", L"201"}));
  grid.UstawBiezacaKomorke(0, kKolumnaKwotaWn);
  Type(L"\x7f\n");
  EXPECT_EQ(Position(L"100", kStronaWn), L"0.00 PLN");
  EXPECT_EQ(grid.RoznicaBilansowa(), L"Różnica bilansowa: 10,00 (Ma)");
}

TEST_F(EditGridTest, TypingInTheAccountColumnFindsTheFirstAccountThatBeginsSoOrGoesToTheNewRow) {
  Enter({L"100 Wn 10", L"201 Ma 5", L"202 Ma 5"});
  CBOEditGrid& grid = Open();
  Type(L"20");
  EXPECT_EQ(Cursor(), std::pair(1, LONG{kKolumnaKonto}));
  EXPECT_EQ(grid.Pending(), std::nullopt);
  Type(L"2");
  EXPECT_EQ(Cursor(), std::pair(2, LONG{kKolumnaKonto}));
  // An apostrophe once broke the search, which put the text into its criterion as it stood.
  grid.UstawBiezacaKomorke(0, kKolumnaKonto);
  Type(L"2'");
  EXPECT_EQ(Cursor(), std::pair(3, LONG{kKolumnaKonto}));
  EXPECT_EQ(grid.Pending(), L"2'");
}

TEST_F(EditGridTest, AReadOnlyGridTakesNoTyping) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  CBOEditGrid& grid = Open();
  grid.OnSetReadOnly(true);
  grid.UstawBiezacaKomorke(0, kKolumnaKwotaWn);
  Type(L"5\n");
  grid.UstawBiezacaKomorke(grid.PodajWierszDopisywania(), kKolumnaKonto);
  Type(L"202\n");
  grid.OnKey({VK_F2});
  // A number that no row begins with once went on into the new row, which then took it as a new account.
  grid.UstawBiezacaKomorke(0, kKolumnaKonto);
  Type(L"202\n");
  EXPECT_EQ(grid.Pending(), std::nullopt);
  EXPECT_EQ(Position(L"100", kStronaWn), L"10.00 PLN");
  EXPECT_EQ(Accounts(), (std::vector<CString>{L"100", L"201"}));
  EXPECT_EQ(window_.changes, 0);
  EXPECT_THAT(questions, ElementsAre());
}

TEST_F(EditGridTest, LoadingAllAccountsAddsTheBalanceLeavesThatAreMissingInTheirOrder) {
  Enter({L"201 Ma 10", L"100 Wn 10"});
  CBOEditGrid& grid = Open();
  grid.WczytajWszystkieKonta();
  EXPECT_EQ(Accounts(), (std::vector<CString>{L"100", L"201", L"202", L"230-00001", L"230-00005"}));
  EXPECT_EQ(Cursor(), std::pair(2, LONG{kKolumnaKonto}));
  grid.WczytajWszystkieKonta();
  EXPECT_EQ(grid.PodajWierszDopisywania(), 5);
  EXPECT_EQ(window_.changes, 0);
}

// A row without an account's key, as the totals give for a position whose account is not in the chart, once
// stopped the loading.
TEST_F(EditGridTest, LoadingAllAccountsPassesOverARowWithoutAnAccount) {
  Enter({L"100 Wn 10"});
  CBOEditGrid& grid = Open();
  _Recordset& rows = *grid.Recordset();
  rows.AddNew();
  rows.PutValue(L"ko_Nr", L"999");
  rows.Update();
  ASSERT_EQ(grid.Wartosc(1, L"ko_Id").vt(), VT_NULL);
  grid.WczytajWszystkieKonta();
  EXPECT_EQ(Accounts(), (std::vector<CString>{L"100", L"999", L"201", L"202", L"230-00001", L"230-00005"}));
}

// Beyond a hundred accounts the loading shows its progress, whose interface it once used when there was
// none.
TEST_F(EditGridTest, ManyAccountsAreLoadedWithProgressOrNotAtAllWithoutIt) {
  for (int account = 0; account < 96; ++account) AddAccount(base::Format(L"4%02d", account));
  CBOEditGrid& grid = Open();
  grid.WczytajWszystkieKonta();
  EXPECT_THAT(questions,
              ElementsAre(L"Nie można wczytać tylu kont naraz: program nie pokazuje postępu pracy."));
  EXPECT_EQ(grid.PodajWierszDopisywania(), 0);

  const auto progress = com::Make<Progress>();
  window_.progress = progress;
  grid.WczytajWszystkieKonta();
  EXPECT_EQ(grid.PodajWierszDopisywania(), 101);
  EXPECT_THAT(progress->calls, ElementsAre(L"begin", L"Wczytywanie wszystkich kont bilansowych",
                                           L"stage 1-101", L"end stage", L"clear", L"end"));
  EXPECT_EQ(progress->last_position, 101);
  ASSERT_EQ(progress->messages.size(), 101U);
  EXPECT_EQ(progress->messages.front(), L"Konto: 100");
  EXPECT_EQ(progress->messages.back(), L"Konto: 495");
}

// A failure part-way through the loading once left the grid's drawing locked, without the rows it had added.
TEST_F(EditGridTest, LoadingThatFailsPartWayShowsTheRowsItAdded) {
  for (int account = 0; account < 96; ++account) AddAccount(base::Format(L"4%02d", account));
  CBOEditGrid& grid = Open();
  const auto progress = com::Make<Progress>();
  progress->failing_position = 50;
  window_.progress = progress;
  EXPECT_THROW(grid.WczytajWszystkieKonta(), _com_error);
  EXPECT_EQ(grid.PodajWierszDopisywania(), 49);
  EXPECT_EQ(window_.rows_shown, 1);
  EXPECT_EQ(Cursor(), std::pair(0, LONG{kKolumnaKonto}));
  EXPECT_THAT(progress->calls, ElementsAre(L"begin", L"Wczytywanie wszystkich kont bilansowych",
                                           L"stage 1-101", L"end stage", L"clear", L"end"));
}

}  // namespace
}  // namespace test
