#pragma once

#include "module/api/source_kinds.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_module.h"

// An open year, and rows written straight into the tables.
class ChartDataTest : public test::ModuleTest {
 protected:
  static constexpr LONG kOwnRegistry = 205;
  static constexpr LONG kFilteredRegistry = 206;

  // A supplier and customer from Poland.
  void AddContractor(LONG id, TextView name, const Variant& as_supplier,
                     const Variant& as_customer = Variant::Null()) {
    Execute(connection_,
            L"INSERT kh__Kontrahent (kh_Id, kh_NrAnalitykaD, kh_NrAnalitykaO) VALUES (%1$ld, %2$ls, %3$ls) "
            L"INSERT adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Nazwa, adr_Symbol, adr_IdPanstwo) "
            L"VALUES (1000 + %1$ld, %1$ld, 1, '%4$ls', 'S%1$ld', 1)",
            id, VariantToSql(as_supplier), VariantToSql(as_customer), SqlOkStringW(name));
  }

  void AddOwnRegistry(LONG length, const std::vector<CString>& numbers) {
    Execute(connection_,
            L"INSERT pk_Kartoteka (kw_Id, kw_Nazwa, kw_DlugoscAnalityki) VALUES (%ld, 'Projekty', %ld)",
            kOwnRegistry, length);
    LONG id = 0;
    for (const CString& number : numbers) {
      Execute(connection_, L"INSERT pk_KartotekaPozycja VALUES (%1$ld, %2$ld, 'Projekt %1$ld', '%3$ls')",
              ++id, kOwnRegistry, number);
    }
  }

  // `settings` are assignments to the filter columns.
  void SetFilteredSuppliers(TextView settings) {
    Execute(connection_,
            L"DELETE pk_Kartoteka WHERE kw_Id=%1$ld "
            L"INSERT pk_Kartoteka (kw_Id, kw_Typ, kw_Nazwa, kw_IdZrodla) VALUES (%1$ld, 2, 'Wybrani', 1) "
            L"UPDATE pk_Kartoteka SET %2$ls WHERE kw_Id=%1$ld",
            kFilteredRegistry, settings);
  }

  LONG year_ = AddFiscalYear(2025);
};
