#include "module/host/helpers/database_helpers.h"

#include "module/host/helpers/rs_fields.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"

LONG PodajSpid() { return CAdoKomenda(CRtInstance::GetConnection()).Wykonaj(L"SELECT ? = @@SPID").LongOr(0); }

base::DateTime DomyslnaData(LONG code, base::DateTime now) {
  constexpr LONG kLastDayOfEveryMonth = 28;
  if (code <= 0) return now;
  const base::DateTime first = now.Date().AddDays(1 - now.Parts().day);
  return code <= kLastDayOfEveryMonth ? first.AddDays(code - 1) : first.AddMonths(1).AddDays(-1);
}

CountryInUnion CzyCzlonekUE(_Connection* connection, LONG country_id) {
  const _RecordsetPtr country =
      Select(connection, L"SELECT pa_CzlonekUE,pa_KodPanstwaUE FROM sl_Panstwo WHERE pa_Id=%ld", country_id);
  com::Require(!country->IsEOF(), E_FAIL);
  const CString code = GetRsFieldString(country, L"pa_KodPanstwaUE");
  return {.member = GetRsFieldBool(country, L"pa_CzlonekUE"),
          .poland = base::EqualsNoCase(code, L"PL"),
          .code = code};
}
