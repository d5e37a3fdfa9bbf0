#include "module/chartui/informer/account_reports.h"

#include <map>

#include "module/api/errors.h"
#include "module/chartdata/accounts/account_reads.h"
#include "platform/base/calendar.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

using base::DateTime;
using base::Money;

constexpr LONG kOpeningBalanceStatus = 5;
constexpr LONG kLabelLength = 60;

struct Turnover {
  Money debit;
  Money credit;

  Turnover operator+(const Turnover& other) const { return {debit + other.debit, credit + other.credit}; }
  // The difference, on the side that is greater.
  Turnover Balance() const {
    return debit >= credit ? Turnover{debit - credit, {}} : Turnover{{}, credit - debit};
  }
};

// The first pattern serves the index; the rest tells the sub-accounts from longer numbers.
CString OfAccount(const InformedAccount& account) {
  const CString pattern = SqlLikeString(account.number);
  return SqlText(
      L"dko_IdRoku = %ld AND dko_Konto LIKE '%ls%%' AND (dko_Konto = '%ls' OR dko_Konto LIKE '%ls-%%')",
      account.year.id, pattern, SqlOkStringW(account.number), pattern);
}

CString UpTo(DateTime day) { return L"dko_DataDekretacji < " + VariantToSql(day.Date().AddDays(1)); }

Turnover TurnoverIn(_Recordset& row) {
  return {row.GetValue(L"Wn").MoneyOr({}), row.GetValue(L"Ma").MoneyOr({})};
}

Turnover Sum(_Connection* connection, const InformedAccount& account, TextView condition) {
  return TurnoverIn(*Select(connection,
                            L"SELECT SUM(dko_KwotaWn) AS Wn, SUM(dko_KwotaMa) AS Ma FROM dkr_Pozycja "
                            L"WHERE %ls AND %ls",
                            OfAccount(account), condition));
}

Turnover OpeningBalance(_Connection* connection, const InformedAccount& account) {
  return Sum(connection, account, SqlText(L"dko_Status = %ld", kOpeningBalanceStatus));
}

// By year and month. Every month of the fiscal year is there, and any other that has postings.
std::map<std::pair<int, int>, Turnover> MonthlyTurnover(_Connection* connection,
                                                        const InformedAccount& account) {
  std::map<std::pair<int, int>, Turnover> months;
  const DateTime start = account.year.first_day;
  for (DateTime day = start.AddDays(1 - start.Parts().day); day <= account.year.last_day;
       day = day.AddMonths(1)) {
    months[{day.Parts().year, day.Parts().month}] = {};
  }
  const _RecordsetPtr rows =
      Select(connection,
             L"SELECT YEAR(dko_DataDekretacji), MONTH(dko_DataDekretacji), SUM(dko_KwotaWn) AS Wn, "
             L"SUM(dko_KwotaMa) AS Ma FROM dkr_Pozycja WHERE %ls AND dko_Status <> %ld "
             L"GROUP BY YEAR(dko_DataDekretacji), MONTH(dko_DataDekretacji)",
             OfAccount(account), kOpeningBalanceStatus);
  for (_Recordset& row : CRsRange(rows)) {
    months[{row.GetValue(0).ToLong(), row.GetValue(1).ToLong()}] = TurnoverIn(row);
  }
  return months;
}

_RecordsetPtr NewReport(std::initializer_list<TextView> columns, DataTypeEnum type) {
  const _RecordsetPtr report = ado::NewRecordset();
  report->AppendField(L"Opis", adVarWChar, kLabelLength);
  for (const TextView column : columns) report->AppendField(column, type);
  report->OpenFabricated();
  return report;
}

void AddLine(_Recordset* report, std::initializer_list<Variant> values) {
  report->AddNew();
  for (LONG column = 0; const Variant& value : values) report->PutValue(column++, value);
  report->Update();
}

}  // namespace

InformedAccount ReadInformedAccount(_Connection* connection, LONG account_id) {
  const _RecordsetPtr row =
      Select(connection, L"SELECT ko_Nr, ko_Nazwa, ko_IdRokuObrotowego FROM pk_Borvalin WHERE ko_Id = %ld",
             account_id);
  com::Require(!row->IsEOF(), kErrAccountNotFound);
  return {row->GetValue(0).ToText(), row->GetValue(1).ToText(),
          ReadFiscalYearInfo(connection, row->GetValue(2).ToLong()).value()};
}

CString PostingsCondition(const InformedAccount& account, DateTime from, DateTime to) {
  return SqlText(L"%ls AND dko_DataDekretacji >= %ls AND %ls", OfAccount(account), VariantToSql(from.Date()),
                 UpTo(to));
}

_RecordsetPtr TurnoverByMonth(_Connection* connection, const InformedAccount& account) {
  const _RecordsetPtr report = NewReport({L"Wn", L"Ma", L"SaldoWn", L"SaldoMa"}, adCurrency);
  Turnover total;
  const auto add = [&](TextView label, const Turnover& turnover) {
    total = total + turnover;
    AddLine(report, {label, turnover.debit, turnover.credit, total.Balance().debit, total.Balance().credit});
  };
  add(L"Bilans otwarcia", OpeningBalance(connection, account));
  for (const auto& [month, turnover] : MonthlyTurnover(connection, account)) {
    add(base::Format(L"%ls %ld", base::kMonthNames[month.second - 1], month.first), turnover);
  }
  return report;
}

_RecordsetPtr BalanceAsOf(_Connection* connection, const InformedAccount& account, DateTime day) {
  const Turnover opening = OpeningBalance(connection, account);
  const Turnover turnover =
      Sum(connection, account, SqlText(L"dko_Status <> %ld AND %ls", kOpeningBalanceStatus, UpTo(day)));
  const _RecordsetPtr report = NewReport({L"Wn", L"Ma"}, adCurrency);
  const auto add = [&](TextView label, const Turnover& line) {
    AddLine(report, {label, line.debit, line.credit});
  };
  add(L"Bilans otwarcia", opening);
  add(L"Obroty", turnover);
  add(L"Razem", opening + turnover);
  add(L"Saldo", (opening + turnover).Balance());
  return report;
}

_RecordsetPtr UsageOf(_Connection* connection, const InformedAccount& account) {
  const AccountUsage usage = Konto_Wykorzystanie(connection, account.number, account.year.id);
  const _RecordsetPtr report = NewReport({L"Uzywane"}, adBoolean);
  AddLine(report, {L"Dekrety", usage.postings});
  AddLine(report, {L"Bilans otwarcia", usage.opening_balance});
  AddLine(report, {L"Parametry roku obrotowego", usage.parameters});
  AddLine(report, {L"Sprawozdania", usage.statements});
  AddLine(report, {L"Automaty księgowe", usage.automats});
  AddLine(report, {L"Schematy importu", usage.schemes});
  AddLine(report, {L"Pieczątki księgowe", usage.stamps});
  return report;
}
