#include "app/commands/demo/demo_postings.h"

#include <algorithm>
#include <span>

#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

enum PostingStatus : LONG { kBooked = 1, kOpeningBalance = 5 };
enum Side : LONG { kDebit = 1, kCredit = 2 };

// Where the result accounts are closed at the end of the year.
constexpr TextView kFinancialResult = L"860";
// The currency account, valued in EUR.
constexpr TextView kEuroAccount = L"130-3";

struct Entry {
  int day_of_year;
  TextView debit;
  TextView credit;
  LONG amount;
  TextView description;
};

constexpr Entry kLastYear[] = {
    {2, L"130-1-001", L"801", 100'000, L"Wpłata kapitału zakładowego"},
    {5, L"100-1-001", L"130-1-001", 3'000, L"Zasilenie kasy"},
    {20, L"010-4", L"202-00011", 48'000, L"Zakup samochodu dostawczego"},
    {20, L"222-1", L"202-00011", 11'040, L"Zakup samochodu dostawczego, VAT"},
    {34, L"202-00011", L"130-1-001", 59'040, L"Zapłata za samochód"},
    {75, L"330-1", L"202-00001", 26'000, L"Zakup tarcicy"},
    {75, L"222-1", L"202-00001", 5'980, L"Zakup tarcicy, VAT"},
    {96, L"202-00001", L"130-1-001", 20'000, L"Częściowa zapłata za tarcicę"},
    {160, L"201-00015", L"730-1", 41'000, L"Sprzedaż towarów"},
    {160, L"201-00015", L"221-1", 9'430, L"Sprzedaż towarów, VAT"},
    {160, L"731", L"330-1", 18'500, L"Wydanie towarów z magazynu"},
    {190, L"130-1-001", L"201-00015", 50'430, L"Zapłata odbiorcy"},
    {300, L"201-00021", L"702-1-02", 12'000, L"Montaż mebli"},
    {300, L"201-00021", L"221-1", 2'760, L"Montaż mebli, VAT"},
    {360, L"404-1", L"230-00001", 6'200, L"Wynagrodzenie za grudzień"},
    {365, L"400-1", L"070-4", 8'800, L"Amortyzacja samochodu"},
};

// Euros bought and paid out, at the rate of the day; the other side is in PLN.
struct EuroEntry {
  int day_of_year;
  TextView debit;
  TextView credit;
  LONG euros;
  TextView rate;
  TextView description;
};

constexpr EuroEntry kLastYearInEuro[] = {
    {40, kEuroAccount, L"130-1-001", 5'000, L"4.3000", L"Zakup walut"},
    {130, kEuroAccount, L"130-1-001", 2'000, L"4.3500", L"Zakup walut"},
    {200, L"330-1", kEuroAccount, 3'000, L"4.3000", L"Zakup okuć w Niemczech"},
};

constexpr Entry kThisYear[] = {
    {5, L"130-1-002", L"130-1-001", 15'000, L"Zasilenie rachunku płacowego"},
    {9, L"230-00001", L"130-1-002", 6'200, L"Wypłata wynagrodzenia za grudzień"},
    {12, L"130-1-001", L"201-00021", 14'760, L"Zapłata za montaż mebli"},
    {15, L"402-3", L"202-00006", 3'500, L"Czynsz za styczeń"},
    {15, L"222-1", L"202-00006", 805, L"Czynsz za styczeń, VAT"},
    {19, L"202-00001", L"130-1-001", 11'980, L"Zapłata reszty za tarcicę"},
    {23, L"234-00004", L"100-1-001", 500, L"Zaliczka na paliwo"},
    {31, L"404-1", L"230-00002", 5'900, L"Wynagrodzenie za styczeń"},
    {44, L"201-00017", L"702-1-01", 9'000, L"Projekt salonu wystawowego"},
    {44, L"201-00017", L"221-1", 2'070, L"Projekt salonu wystawowego, VAT"},
    {58, L"201-00030", L"730-3", 7'400, L"Dostawa towarów do Czech"},
    {58, L"731", L"330-1", 4'100, L"Wydanie towarów z magazynu"},
};

class Ledger {
 public:
  Ledger(IFlgDataFactory* factory, LONG year_id)
      : factory_(factory),
        year_id_(year_id),
        first_day_(SelectValue(ActiveConnection(factory),
                               L"SELECT robr_DataOd FROM pd_RokObrotowy WHERE robr_Id=%ld", year_id)
                       .ToDate()) {}

  void Book(std::span<const Entry> entries) const {
    for (const Entry& entry : entries) {
      const base::Money amount = base::Money::FromInteger(entry.amount);
      Post(kBooked, Day(entry.day_of_year), entry.debit, amount, entry.description);
      Post(kBooked, Day(entry.day_of_year), entry.credit, -amount, entry.description);
    }
  }

  void Book(std::span<const EuroEntry> entries) const {
    for (const EuroEntry& entry : entries) {
      const base::Money euros = base::Money::FromInteger(entry.euros);
      const base::Money rate = *base::Money::Parse(entry.rate);
      const base::Money amount = euros.Times(rate, base::Rounding::kHalfAwayFromZero);
      const auto side = [&](TextView account, bool credit) {
        const base::Money home = credit ? -amount : amount;
        return account == kEuroAccount ? Amounts{home, credit ? -euros : euros, L"EUR", rate}
                                       : Amounts{home, home, L"PLN", base::Money::FromInteger(1)};
      };
      Post(kBooked, Day(entry.day_of_year), entry.debit, side(entry.debit, false), entry.description);
      Post(kBooked, Day(entry.day_of_year), entry.credit, side(entry.credit, true), entry.description);
    }
  }

  // Moves the balance of each result account to the financial result on the year's last day.
  void CloseResults() const {
    const _RecordsetPtr balances = Select(
        ActiveConnection(factory_),
        L"SELECT dko_Konto, SUM(ISNULL(dko_KwotaWn, 0) - ISNULL(dko_KwotaMa, 0)) FROM dkr_Pozycja "
        L"INNER JOIN pk_Borvalin ON ko_IdRokuObrotowego=dko_IdRoku AND ko_Nr=dko_Konto "
        L"WHERE dko_IdRoku=%ld AND ko_Wynikowe=1 GROUP BY dko_Konto HAVING SUM(ISNULL(dko_KwotaWn, 0) - "
        L"ISNULL(dko_KwotaMa, 0))<>0 ORDER BY dko_Konto",
        year_id_);
    const base::DateTime last_day =
        SelectValue(ActiveConnection(factory_), L"SELECT robr_DataDo FROM pd_RokObrotowy WHERE robr_Id=%ld",
                    year_id_)
            .ToDate();
    for (_Recordset& row : CRsRange(balances)) {
      const base::Money balance = row.GetValue(1).ToMoney();
      Post(kBooked, last_day, row.GetValue(0).text(), -balance, L"Przeksięgowanie na wynik finansowy");
      Post(kBooked, last_day, kFinancialResult, balance, L"Przeksięgowanie na wynik finansowy");
    }
  }

 private:
  // Negative amounts are credits.
  struct Amounts {
    base::Money home;
    base::Money in_currency;
    TextView currency;
    base::Money rate;
  };

  base::DateTime Day(int day_of_year) const {
    return std::min(first_day_.AddDays(day_of_year - 1), base::DateTime::Now().Date());
  }

  void Post(PostingStatus status, base::DateTime day, TextView account, base::Money amount,
            TextView description) const {
    Post(status, day, account, Amounts{amount, amount, L"PLN", base::Money::FromInteger(1)}, description);
  }

  void Post(PostingStatus status, base::DateTime day, TextView account, const Amounts& amounts,
            TextView description) const {
    const bool debit = amounts.home > base::Money();
    const auto sides = [debit](base::Money amount) {
      return debit ? VariantToSql(amount) + L", NULL" : L"NULL, " + VariantToSql(-amount);
    };
    Execute(
        ActiveConnection(factory_),
        L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, dko_Grupa, "
        L"dko_KwotaWn, dko_KwotaMa, dko_KwotaWnWaluta, dko_KwotaMaWaluta, dko_Waluta, dko_Kurs, dko_Opis) "
        L"VALUES (%ld, %ld, '%ls', %ls, %ld, %ld, %ls, %ls, '%ls', %ls, '%ls')",
        NewIdFor(factory_, L"dkr_Pozycja"), year_id_, SqlOkStringW(account), VariantToSql(day), status,
        debit ? kDebit : kCredit, sides(amounts.home), sides(amounts.in_currency),
        SqlOkStringW(amounts.currency), VariantToSql(amounts.rate), SqlOkStringW(description));
  }

  IFlgDataFactory* factory_;
  LONG year_id_;
  base::DateTime first_day_;
};

}  // namespace

void AddDemoPostings(IFlgDataFactory* factory, LONG last_year_id, LONG this_year_id) {
  for (const LONG year_id : {last_year_id, this_year_id}) {
    Execute(ActiveConnection(factory),
            L"UPDATE pk_Borvalin SET ko_Walutowe=1, ko_Waluta='EUR', ko_PodlegaWycenie=1 "
            L"WHERE ko_IdRokuObrotowego=%ld AND ko_Nr='%ls'",
            year_id, kEuroAccount);
  }
  const Ledger last_year(factory, last_year_id);
  last_year.Book(kLastYear);
  last_year.Book(kLastYearInEuro);
  last_year.CloseResults();
  Ledger(factory, this_year_id).Book(kThisYear);
}

}  // namespace app
