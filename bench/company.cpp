#include "bench/company.h"

#include "database/company.h"
#include "module/api/accounts/konto.h"
#include "module/api/class_ids.h"
#include "module/api/source_kinds.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/sql.h"

namespace bench {
namespace {

constexpr TextView kName = L"bench";

// Five characters, of which the first goes on through the letters after 9.
CString AnalyticNumber(LONG value) {
  return base::Format(L"%c%04ld", L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[value / 10'000], value % 10'000);
}

}  // namespace

const TextView kSettlementAccounts =
    LR"(
    DECLARE @Cyfry TABLE (n int)
    INSERT @Cyfry VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)
    DECLARE @Konta TABLE (n int PRIMARY KEY, nr varchar(9))
    INSERT @Konta SELECT n, '240-' + RIGHT('0000' + CAST(n AS varchar(6)), 5)
                  FROM (SELECT a.n * 10000 + b.n * 1000 + c.n * 100 + d.n * 10 + e.n + 1 AS n
                        FROM @Cyfry a, @Cyfry b, @Cyfry c, @Cyfry d, @Cyfry e) liczby
                  WHERE n <= %1$ld
  )";

Company::Company(Engine engine) : place_(engine) {
  // The module must not register itself in the user's own registry.
  setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
  Open();
  year_ = AddYear(2025);
  program_->host().SelectFiscalYear(year_);
}

void Company::Open() {
  program_.emplace(database::OpenCompany(place_.location(), kName),
                   app::HostOptions{.company = CString(kName)}, presenter_);
  if (year_ != 0) program_->host().SelectFiscalYear(year_);
}

LONG Company::AddYear(int year) {
  Execute(connection(),
          L"INSERT pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo) VALUES (%1$d, '%1$d', "
          L"'%1$d0101', '%1$d1231') "
          L"INSERT pk_Parametry (ksp_IdRoku) VALUES (%1$d)",
          year);
  return year;
}

LONG Company::AddAccount(TextView number) {
  const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
  com::Check(parameters->put_NrKonta(number));
  const auto account = com::Create<IFlgItem>(CLSID_CoKonto);
  com::Check(account->SetUseTransaction(!connection()->InTransaction()));
  com::Check(account->New(DataFactoryOf(instance()), parameters));
  _RecordsetPtr row;
  com::Check(com::Demand<IFlgDataSet>(account)->GetRecordset(0, &row));
  row->PutValue(L"ko_Nazwa", L"Konto " + CString(number));
  row->PutValue(L"ko_Bilansowe", true);
  com::Check(account->Validate());
  com::Check(account->Update());
  return row->GetValue(L"ko_Id").ToLong();
}

LONG Company::AddAccountAsWindow(LONG year_id, LONG parent_id, TextView number) {
  const auto account = com::Create<IFlgItem>(CLSID_CoKonto);
  com::Check(com::Demand<IKonto>(account)->put_IdRokuObrotowego(year_id));
  const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
  com::Check(parameters->put_Typ(parent_id == 0 ? kNewSynthetic : kNewOnNextLevel));
  if (parent_id != 0) com::Check(parameters->put_Parent(parent_id));
  com::Check(account->SetUseTransaction(!connection()->InTransaction()));
  com::Check(account->New(DataFactoryOf(instance()), parameters));
  _RecordsetPtr row;
  com::Check(com::Demand<IFlgDataSet>(account)->GetRecordset(0, &row));
  row->PutValue(L"ko_Nr", number);
  row->PutValue(L"ko_Nazwa", L"Konto " + CString(number));
  if (parent_id == 0) row->PutValue(L"ko_Bilansowe", true);
  com::Check(account->Validate());
  com::Check(account->Update());
  return row->GetValue(L"ko_Id").ToLong();
}

void Company::AddCustomers(LONG count) {
  const _ConnectionPtr active = connection();
  Transaction transaction(active);
  // A new company has addresses already: its own and those of the tax offices.
  const LONG first_address = SelectValue(active, L"SELECT MAX(adr_Id) FROM adr__Ewid").LongOr(0);
  for (LONG id = 1; id <= count; ++id) {
    Execute(active,
            L"INSERT kh__Kontrahent (kh_Id, kh_Rodzaj, kh_NrAnalitykaO) VALUES (%1$ld, 2, '%2$ls') "
            L"INSERT adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Nazwa) VALUES (%3$ld + %1$ld, "
            L"%1$ld, 1, "
            L"'Spółka nr %1$ld')",
            id, AnalyticNumber(id), first_address);
  }
  transaction.Commit();
}

LONG Company::AddRegistry(LONG elements) {
  const _ConnectionPtr active = connection();
  Transaction transaction(active);
  const LONG id = NewIdFor(instance(), L"pk_Kartoteka");
  Execute(active,
          L"INSERT pk_Kartoteka (kw_Id, kw_Nazwa, kw_DlugoscAnalityki) VALUES (%1$ld, 'Kartoteka %1$ld', 5)",
          id);
  const LONG first = NewIdFor(instance(), L"pk_KartotekaPozycja", elements);
  for (LONG element = 0; element < elements; ++element) {
    Execute(active,
            L"INSERT pk_KartotekaPozycja (kwp_Id, kwp_IdKartoteki, kwp_Nazwa, kwp_NrAnalityki) "
            L"VALUES (%1$ld, %2$ld, 'Element %3$ls', '%3$ls')",
            first + element, id, AnalyticNumber(element + 1));
  }
  transaction.Commit();
  return id;
}

void Company::LinkRegistries(LONG account_id, const std::vector<LONG>& registries) {
  Variant levels[5];
  for (std::size_t level = 0; level < registries.size(); ++level) levels[level] = registries[level];
  CString report;
  const HRESULT hr = com::Create<IKonto>(CLSID_CoKonto)
                         ->PodlaczListeKartotek(instance(), account_id, false, levels[0], levels[1],
                                                levels[2], levels[3], levels[4], &report);
  if (FAILED(hr)) throw _com_error(hr, report);
}

void Company::LinkCustomers(LONG account_id) {
  com::Check(
      com::Create<IKonto>(CLSID_CoKonto)->PodlaczKP(instance(), account_id, kSourceCustomers, true, false));
}

}  // namespace bench
