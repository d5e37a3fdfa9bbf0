#include "platform/sqlite/server.h"

#include <charconv>

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/sqlite/connection.h"
#include "platform/sqlite/install_lock.h"
#include "platform/sqlite/session_file.h"
#include "platform/tsql/values/failure.h"

namespace sqlite {
namespace {

namespace fs = std::filesystem;

constexpr char kCompanyExtension[] = ".db";
constexpr char kSharedExtension[] = ".shared";
constexpr std::size_t kMaxFileName = 200;

// Database names, as in T-SQL, ignore trailing blanks.
TextView Significant(TextView name) { return name.substr(0, name.find_last_not_of(L' ') + 1); }

// Whatever could make a path of a name is written as %XX.
std::string FileStem(TextView name) {
  std::string stem;
  for (const wchar_t c : name) {
    const bool plain = c >= 0x80 || base::IsLetter(c) || base::IsDigit(c) || c == L'_' || c == L'-';
    stem += base::ToUtf8(plain ? CString(1, c) : base::Format(L"%%%02X", static_cast<int>(c)));
  }
  if (stem.empty() || stem.size() > kMaxFileName)
    tsql::Refuse(L"Nieprawidłowa nazwa bazy danych '%ls'.", name);
  return stem;
}

CString DatabaseName(std::string_view stem) {
  std::string name;
  for (std::size_t i = 0; i < stem.size(); ++i) {
    name += stem[i];
    if (stem[i] != '%' || i + 2 >= stem.size()) continue;
    std::from_chars(&stem[i + 1], &stem[i + 1] + 2, name.back(), 16);
    i += 2;
  }
  return base::FromUtf8(name);
}

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

void RemoveWithJournals(const fs::path& file) {
  fs::remove(file);
  for (const char* suffix : kJournalSuffixes) fs::remove(file.native() + suffix);
}

// The journals go first, so that the file never appears without them.
void MoveWithJournals(const fs::path& from, const fs::path& to) {
  for (const char* suffix : kJournalSuffixes) {
    if (fs::exists(from.native() + suffix)) fs::rename(from.native() + suffix, to.native() + suffix);
  }
  fs::rename(from, to);
}

// Turns a failure of the file system into the server's own.
template <class Body>
auto OnFiles(const Body& body) try {
  return body();
} catch (const std::system_error& error) {
  tsql::Fail(E_FAIL, L"Nie można użyć katalogu danych (%ls).", base::FromUtf8(error.what()));
}

class Engine final : public tsql::Engine, public std::enable_shared_from_this<Engine> {
 public:
  explicit Engine(fs::path directory) : directory_(std::move(directory)), sessions_(directory_) {}

  CString Name() const override { return base::FromUtf8(directory_.native()); }

  std::vector<CString> Databases() override {
    std::vector<CString> names;
    OnFiles([&] {
      for (const fs::path& file : fs::directory_iterator(directory_)) {
        if (file.extension() == kCompanyExtension) names.push_back(DatabaseName(file.stem().native()));
      }
    });
    std::ranges::sort(names, [](TextView a, TextView b) { return tsql::CompareText(a, b) < 0; });
    return names;
  }

  bool HasDatabase(TextView name) override { return Find(name).has_value(); }

  // The database exists from the moment its complete file gets its name.
  void CreateDatabase(TextView name) override {
    OnFiles([&] {
      SessionFile guard(directory_);
      guard.LockDirectory();
      if (HasDatabase(name)) return;
      const DatabaseFiles files = FilesOf(name);
      const fs::path draft = files.company.native() + ".new";
      for (const fs::path& file : {draft, files.company, files.shared}) RemoveWithJournals(file);
      CreateFiles({draft, files.shared});
      Flush(files.shared);
      Flush(draft);
      fs::rename(draft, files.company);
      Flush(directory_);
    });
  }

  void DropDatabase(TextView name) override {
    OnFiles([&] {
      SessionFile guard(directory_);
      guard.LockDirectory();
      const std::optional<DatabaseFiles> files = Find(name);
      if (!files) return;
      RemoveWithJournals(files->company);
      RemoveWithJournals(files->shared);
    });
  }

  // The database has its new name from the moment its company file does.
  void RenameDatabase(TextView from, TextView to) override {
    OnFiles([&] {
      SessionFile guard(directory_);
      guard.LockDirectory();
      const std::optional<DatabaseFiles> source = Find(from);
      if (!source) tsql::Refuse(L"Nie ma bazy danych '%ls'.", from);
      if (HasDatabase(to)) tsql::Refuse(L"Baza danych '%ls' już istnieje.", to);
      const DatabaseFiles target = FilesOf(to);
      // What a rename that was killed left under the new name: a journal read into another file corrupts it.
      for (const fs::path& file : {target.company, target.shared}) RemoveWithJournals(file);
      MoveWithJournals(source->shared, target.shared);
      MoveWithJournals(source->company, target.company);
      Flush(directory_);
    });
  }

  CString Location(TextView name) override {
    const std::optional<DatabaseFiles> files = Find(name);
    return base::FromUtf8((files ? *files : FilesOf(name)).company.native());
  }

  std::shared_ptr<tsql::Session> Connect(TextView database) override {
    return tsql::OpenSession(shared_from_this(), database);
  }

  bool IsAlive(LONG spid) override {
    return OnFiles([&] { return sessions_.IsHeldByOther(spid); });
  }

  std::shared_ptr<const void> LockInstallation(std::chrono::milliseconds patience) override {
    return OnFiles([&] { return std::make_shared<const InstallLock>(directory_, patience); });
  }

  std::shared_ptr<const LONG> ClaimSpid() override {
    struct Claim {
      explicit Claim(const fs::path& directory) : file(directory), number(file.ClaimNumber()) {}
      SessionFile file;
      const LONG number;
    };
    const auto claim = OnFiles([&] { return std::make_shared<Claim>(directory_); });
    return {claim, &claim->number};
  }

  std::unique_ptr<tsql::Connection> Open(TextView database, tsql::Environment& environment) override {
    std::optional<DatabaseFiles> files = Find(database);
    if (!files) tsql::Refuse(L"Nie ma bazy danych '%ls'.", database);
    return std::make_unique<Connection>(std::move(*files), environment,
                                        [this](LONG spid) { return IsAlive(spid); });
  }

 private:
  DatabaseFiles FilesOf(TextView name) const {
    const std::string stem = FileStem(Significant(name));
    return {directory_ / (stem + kCompanyExtension), directory_ / (stem + kSharedExtension)};
  }

  std::optional<DatabaseFiles> Find(TextView name) {
    for (const CString& known : Databases()) {
      if (base::EqualsNoCase(Significant(known), Significant(name))) return FilesOf(known);
    }
    return std::nullopt;
  }

  const fs::path directory_;
  SessionFile sessions_;
};

}  // namespace

std::shared_ptr<tsql::Server> OpenServer(const fs::path& directory) {
  return OnFiles([&] {
    base::CreatePrivateDirectory(directory);
    return std::make_shared<Engine>(fs::canonical(directory));
  });
}

}  // namespace sqlite
