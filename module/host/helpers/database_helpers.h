#pragma once

#include "module/host/sql/ado_komenda.h"
#include "platform/base/date_time.h"
#include "platform/tessaran/sql.h"

// Small helpers of the data objects. Failures are raised.

// Runs the formatted text and answers the command's output.
template <class... Args>
Variant FormatSqlCommand(CAdoKomenda& command, TextView sql, const Args&... args) {
  return command.Wykonaj(SqlText(sql, args...));
}

// The server's number for the running instance's session.
LONG PodajSpid();

// The date that a default's code stands for: up to 0 the present moment, 1 to 28 that day of the present
// month, and from 29 on its last day.
base::DateTime DomyslnaData(LONG code, base::DateTime now = base::DateTime::Now());

struct CountryInUnion {
  bool member = false;
  bool poland = false;
  // The country's code in the Union; empty when it has none.
  CString code;
};

// Raises E_FAIL for an unknown country.
CountryInUnion CzyCzlonekUE(_Connection* connection, LONG country_id);
