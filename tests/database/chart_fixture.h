#pragma once

#include "platform/tessaran/sql.h"
#include "tests/support/database/test_company.h"

namespace test {

// Two years with the same small chart. 201 is linked to the customers (element 7) and, under them, to the
// own registry 102 (element 9); 202 to the registry 103, which is filtered from the customers.
class ChartRowsTest : public DatabaseTest {
 protected:
  ChartRowsTest() {
    Sql(LR"(
      INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo)
      VALUES (1, '2025', '20250101', '20251231'), (2, '2026', '20260101', '20261231')
      INSERT INTO pk_Parametry (ksp_IdRoku) VALUES (1), (2)
      INSERT INTO pk_Kartoteka (kw_Id, kw_Typ, kw_IdZrodla) VALUES (102, 1, NULL), (103, 2, 2)
      INSERT INTO pk_KartotekaPozycja (kwp_Id, kwp_IdKartoteki, kwp_NrAnalityki) VALUES (9, 102, '01')
      INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_JestLisciem,
                               ko_IdBiezacejKartoteki, ko_IdElementuKartoteki)
      VALUES (1, 1, '130', 'Bank', 0, NULL, NULL),
             (2, 1, '130-1', 'Lokata 5%', 1, NULL, NULL),
             (3, 1, '130-10', 'Środki na VAT 50', 1, NULL, NULL),
             (4, 1, '201', 'Odbiorcy', 0, NULL, NULL),
             (5, 1, '201-00007', 'Alfa', 0, 2, 7),
             (6, 1, '201-00007-01', 'Projekt', 1, 102, 9),
             (7, 1, '202', 'Odbiorcy krajowi', 0, NULL, NULL),
             (8, 1, '202-00008', 'Beta', 1, 103, 8)
      INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr) SELECT ko_Id + 100, 2, ko_Nr FROM pk_Borvalin
    )");
  }

  void Post(TextView account, LONG status = 1) {
    Execute(
        connection_,
        L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_Status) VALUES (%ld, 1, '%ls', %ld)",
        ++last_posting_, account, status);
  }

 private:
  LONG last_posting_ = 0;
};

}  // namespace test
