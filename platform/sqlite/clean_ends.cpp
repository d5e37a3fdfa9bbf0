#include "platform/sqlite/clean_ends.h"

#include "platform/base/encoding.h"
#include "platform/tsql/values/failure.h"

namespace sqlite {
namespace {

const std::string kSessions = "main.\"tsql:sessions\"";

}  // namespace

void CleanEnds::Create(Handle& shared) {
  shared.Execute("CREATE TABLE IF NOT EXISTS " + kSessions + " (spid INTEGER PRIMARY KEY) STRICT");
}

CleanEnds::CleanEnds(Handle& shared, LONG spid, const std::function<bool(LONG)>& is_alive) : spid_(spid) {
  doubtful_ = shared.Query("SELECT 1 FROM main.sqlite_schema WHERE name='tsql:sessions'").empty();
  if (doubtful_) Create(shared);
  for (const Handle::Row& row : shared.Query("SELECT spid FROM " + kSessions)) {
    const auto spid = static_cast<LONG>(row[0].integer());
    if (!is_alive(spid)) ended_.push_back(spid);
  }
  doubtful_ = doubtful_ || !ended_.empty();
  shared.Query("REPLACE INTO " + kSessions + " VALUES (?)", {{spid_}});
}

void CleanEnds::Settle(Handle& shared) {
  for (const LONG spid : ended_) shared.Query("DELETE FROM " + kSessions + " WHERE spid=?", {{spid}});
  ended_.clear();
  doubtful_ = false;
}

void CleanEnds::Close(Handle& shared) noexcept try {
  shared.Query("DELETE FROM " + kSessions + " WHERE spid=?", {{spid_}});
} catch (...) {
}

void CheckSound(Handle& handle, const std::filesystem::path& file) {
  const std::vector<Handle::Row> faults = handle.Execute("PRAGMA main.quick_check(1)");
  const CString fault = faults.empty() ? CString(L"brak odpowiedzi") : faults[0][0].text();
  if (fault == L"ok") return;
  tsql::Fail(
      E_FAIL,
      L"Plik bazy danych %ls jest uszkodzony (%ls). Sprawdzono go, bo poprzednia sesja nie zakończyła się "
      L"poprawnie, i nic nie zostanie w nim zapisane. Przywróć go z kopii zapasowej.",
      base::FromUtf8(file.native()), fault);
}

}  // namespace sqlite
