#include "platform/postgresql/cluster.h"

#include <unistd.h>

#include <set>
#include <thread>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/tsql/types.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

// The first numbers of the advisory locks that this code takes, in the location's own database. The objects
// of that database are made under a lock of their own, since the statement that they go with may come while
// the process holds the lock of the databases.
enum LockSpace { kInstallation = 1, kDatabases = 2, kSpids = 3, kObjects = 4 };

constexpr std::chrono::milliseconds kRetryInterval{10};
// PostgreSQL cuts longer names short.
constexpr std::size_t kMaxName = 63;
constexpr LONG kFirstSpid = 51;
// How long the connection of a process that has just died may take to end.
constexpr std::chrono::milliseconds kDyingPatience{200};

// The database that the server makes when it starts, from which a new location makes its own.
constexpr char kMaintenance[] = "postgres";

std::string Number(std::int64_t value) { return std::to_string(value); }

// A connection that holds a lock for as long as it is open. Should its process die, the server lets go of
// the lock once it notices; otherwise the lock is let go at once, so that the next holder need not wait.
struct Holder {
  Holder(const Location& location, const std::string& database) : link(location, database) {}
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder() {
    (void)com::Guarded([&] { link.Execute("SELECT pg_advisory_unlock_all()"); });
  }
  Link link;
};

// The session numbers that this process holds, by location: once the server has told that the lock of one is
// held, its holder is known to live without waiting for the lock. A process made by fork goes on with its
// parent's sessions and shares their numbers: the connection that holds them is open in both, so the server
// keeps them until both are gone, unless the parent lets them go.
class OwnSpids {
 public:
  void Add(const CString& location, LONG spid) {
    const std::lock_guard lock(mutex_);
    held_.emplace(location, spid);
  }
  void Remove(const CString& location, LONG spid) {
    const std::lock_guard lock(mutex_);
    held_.erase({location, spid});
  }
  bool Holds(const CString& location, LONG spid) {
    const std::lock_guard lock(mutex_);
    return held_.contains({location, spid});
  }

 private:
  std::mutex mutex_;
  std::set<std::pair<CString, LONG>> held_;
};

OwnSpids& Own() {
  static OwnSpids own;
  return own;
}

// The program declares its own type and functions on the server, and only a superuser may; a login that may
// less is refused before it makes anything there.
[[noreturn]] void RefuseLogin(const std::string& login, const Location& location) {
  tsql::Fail(
      E_ACCESSDENIED,
      L"Login %ls na serwerze baz danych %ls nie jest superużytkownikiem. Program deklaruje na serwerze "
      L"własny typ i funkcje, a może to tylko superużytkownik: zaloguj się jako superużytkownik.",
      base::FromUtf8(login), location.Name());
}

// Answers whether the location's own database is there.
bool RequireSuperuser(Link& maintenance, const Location& location) {
  const std::vector<Link::Row> login = maintenance.Execute(
      "SELECT current_user, rolsuper, EXISTS (SELECT 1 FROM pg_database WHERE datname = $1) FROM pg_roles "
      "WHERE rolname = current_user",
      {location.prefix});
  if (!login.empty() && login[0][1] == "t") return login[0][2] == "t";
  RefuseLogin(login.empty() ? std::string() : login[0][0].value_or(""), location);
}

// The same check on a link to the location's own database, as a statement that fails for a login that is not
// a superuser, so that nothing after it in its round trip runs.
constexpr char kRequireSuperuser[] =
    "SELECT 1 / rolsuper::integer FROM pg_roles WHERE rolname = current_user";
constexpr std::string_view kDivisionByZero = "22012";

}  // namespace

struct Cluster::Shared {
  explicit Shared(Location where) : location(std::move(where)) {
    link.emplace(location, location.prefix, true);
  }

  // The link, connected anew where it was closed.
  Link& Open() {
    if (!link) link.emplace(location, location.prefix, true);
    return *link;
  }
  // Runs the statement on the link, connected anew where it was closed, as Link::Execute does. The first also
  // checks the login and makes what the location's own database needs, in its round trip.
  std::vector<Link::Row> Execute(const std::string& sql, std::initializer_list<Link::Text> parameters = {});
  // Lets go of a lock that the link holds, as its holder ends: by closing the link where it holds no other,
  // which the server then lets go of, rather than by a round trip of its own.
  void Release(const std::string& unlock, std::initializer_list<Link::Text> parameters);

  const Location location;
  // Guards the link, `installing` and `spids`, which all threads share.
  std::mutex mutex;
  std::optional<Link> link;
  // Whether a thread of this process holds the installation lock, which the server would let it take again,
  // and how many session numbers the link holds.
  bool installing = false;
  int spids = 0;
  // Whether the location's own database has what it needs, and the login has been checked.
  bool set_up = false;
};

std::vector<Link::Row> Cluster::Shared::Execute(const std::string& sql,
                                                std::initializer_list<Link::Text> parameters) {
  Link& opened = Open();
  if (set_up) return opened.Execute(sql, parameters);
  for (const std::string& command :
       {std::string(kRequireSuperuser), "SELECT pg_advisory_lock(" + Number(kObjects) + ", 0)",
        "CREATE SEQUENCE IF NOT EXISTS spids AS integer MINVALUE " + Number(kFirstSpid) + " CYCLE",
        "SELECT pg_advisory_unlock(" + Number(kObjects) + ", 0)"}) {
    opened.Defer(command);
  }
  // The link holds nothing yet but, where the sequence failed, the lock taken to make it, which goes with it.
  try {
    std::vector<Link::Row> rows = opened.Execute(sql, parameters);
    set_up = true;
    return rows;
  } catch (const ServerError& error) {
    const std::string user = PQuser(opened.get());
    link.reset();
    if (error.state() == kDivisionByZero) RefuseLogin(user, location);
    throw;
  } catch (...) {
    link.reset();
    throw;
  }
}

void Cluster::Shared::Release(const std::string& unlock, std::initializer_list<Link::Text> parameters) {
  // A link closed since took its locks with it.
  if (!link) return;
  if (spids == 0 && !installing) {
    link.reset();
    return;
  }
  (void)com::Guarded([&] { link->Execute(unlock, parameters); });
}

namespace {

// A session's number, held on the shared link.
struct SpidClaim {
  SpidClaim(std::shared_ptr<Cluster::Shared> shared, LONG number)
      : shared(std::move(shared)), number(number) {}
  SpidClaim(const SpidClaim&) = delete;
  SpidClaim& operator=(const SpidClaim&) = delete;
  ~SpidClaim();

  const std::shared_ptr<Cluster::Shared> shared;
  const LONG number;
};

}  // namespace

SpidClaim::~SpidClaim() {
  Own().Remove(shared->location.Name(), number);
  const std::lock_guard lock(shared->mutex);
  --shared->spids;
  shared->Release("SELECT pg_advisory_unlock($1, $2)", {Number(kSpids), Number(number)});
}

// The location's own database is there but at its first use, so the server's own is asked only where it
// cannot be reached: to make it, or to tell why, as when the login is refused. What the location's own
// database needs goes with the first statement.
Cluster::Cluster(Location location) {
  try {
    shared_ = std::make_shared<Shared>(location);
  } catch (const tsql::Error&) {
    Link maintenance(location, kMaintenance);
    if (!RequireSuperuser(maintenance, location)) {
      try {
        maintenance.Execute("CREATE DATABASE " + maintenance.Quoted(location.prefix) +
                            " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
      } catch (const ServerError& error) {
        // Another process has just made it.
        if (error.state() != kDuplicateDatabase) throw;
      }
    }
    shared_ = std::make_shared<Shared>(std::move(location));
  }
}

namespace {

bool TryLock(Cluster::Shared& shared, LockSpace space, LONG number) {
  return shared.Execute("SELECT pg_try_advisory_lock($1, $2)", {Number(space), Number(number)})[0][0] == "t";
}

}  // namespace

const Location& Cluster::location() const { return shared_->location; }

std::string Cluster::DatabaseOf(TextView name) const {
  const std::string full = location().prefix + "." + base::ToUtf8(name);
  if (name.empty() || full.size() > kMaxName || name.find(L'\0') != TextView::npos)
    tsql::Refuse(L"Nieprawidłowa nazwa bazy danych '%ls'.", name);
  return full;
}

std::vector<CString> Cluster::Databases() {
  const std::lock_guard lock(shared_->mutex);
  std::vector<CString> names;
  for (const Link::Row& row :
       shared_->Execute("SELECT substr(datname, $2) FROM pg_database WHERE starts_with(datname, $1)",
                        {location().prefix + ".", Number(location().prefix.size() + 2)})) {
    names.push_back(base::FromUtf8(*row[0]));
  }
  std::ranges::sort(names, [](TextView a, TextView b) { return tsql::CompareText(a, b) < 0; });
  return names;
}

std::optional<CString> Cluster::Find(TextView name) {
  for (const CString& known : Databases()) {
    if (base::EqualsNoCase(known, name)) return known;
  }
  return std::nullopt;
}

void Cluster::CreateDatabase(TextView name, const std::function<void(Link&)>& set_up) {
  const std::string database = DatabaseOf(name);
  const std::string& prefix = location().prefix;
  // Not listed, since it lacks the dot; left by a process that died, it is made anew.
  const std::string draft = prefix + "~" + database.substr(prefix.size() + 1);
  Holder guard(location(), prefix);
  guard.link.Execute("SELECT pg_advisory_lock($1, 0)", {Number(kDatabases)});
  if (Find(name)) return;
  guard.link.Execute("DROP DATABASE IF EXISTS " + guard.link.Quoted(draft) + " WITH (FORCE)");
  guard.link.Execute("CREATE DATABASE " + guard.link.Quoted(draft) +
                     " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
  try {
    if (set_up) {
      Link link(location(), draft);
      set_up(link);
    }
  } catch (...) {
    // A database that could not be set up is not left half made.
    (void)com::Guarded(
        [&] { guard.link.Execute("DROP DATABASE IF EXISTS " + guard.link.Quoted(draft) + " WITH (FORCE)"); });
    throw;
  }
  guard.link.Execute("ALTER DATABASE " + guard.link.Quoted(draft) + " RENAME TO " +
                     guard.link.Quoted(database));
}

void Cluster::DropDatabase(TextView name) {
  const std::optional<CString> known = Find(name);
  if (!known) return;
  const std::lock_guard lock(shared_->mutex);
  shared_->Execute("DROP DATABASE IF EXISTS " + shared_->Open().Quoted(DatabaseOf(*known)));
}

void Cluster::RenameDatabase(TextView from, TextView to) {
  Holder guard(location(), location().prefix);
  guard.link.Execute("SELECT pg_advisory_lock($1, 0)", {Number(kDatabases)});
  const std::optional<CString> source = Find(from);
  if (!source) tsql::Refuse(L"Nie ma bazy danych '%ls'.", from);
  if (Find(to)) tsql::Refuse(L"Baza danych '%ls' już istnieje.", to);
  guard.link.Execute("ALTER DATABASE " + guard.link.Quoted(DatabaseOf(*source)) + " RENAME TO " +
                     guard.link.Quoted(DatabaseOf(to)));
}

std::shared_ptr<const LONG> Cluster::ClaimSpid() {
  LONG number = 0;
  {
    const std::lock_guard lock(shared_->mutex);
    // A number that another session holds, after the sequence came round, is passed over.
    for (bool held = false; !held;) {
      const std::vector<Link::Row> claimed = shared_->Execute(
          "SELECT n, pg_try_advisory_lock($1, n::integer) FROM nextval('spids') AS n", {Number(kSpids)});
      number = static_cast<LONG>(std::stol(*claimed[0][0]));
      held = claimed[0][1] == "t";
    }
    ++shared_->spids;
  }
  const auto claim = std::make_shared<SpidClaim>(shared_, number);
  Own().Add(location().Name(), number);
  return {claim, &claim->number};
}

// The server frees a killed process's locks only once its connection has noticed the end, a moment after
// the process is gone; for that moment the lock is waited for, unless this process holds it.
bool Cluster::IsAlive(LONG spid) {
  const std::lock_guard lock(shared_->mutex);
  const bool held = shared_
                        ->Execute(
                            "SELECT 1 FROM pg_locks JOIN pg_database ON pg_database.oid = pg_locks.database "
                            "WHERE datname = current_database() AND locktype = 'advisory' AND classid = $1 "
                            "AND objid = $2 AND objsubid = 2 AND granted",
                            {Number(kSpids), Number(spid)})
                        .size() == 1;
  if (!held) return false;
  if (Own().Holds(location().Name(), spid)) return true;
  Link& link = shared_->Open();
  link.Run("BEGIN; SET LOCAL lock_timeout = " + Number(kDyingPatience.count()));
  try {
    link.Execute("SELECT pg_advisory_xact_lock_shared($1, $2)", {Number(kSpids), Number(spid)});
  } catch (const ServerError&) {
    link.Run("ROLLBACK");
    return true;
  }
  link.Run("COMMIT");
  return false;
}

std::shared_ptr<const void> Cluster::LockInstallation(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    {
      const std::lock_guard lock(shared_->mutex);
      if (!shared_->installing && TryLock(*shared_, kInstallation, 0)) {
        shared_->installing = true;
        break;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      tsql::Fail(DB_E_TIMEOUT,
                 L"Inny proces właśnie zakłada firmę na serwerze %ls. Spróbuj ponownie później.",
                 location().Name());
    }
    std::this_thread::sleep_for(kRetryInterval);
  }
  return std::shared_ptr<const void>(shared_.get(), [shared = shared_](const void*) {
    const std::lock_guard lock(shared->mutex);
    shared->installing = false;
    shared->Release("SELECT pg_advisory_unlock($1, 0)", {Number(kInstallation)});
  });
}

}  // namespace postgresql
