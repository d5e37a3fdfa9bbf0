#include "tests/module/openingbalance/balance_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace test {

std::chrono::microseconds TimeOfAChild(const std::function<HRESULT()>& operation) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) _exit(operation() == S_OK ? 0 : 1);
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

BalanceTest::BalanceTest()
    : saved_windows_(OknaBilansuOtwarcia()), messages_([this](const ui::Message& message) {
        questions.push_back(message.text);
        if (answers.empty()) return RefusingAnswerOf(message);
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
      }) {
  OknaBilansuOtwarcia().edytor = [this](CCoBilansOtwarcia& balance, HWND) {
    ++editor_runs;
    EXPECT_TRUE(editor) << "The editor was not expected.";
    return editor ? editor(balance) : WynikEdytoraBO{IDCANCEL, false};
  };
  OknaBilansuOtwarcia().historia = [this](BO::IHistBO& shown, HWND) {
    EXPECT_TRUE(history) << "The history was not expected.";
    if (history) history(shown);
  };
}

BalanceTest::~BalanceTest() { OknaBilansuOtwarcia() = saved_windows_; }

int BalanceTest::RefusingAnswerOf(const ui::Message& message) { return ui::RefusingAnswer(message.style); }

com::Ptr<CCoBilansOtwarcia> BalanceTest::NewBalance() {
  return com::Ptr<CCoBilansOtwarcia>(
      dynamic_cast<CCoBilansOtwarcia*>(com::Create<IBilansOtwarcia>(CLSID_CoBilansOtwarcia).get()));
}

com::Ptr<CCoBilansOtwarcia> BalanceTest::FetchBalance(LONG year_id) {
  const auto balance = NewBalance();
  com::Check(balance->Fetch(factory(), Variant(year_id != 0 ? year_id : year_)));
  return balance;
}

void BalanceTest::Add(CCoBilansOtwarcia& balance, TextView position) {
  const std::vector<CString> words = base::Split(position, L' ');
  const base::Money amount = *base::Money::Parse(words.at(2));
  const CString currency = words.size() > 4 ? words[4] : L"PLN";
  const base::Money in_currency = words.size() > 3 ? *base::Money::Parse(words[3]) : amount;
  com::Check(balance.DodajPozycje(words.at(0), words.at(1) == L"Wn" ? kStronaWn : kStronaMa, amount,
                                  in_currency, currency));
}

HRESULT BalanceTest::SaveAsTheEditorDoes(CCoBilansOtwarcia& balance) {
  if (const HRESULT hr = balance.Validate(); FAILED(hr)) return hr;
  return balance.Update();
}

void BalanceTest::Enter(std::initializer_list<CString> positions) {
  editor = [&](CCoBilansOtwarcia& balance) {
    for (const CString& position : positions) Add(balance, position);
    com::Check(SaveAsTheEditorDoes(balance));
    return WynikEdytoraBO{IDOK, true};
  };
  com::Check(NewBalance()->Wprowadz(nullptr, instance()));
  editor = nullptr;
  editor_runs = 0;
}

std::string BalanceTest::Positions(LONG year_id) {
  return Rows(
      SqlText(L"SELECT dko_Konto, dko_Grupa, dko_KwotaWn, dko_KwotaMa, dko_Waluta, dko_Kurs FROM dkr_Pozycja "
              L"WHERE dko_IdRoku = %ld AND dko_Status = 5 ORDER BY dko_Konto, dko_Grupa",
              year_id != 0 ? year_id : year_));
}

std::string BalanceTest::Changes() {
  return Rows(L"SELECT boz_Typ, boz_IdModyfikowal FROM dkr_BilansOtwarciaZmiana ORDER BY boz_Id");
}

std::string BalanceTest::Details() {
  return Rows(
      L"SELECT bozs_Konto, bozs_Typ, bozs_StanPrzed, bozs_StanPo, bozs_Strona FROM "
      L"dkr_BilansOtwarciaZmianaSzczegoly ORDER BY bozs_IdBOZ, bozs_Konto, bozs_Strona");
}

LONG BalanceTest::AddDocument(LONG type, TextView number, base::Money value, base::Money paid) {
  const LONG id = NewIdFor(factory(), L"nz__Finanse");
  const bool keeps_open_value = type == 39 || type == 40;
  const CString whole = VariantToSql(keeps_open_value ? value - paid : value);
  const CString issued = VariantToSql(keeps_open_value ? value : base::Money());
  const CString splata = VariantToSql(keeps_open_value ? base::Money() : paid);
  Execute(
      connection_,
      L"INSERT INTO nz__Finanse (nzf_Id, nzf_Typ, nzf_Data, nzf_NumerPelny, nzf_Wartosc, nzf_WartoscWaluta, "
      L"nzf_WartoscPierwotna, nzf_WartoscPierwotnaWaluta, nzf_Splata, nzf_SplataWaluta) "
      L"VALUES (%ld, %ld, '20240315', '%ls', %ls, %ls, %ls, %ls, %ls, %ls)",
      id, type, SqlOkStringW(number), whole, whole, issued, issued, splata, splata);
  return id;
}

void BalanceTest::Link(LONG document_id, LONG posting_id, std::optional<base::Money> open_value) {
  Execute(connection_,
          L"INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku, nzd_WartoscBilansowa) "
          L"VALUES (%ld, %ld, %ld, %ls)",
          NewIdFor(factory(), L"nz_RozDekret"), posting_id, document_id, VariantToSql(Variant(open_value)));
}

LONG BalanceTest::Post(TextView account, LONG side, base::Money amount, LONG year_id, LONG status) {
  const LONG id = NewIdFor(factory(), L"dkr_Pozycja");
  const CString amounts =
      side == kStronaWn ? VariantToSql(amount) + L", NULL" : L"NULL, " + VariantToSql(amount);
  Execute(connection_,
          L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_Status, dko_Grupa, dko_KwotaWn, "
          L"dko_KwotaMa) "
          L"VALUES (%ld, %ld, '%ls', %ld, %ld, %ls)",
          id, year_id != 0 ? year_id : year_, SqlOkStringW(account), status, side, amounts);
  return id;
}

}  // namespace test
