#include "tests/support/module/test_chart.h"

#include "module/api/class_ids.h"
#include "module/chartdata/accounts/account_reads.h"
#include "platform/tessaran/sql.h"

namespace test {

Account::Account() : Item(CLSID_CoKonto) {}

const Account& Account::Set(TextView column, const Variant& value) const {
  Item::Set({{column, value}});
  return *this;
}

Account ChartTest::NewAccount(TextView number, LONG year_id) {
  const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
  com::Check(parameters->put_NrKonta(number));
  Account account;
  com::Check(account.konto()->put_IdRokuObrotowego(YearOr(year_id)));
  com::Check(account->New(factory(), parameters));
  return account;
}

LONG ChartTest::AddAccount(TextView number, std::initializer_list<Column> columns, LONG year_id) {
  const Account account = NewAccount(number, year_id);
  account.Set(L"ko_Nazwa", L"Konto " + CString(number));
  for (const Column& column : columns) account.Set(column.name, column.value);
  com::Check(account.Save());
  return account.Get(L"ko_Id").ToLong();
}

Account ChartTest::FetchAccount(TextView number, LONG year_id) {
  Account account;
  com::Check(account->Fetch(factory(), AccountId(number, year_id)));
  return account;
}

Account ChartTest::EditAccount(TextView number, LONG year_id) {
  Account account = FetchAccount(number, year_id);
  com::Check(account->LockItem());
  return account;
}

HRESULT ChartTest::DeleteAccount(TextView number, LONG year_id) {
  return FetchAccount(number, year_id)->Delete(factory(), AccountId(number, year_id));
}

LONG ChartTest::AccountId(TextView number, LONG year_id) {
  return Konto_PodajIdWgNumeru(connection_, YearOr(year_id), number);
}

std::string ChartTest::Chart(TextView columns, LONG year_id) {
  return Rows(SqlText(L"SELECT %ls FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld ORDER BY ko_Nr", columns,
                      YearOr(year_id)));
}

void ChartTest::AddPosting(TextView number, LONG year_id) {
  Execute(connection_, L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto) VALUES (%ld, %ld, '%ls')",
          NewIdFor(factory(), L"dkr_Pozycja"), YearOr(year_id), SqlOkStringW(number));
}

LONG ChartTest::AddOwnRegistry(TextView name, std::initializer_list<TextView> elements) {
  const LONG id = NewIdFor(factory(), L"pk_Kartoteka");
  Execute(connection_,
          L"INSERT INTO pk_Kartoteka (kw_Id, kw_Nazwa, kw_DlugoscAnalityki) VALUES (%ld, '%ls', 2)", id,
          SqlOkStringW(name));
  for (LONG number = 0; const TextView element : elements) {
    Execute(connection_,
            L"INSERT INTO pk_KartotekaPozycja (kwp_Id, kwp_IdKartoteki, kwp_Nazwa, kwp_NrAnalityki) "
            L"VALUES (%ld, %ld, '%ls', '%02ld')",
            NewIdFor(factory(), L"pk_KartotekaPozycja"), id, SqlOkStringW(element), ++number);
  }
  return id;
}

LONG ChartTest::LockCount() {
  return SelectValue(LockConnection(factory()), L"SELECT COUNT(*) FROM drv_blokada").ToLong();
}

}  // namespace test
