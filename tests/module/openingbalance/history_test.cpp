#include "module/api/errors.h"
#include "module/api/rights.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"
#include "tests/module/openingbalance/balance_test.h"

namespace test {
namespace {

// The change log as the history windows read it.
class HistoryTest : public BalanceTest {
 protected:
  HistoryTest() {
    for (const TextView number : {L"100", L"201"}) AddAccount(number);
    Sql(L"UPDATE pd_Uzytkownik SET uz_Imie = 'Jan', uz_Nazwisko = 'Kowalski' WHERE uz_Id = 1");
  }

  // The history that the window is shown, read while it is open.
  std::string Shown(std::function<std::string(BO::IHistBO&)> read) {
    std::string seen;
    history = [&](BO::IHistBO& shown) { seen = read(shown); };
    EXPECT_EQ(NewBalance()->Historia(nullptr), S_OK);
    history = nullptr;
    return seen;
  }

  static std::string Lines(BO::IHistBO& shown) {
    const _RecordsetPtr changes = shown.PodajHistorie();
    changes->PutFilter(L"Typ=0 OR Typ=2");
    std::string lines;
    for (_Recordset& change : CRsRange(changes)) {
      lines += base::ToUtf8(change.GetValue(L"Typ").ToText() + L'|' +
                            change.GetValue(L"Modyfikowal").TextOr(L"NULL") + L'|' +
                            change.GetValue(L"Hid").TextOr(L"NULL")) +
               "; ";
    }
    return lines;
  }

  static std::string DetailLines(const _RecordsetPtr& details) {
    std::string lines;
    for (_Recordset& detail : CRsRange(details)) {
      lines +=
          base::ToUtf8(detail.GetValue(L"Konto").text() + L'|' + detail.GetValue(L"Strona").ToText() + L'|' +
                       detail.GetValue(L"Typ").ToText() + L'|' + detail.GetValue(L"StanPrzed").ToText() +
                       L'|' + detail.GetValue(L"StanPo").ToText()) +
          "; ";
    }
    return lines;
  }
};

TEST_F(HistoryTest, ChangesNameTheirUsers) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  ASSERT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), 1), S_OK);
  Sql(L"INSERT INTO dkr_BilansOtwarciaZmiana (boz_Id, boz_IdBO, boz_Typ, boz_IdModyfikowal) "
      L"SELECT 900, bo_Id, 0, 77 FROM dkr_BilansOtwarcia");
  Sql(L"INSERT INTO dkr_BilansOtwarciaZmiana (boz_Id, boz_IdBO, boz_Typ) SELECT 901, bo_Id, 2 FROM "
      L"dkr_BilansOtwarcia");

  const std::string host = base::ToUtf8(DrvGetComputerName(false));
  EXPECT_EQ(Shown(Lines), "2|Kowalski Jan|" + host + "; 0|Kowalski Jan|" + host +
                              "; 0|(brak danych użytkownika)|NULL; 2|(brak danych użytkownika)|NULL; ");
}

TEST_F(HistoryTest, DetailsAreThoseOfTheChangeAsked) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  const auto balance = FetchBalance();
  com::Check(balance->LockItem());
  balance->ZapiszPozycjePrzeniesienia(
      balance->ZapiszZmiane(kPrzeniesienieBO, balance->BiezacyUzytkownikICzas()));
  com::Check(balance->Update());
  const Variant carried =
      SelectValue(connection_, L"SELECT boz_Id FROM dkr_BilansOtwarciaZmiana WHERE boz_Typ = 3");

  EXPECT_EQ(Shown([&](BO::IHistBO& shown) { return DetailLines(shown.PodajSzczegolyZmiany(carried)); }),
            "100|1|1|0|10; 201|2|1|0|10; ");
  EXPECT_EQ(Shown([&](BO::IHistBO& shown) {
              return DetailLines(shown.PodajSzczegolyZmiany(Variant(SHORT(carried.ToLong()))));
            }),
            "");
  EXPECT_EQ(
      Shown([&](BO::IHistBO& shown) { return DetailLines(shown.PodajSzczegolyZmiany(Variant(LONG{-1}))); }),
      "");
}

TEST_F(HistoryTest, YearWithoutABalanceShowsAnEmptyHistory) {
  EXPECT_EQ(Shown([](BO::IHistBO& shown) {
              const _RecordsetPtr changes = shown.PodajHistorie();
              return std::to_string(changes->GetFieldCount()) + "|" + RowsText(changes);
            }),
            "5|");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarcia"), "0");
}

TEST_F(HistoryTest, HistoryNeedsItsRight) {
  LogInWithRights({kRightBOWprowadzanie});
  EXPECT_EQ(NewBalance()->Historia(nullptr), E_ACCESSDENIED);
}

}  // namespace
}  // namespace test
