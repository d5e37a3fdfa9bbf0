#pragma once

#include <filesystem>

namespace sqlite {

// Raises what keeps SQLite from using `file`, for the user: a full disk as STG_E_MEDIUMFULL, and a read-only
// file or folder, named, as STG_E_DISKISWRITEPROTECTED. `code` is SQLite's extended code, `cause` the
// system's errno or 0.
[[noreturn]] void RaiseFileFailure(int code, int cause, const std::filesystem::path& file);

}  // namespace sqlite
