#include "platform/sqlite/clean_ends.h"

#include <sys/stat.h>

#include "platform/base/encoding.h"
#include "platform/tsql/values/failure.h"

namespace sqlite {
namespace {

const std::string kSessions = "main.\"tsql:sessions\"";
// One row at most: the company's file as the last clean end left it.
const std::string kCleanEnd = "main.\"tsql:clean_end\"";

// The file's size and change time in nanoseconds; a change of either content or permissions moves the
// latter, which nobody can set back. Empty when the file cannot be read.
std::vector<tsql::Value> MarkOf(const std::filesystem::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return {};
  constexpr std::int64_t kNanoseconds = 1'000'000'000;
  return {std::int64_t{status.st_size}, status.st_ctim.tv_sec * kNanoseconds + status.st_ctim.tv_nsec};
}

}  // namespace

void CleanEnds::Create(Handle& shared) {
  shared.Execute("CREATE TABLE IF NOT EXISTS " + kSessions + " (spid INTEGER PRIMARY KEY) STRICT");
}

CleanEnds::CleanEnds(Handle& shared, LONG spid, const std::function<bool(LONG)>& is_alive,
                     const std::filesystem::path& company)
    : spid_(spid) {
  unclean_ = shared.Query("SELECT 1 FROM main.sqlite_schema WHERE name='tsql:sessions'").empty();
  if (unclean_) Create(shared);
  shared.Execute("CREATE TABLE IF NOT EXISTS " + kCleanEnd +
                 " (size INTEGER NOT NULL, changed INTEGER NOT NULL) STRICT");
  bool others = false;
  for (const Handle::Row& row : shared.Query("SELECT spid FROM " + kSessions)) {
    const auto spid = static_cast<LONG>(row[0].integer());
    if (!is_alive(spid)) ended_.push_back(spid);
    others = others || (spid != spid_ && is_alive(spid));
  }
  // While another session has the file open, it may have written it since.
  if (!unclean_ && ended_.empty() && !others) {
    const std::vector<tsql::Value> mark = MarkOf(company);
    changed_ = mark.empty() ||
               shared.Query("SELECT 1 FROM " + kCleanEnd + " WHERE size=? AND changed=?", mark).empty();
  }
  unclean_ = unclean_ || !ended_.empty();
  shared.Query("REPLACE INTO " + kSessions + " VALUES (?)", {{spid_}});
}

void CleanEnds::Settle(Handle& shared) {
  for (const LONG spid : ended_) shared.Query("DELETE FROM " + kSessions + " WHERE spid=?", {{spid}});
  ended_.clear();
  unclean_ = changed_ = false;
}

bool CleanEnds::Close(Handle& shared) noexcept try {
  shared.Query("DELETE FROM " + kSessions + " WHERE spid=?", {{spid_}});
  return shared.Query("SELECT 1 FROM " + kSessions + " LIMIT 1").empty();
} catch (...) {
  return false;
}

void CleanEnds::KeepMark(Handle& shared, const std::filesystem::path& company) noexcept try {
  const std::vector<tsql::Value> mark = MarkOf(company);
  if (mark.empty()) return;
  shared.Query("DELETE FROM " + kCleanEnd);
  shared.Query("INSERT INTO " + kCleanEnd + " VALUES (?,?)", mark);
} catch (...) {
}

void CheckSound(Handle& handle, const std::filesystem::path& file, bool after_unclean_end) {
  const std::vector<Handle::Row> faults = handle.Execute("PRAGMA main.quick_check(1)");
  const CString fault = faults.empty() ? CString(L"brak odpowiedzi") : faults[0][0].text();
  if (fault == L"ok") return;
  tsql::Fail(STG_E_DOCFILECORRUPT,
             L"Plik bazy danych %ls jest uszkodzony (%ls). Sprawdzono go, bo %ls, i nic nie zostanie w nim "
             L"zapisane. Przywróć go z kopii zapasowej.",
             base::FromUtf8(file.native()), fault,
             after_unclean_end ? L"poprzednia sesja nie zakończyła się poprawnie"
                               : L"zmienił się od ostatniego zamknięcia firmy");
}

}  // namespace sqlite
