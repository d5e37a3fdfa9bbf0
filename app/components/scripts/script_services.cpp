#include "app/components/scripts/script_services.h"

#include "module/api/scripting/services.h"
#include "platform/base/text.h"
#include "platform/com/member_table.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// The dko_Status of the opening balance's positions.
constexpr LONG kOpeningBalance = 5;

// An account's amounts, as its script object asks for them.
struct AccountAmounts {
  base::Money debit;
  base::Money credit;

  HRESULT StoreIn(base::Money* debit_out, base::Money* credit_out) const {
    com::Check(com::Store(debit_out, debit));
    return com::Store(credit_out, credit);
  }
};

class AccountBalances final : public com::Implements<IAccountBalances> {
 public:
  HRESULT OtherBalanceQuery1() override { return E_NOTIMPL; }
  HRESULT OtherBalanceQuery3() override { return E_NOTIMPL; }
  HRESULT OtherBalanceQuery4() override { return E_NOTIMPL; }

  HRESULT GetBalance(IFlgInstance* instance, LONG year_id, TextView number, base::Money* debit,
                     base::Money* credit) override {
    return GetBalanceIn(instance, year_id, number, {}, debit, credit);
  }

  HRESULT GetBalanceIn(IFlgInstance* instance, LONG year_id, TextView number, TextView currency,
                       base::Money* debit, base::Money* credit) override {
    return com::Guarded(
        [&] { return Net(Sum(instance, year_id, number, currency, {})).StoreIn(debit, credit); });
  }

  HRESULT GetBalanceAt(IFlgInstance* instance, LONG year_id, base::DateTime date, TextView number,
                       base::Money* debit, base::Money* credit) override {
    return GetBalanceAtIn(instance, year_id, date, number, {}, debit, credit);
  }

  HRESULT GetBalanceAtIn(IFlgInstance* instance, LONG year_id, base::DateTime date, TextView number,
                         TextView currency, base::Money* debit, base::Money* credit) override {
    return com::Guarded([&] {
      const CString condition = SqlText(L"AND (dko_Status = %ld OR %ls)", kOpeningBalance, Until(date));
      return Net(Sum(instance, year_id, number, currency, condition)).StoreIn(debit, credit);
    });
  }

  HRESULT GetTurnover(IFlgInstance* instance, LONG year_id, base::DateTime from, base::DateTime to,
                      TextView number, TextView currency, base::Money* debit, base::Money* credit) override {
    return com::Guarded([&] {
      const CString condition = SqlText(L"AND dko_Status <> %ld AND dko_DataDekretacji >= %ls AND %ls",
                                        kOpeningBalance, VariantToSql(from.Date()), Until(to));
      return Sum(instance, year_id, number, currency, condition).StoreIn(debit, credit);
    });
  }

 private:
  static CString Until(base::DateTime day) {
    return SqlText(L"dko_DataDekretacji < DATEADD(day, 1, %ls)", VariantToSql(day.Date()));
  }

  static AccountAmounts Sum(IFlgInstance* instance, LONG year_id, TextView number, TextView currency,
                            TextView condition) {
    const TextView suffix = currency.empty() ? L"" : L"Waluta";
    const CString in_currency =
        currency.empty() ? L"" : SqlText(L"AND dko_Waluta = '%ls'", SqlOkStringW(currency));
    const _RecordsetPtr sums =
        Select(SelectConnection(instance),
               L"SELECT SUM(dko_KwotaWn%ls), SUM(dko_KwotaMa%ls) FROM dkr_Pozycja "
               L"WHERE dko_IdRoku = %ld AND (dko_Konto = '%ls' OR dko_Konto LIKE '%ls-%%') %ls %ls",
               suffix, suffix, year_id, SqlOkStringW(number), SqlLikeString(number), in_currency, condition);
    return {sums->GetValue(0).MoneyOr({}), sums->GetValue(1).MoneyOr({})};
  }

  static AccountAmounts Net(const AccountAmounts& sums) {
    const base::Money smaller = std::min(sums.debit, sums.credit);
    return {sums.debit - smaller, sums.credit - smaller};
  }
};

class ConnectionDescription final : public com::Implements<IConnectionDescription> {
 public:
  HRESULT Describe(TextView data_source, TextView catalog, CString* description) override {
    return com::Store(description,
                      Setting(L"Data Source", data_source) + Setting(L"Initial Catalog", catalog));
  }

  HRESULT AddBindToken(TextView description, TextView token, CString* with_token) override {
    return com::Store(with_token, CString(description) + Setting(L"Bind Token", token));
  }

 private:
  static CString Setting(TextView name, TextView value) {
    return base::Format(L"%ls=\"%ls\";", name, base::Replace(value, L"\"", L"\"\""));
  }
};

class RelatedObject final : public com::Dispatched<com::Implements<IRelatedObject>> {
 public:
  HRESULT SetConnection(_Connection* connection) override { return com::Store(&connection_, connection); }
  HRESULT Open(LONG id) override { return connection_ ? com::Store(&id_, id) : E_UNEXPECTED; }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Get(L"Id", [](RelatedObject& self) { return self.id_; }),
        com::Get(L"Polaczenie", [](RelatedObject& self) { return self.connection_; }),
    };
    return table;
  }

 private:
  _ConnectionPtr connection_;
  LONG id_ = 0;
};

}  // namespace

com::Ptr<IUnknown> MakeAccountBalances() { return com::Make<AccountBalances>(); }
com::Ptr<IUnknown> MakeConnectionDescription() { return com::Make<ConnectionDescription>(); }
com::Ptr<IUnknown> MakeRelatedObject() { return com::Make<RelatedObject>(); }

}  // namespace app
