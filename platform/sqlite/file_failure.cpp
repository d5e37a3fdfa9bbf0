#include "platform/sqlite/file_failure.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/base/encoding.h"
#include "platform/tsql/values/failure.h"

namespace sqlite {
namespace {

namespace fs = std::filesystem;

CString Named(const fs::path& path) { return base::FromUtf8(path.native()); }

// The errno that keeps this process from writing `path`, judged by its effective ids; 0 when it may.
int WriteRefusal(const fs::path& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool IsRefusal(int cause) { return cause == EACCES || cause == EPERM || cause == EROFS; }

// The file or folder that cannot be written: the database, its journals, or the folder that holds them.
std::optional<fs::path> ReadOnlyPlace(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path part = file.native() + suffix;
    std::error_code missing;
    if (fs::exists(part, missing) && IsRefusal(WriteRefusal(part))) return part;
  }
  if (IsRefusal(WriteRefusal(file.parent_path()))) return file.parent_path();
  return std::nullopt;
}

[[noreturn]] void RaiseReadOnly(const fs::path& place, const fs::path& file) {
  if (WriteRefusal(place) == EROFS) {
    tsql::Fail(STG_E_DISKISWRITEPROTECTED, L"Dysk z katalogiem danych %ls jest tylko do odczytu.",
               Named(file.parent_path()));
  }
  if (place == file.parent_path()) {
    tsql::Fail(STG_E_DISKISWRITEPROTECTED,
               L"Katalog danych %ls jest tylko do odczytu, a baza danych %ls musi w nim zakładać swoje pliki "
               L"pomocnicze (-wal, -shm).",
               Named(place), Named(file.filename()));
  }
  tsql::Fail(STG_E_DISKISWRITEPROTECTED, L"Plik %ls jest tylko do odczytu, więc nie można w nim zapisywać.",
             Named(place));
}

}  // namespace

void RaiseFileFailure(int code, int cause, const fs::path& file) {
  if ((code & 0xFF) == SQLITE_FULL || cause == ENOSPC || cause == EDQUOT) {
    tsql::Fail(STG_E_MEDIUMFULL, L"Brak miejsca na dysku: nie można zapisać pliku bazy danych %ls.",
               Named(file));
  }
  const bool refused = (code & 0xFF) == SQLITE_READONLY || (code & 0xFF) == SQLITE_PERM || IsRefusal(cause);
  if (refused || (code & 0xFF) == SQLITE_CANTOPEN) {
    if (const std::optional<fs::path> place = ReadOnlyPlace(file)) RaiseReadOnly(*place, file);
  }
  if (refused && cause == 0) tsql::Fail(E_FAIL, L"Nie można zapisać pliku bazy danych %ls.", Named(file));
  // A failed commit does not keep the system's error.
  tsql::Fail(
      E_FAIL, L"Nie można odczytać lub zapisać pliku bazy danych %ls (%ls).", Named(file),
      cause != 0 ? base::FromUtf8(std::generic_category().message(cause)) : L"błąd dysku lub brak miejsca");
}

}  // namespace sqlite
