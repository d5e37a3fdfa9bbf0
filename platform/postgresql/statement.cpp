#include "platform/postgresql/connection.h"

#include <charconv>
#include <utility>
#include <vector>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/postgresql/catalogue.h"
#include "platform/postgresql/sql_writer.h"
#include "platform/postgresql/tables.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

using plan::Storage;
using namespace catalogue;

// A kept statement whose tables changed so that its result has other columns.
constexpr std::string_view kPlanChanged = "0A000";
constexpr std::string_view kDivisionByZero = "22012";

Link::Text TextOf(const tsql::Value& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_integer()) return std::to_string(value.integer());
  if (value.is_real()) {
    char digits[32];
    const char* const end = std::to_chars(digits, std::end(digits), value.real()).ptr;
    return std::string(digits, static_cast<std::size_t>(end - digits));
  }
  if (value.is_text()) return ServerText(value.text());
  std::string hex = "\\x";
  for (const std::uint8_t byte : value.bytes()) {
    for (const int digit : {byte / 16, byte % 16}) hex += "0123456789abcdef"[digit];
  }
  return hex;
}

std::string Bytea(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 2; i + 1 < hex.size(); i += 2) {
    unsigned char byte = 0;
    std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

void AddRows(const PGresult* result, tsql::RowBuffer& rows) {
  constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701;
  const int columns = PQnfields(result);
  // Each column's type once, and not again for each of its cells.
  std::vector<Oid> types;
  for (int column = 0; column < columns; ++column) types.push_back(PQftype(result, column));
  for (int row = 0, count = PQntuples(result); row < count; ++row) {
    for (int column = 0; column < columns; ++column) {
      // A null has no characters, so only an empty value is asked whether it is one.
      const int length = PQgetlength(result, row, column);
      if (length == 0 && PQgetisnull(result, row, column)) {
        rows.AddNull();
        continue;
      }
      const std::string_view text(PQgetvalue(result, row, column), static_cast<std::size_t>(length));
      switch (types[column]) {
        case kBool:
          rows.AddInteger(text == "t");
          break;
        case kInt2:
        case kInt4:
        case kInt8: {
          std::int64_t number = 0;
          std::from_chars(text.data(), text.data() + text.size(), number);
          rows.AddInteger(number);
          break;
        }
        case kFloat4:
        case kFloat8:
          rows.AddReal(std::strtod(std::string(text).c_str(), nullptr));
          break;
        case kBytea:
          rows.AddBytes(Bytea(text));
          break;
        default:
          rows.AddText(text);
      }
    }
  }
}

// Whether a row of the table may refer to another of its rows.
bool RefersToItself(const plan::Table& table) {
  return std::ranges::any_of(table.foreign_keys, [&](const plan::ForeignKey& key) {
    return base::EqualsNoCase(key.parent, table.name);
  });
}

// Whether the value reads rows of a table.
bool Queries(const plan::Expression& value) {
  return value.query || std::ranges::any_of(value.operands, [](const plan::ExpressionPtr& operand) {
           return Queries(*operand);
         });
}

// Whether the rows of inserts of the statement that wait next to each other may go as one insert of them
// all, where the server checks their foreign keys only after the last, and the values of each see the
// database as the first began: not into a table that refers to itself, nor values that read a table.
bool JoinsRows(const plan::Statement& insert) {
  return !RefersToItself(*insert.table) &&
         std::ranges::none_of(insert.rows[0],
                              [](const plan::ExpressionPtr& value) { return Queries(*value); });
}

// A call of constants that only the session can compute.
tsql::Value Evaluate(const plan::Expression& node, std::span<const tsql::Value> variables,
                     tsql::Environment& environment) {
  using Kind = plan::Expression::Kind;
  if (node.kind == Kind::kConstant) return node.value;
  if (node.kind == Kind::kVariable) return variables[node.index];
  std::vector<tsql::Value> arguments;
  for (const plan::ExpressionPtr& operand : node.operands)
    arguments.push_back(Evaluate(*operand, variables, environment));
  return tsql::Invoke(node.call, arguments, environment);
}

}  // namespace

class Connection::Statement final : public tsql::PreparedStatement {
 public:
  Statement(Connection& connection, const plan::Statement& statement, Translation translation, bool shared)
      : connection_(connection),
        translation_(std::move(translation)),
        table_(statement.table),
        shared_(shared),
        reads_database_(std::ranges::any_of(
            translation_.tables,
            [](const plan::TablePtr& table) { return table->storage == Storage::kDatabase; })),
        writes_database_(statement.table && statement.table->storage == Storage::kDatabase),
        gives_identity_(
            statement.table &&
            std::ranges::any_of(statement.columns,
                                [&](int column) { return statement.table->columns[column].identity; })),
        inserts_one_row_(writes_database_ && statement.kind == plan::Statement::Kind::kInsert &&
                         !statement.query && statement.rows.size() == 1 && !gives_identity_),
        joins_rows_(inserts_one_row_ && JoinsRows(statement)),
        version_(connection.version_ >= 0 ? connection.version_ : connection.SchemaVersion()) {}

  Changes Run(std::span<const tsql::Value> variables, tsql::RowBuffer* rows) override {
    std::vector<Link::Text> parameters;
    for (const Translation::Parameter& parameter : translation_.parameters) {
      parameters.push_back(TextOf(parameter.slot >= 0
                                      ? variables[parameter.slot]
                                      : Evaluate(*parameter.call, variables, connection_.environment_)));
    }
    Changes changes;
    const auto run = [&](Link& link) {
      const Result result = Send(link, parameters);
      if (rows && !table_) return AddRows(result.get(), *rows);
      if (translation_.counted) {
        changes.count = static_cast<LONG>(std::atol(PQgetvalue(result.get(), 0, 0)));
        if (writes_database_) connection_.CountChanged(*table_, changes.count);
        return;
      }
      changes.count = static_cast<LONG>(std::atol(PQcmdTuples(result.get())));
      if (writes_database_) connection_.CountChanged(*table_, changes.count);
      std::int64_t greatest = 0;
      for (int row = 0; row < PQntuples(result.get()); ++row) {
        changes.identity = std::atoll(PQgetvalue(result.get(), row, 0));
        greatest = std::max(greatest, changes.identity);
      }
      if (gives_identity_ && PQntuples(result.get()) > 0) FollowIdentity(link, *table_, greatest);
    };
    Connection& connection = connection_;
    // Made anew in the new session, it would be read as empty.
    for (const plan::TablePtr& table : translation_.tables) {
      if (table->storage == Storage::kVariable && connection.lost_.contains(table->name)) {
        tsql::Fail(E_FAIL,
                   L"Utracono połączenie z serwerem baz danych %ls w trakcie procedury lub funkcji; jej "
                   L"zmienne tabelaryczne straciły swoje wiersze.",
                   connection.link_.location().Name());
      }
    }
    const bool alone = connection.transaction_ == Transaction::kNone && !connection.server_transaction_;
    if (inserts_one_row_ && connection.defers_answers_ && !alone &&
        connection.transaction_ != Transaction::kNone) {
      return Defer(std::move(parameters));
    }
    if (writes_database_) connection.ForgetIdentities();
    if (shared_ && !table_) {
      // A query, which may run again where the server dropped the connection under it.
      Link& link = connection.SharedAlone();
      try {
        run(link);
      } catch (const tsql::Error&) {
        if (!link.Dropped()) throw;
        run(link);
      }
    } else if (shared_) {
      Link& link = connection.SharedAlone();
      if (&link != &connection.link_) {
        run(link);
      } else {
        // On the session's own connection a row that another session holds is waited for as long as the
        // session waits for any lock.
        connection.ApplyWaitLimit();
        try {
          run(link);
        } catch (const ServerError& error) {
          connection.RaiseWaited(error);
        }
      }
    } else if (alone && table_ && !writes_database_) {
      connection.EndReading();
      run(connection.link_);
    } else if (alone && !writes_database_) {
      connection.Read([&] { run(connection.link_); });
    } else {
      // In the client's transaction even a read takes the lock, which makes the transaction serializable.
      const bool client = connection.transaction_ != Transaction::kNone;
      connection.Atomically(writes_database_ || (client && reads_database_), [&] { run(connection.link_); });
    }
    return changes;
  }

 private:
  // Goes with the next statement, in its round trip: the row is one, and its identity the next that the
  // table gives, which the answer only confirms.
  Changes Defer(std::vector<Link::Text> parameters) {
    Connection& connection = connection_;
    connection.JoinTransaction();
    connection.RequireUndoomed();
    connection.TakeWriterLock();
    connection.RequireVersion(version_);
    Changes changes{.count = 1};
    connection.CountChanged(*table_, 1);
    const bool has_identity = std::ranges::any_of(table_->columns, &plan::TableColumn::identity);
    if (has_identity) changes.identity = connection.NextIdentity(*table_);
    connection.link_.DeferKept(
        translation_.sql, std::move(parameters),
        [&connection, identity = changes.identity, has_identity](const PGresult* result, int row, int rows) {
          const bool confirmed = std::atol(PQcmdTuples(const_cast<PGresult*>(result))) == rows &&
                                 (!has_identity || (PQntuples(result) == rows &&
                                                    std::atoll(PQgetvalue(result, row, 0)) == identity));
          if (confirmed) return;
          tsql::Fail(E_FAIL, L"Serwer baz danych %ls zapisał inny wiersz, niż zapowiedziano.",
                     connection.link_.location().Name());
        },
        [&connection](const tsql::Error& error) { connection.doomed_ = error; }, joins_rows_);
    return changes;
  }

  // Raises tsql::StalePlan, having done nothing, when the schema is no longer the one of the statement. A
  // query is sent with the question, in one round trip, and so is a change, after a check that fails where
  // the version is another, which the server then skips; unless the writer lock holds the schema.
  Result Send(Link& link, std::span<const Link::Text> parameters) {
    try {
      if (connection_.Locked()) {
        connection_.RequireVersion(version_);
        return link.SendKept(translation_.sql, parameters);
      }
      // In a transaction of the server a failure leaves nothing to ask the version in.
      if (table_ && (&link != &connection_.link_ || !connection_.server_transaction_))
        return SendChecked(link, parameters);
      if (table_) {
        connection_.RequireVersion(version_);
        return link.SendKept(translation_.sql, parameters);
      }
      const bool listens = &link == &connection_.link_;
      if (listens && connection_.VersionKnown()) {
        if (connection_.version_ != version_) throw tsql::StalePlan();
        Result result;
        try {
          result = link.SendKept(translation_.sql, parameters);
        } catch (const ServerError& error) {
          // It may have failed for a change told with its failure, such as a column gone.
          if (error.state() != kPlanChanged && !connection_.VersionKnown()) throw tsql::StalePlan();
          throw;
        }
        // A change told with the result came before the query, which may have read the schema after it.
        if (!connection_.VersionKnown()) throw tsql::StalePlan();
        return result;
      }
      auto [version, result] = link.SendKeptAfter(kReadVersion, translation_.sql, parameters);
      connection_.version_ = std::stoll(version);
      if (listens) connection_.KnowVersion();
      if (connection_.version_ != version_) throw tsql::StalePlan();
      return std::move(result);
    } catch (const ServerError& error) {
      if (error.state() != kPlanChanged) throw;
      link.Unkeep(translation_.sql);
      throw tsql::StalePlan();
    }
  }

  Result SendChecked(Link& link, std::span<const Link::Text> parameters) {
    const std::string check =
        "SELECT 1 / (version = " + std::to_string(version_) + ")::integer FROM public.\"tsql:schema\"";
    try {
      return link.SendKeptAfter(check, translation_.sql, parameters).second;
    } catch (const ServerError& error) {
      // The change itself may have divided by zero, where the version still holds.
      if (error.state() == kDivisionByZero && connection_.CurrentVersion() != version_)
        throw tsql::StalePlan();
      throw;
    }
  }

  Connection& connection_;
  const Translation translation_;
  const plan::TablePtr table_;
  const bool shared_;
  const bool reads_database_;
  const bool writes_database_;
  const bool gives_identity_;
  // Whether it adds one row to a table of the database, whose identity, if it has one, the table gives;
  // and whether those that wait next to each other may go as one insert of their rows.
  const bool inserts_one_row_;
  const bool joins_rows_;
  // Of the schema that the statement was prepared for.
  const std::int64_t version_;
};

void Connection::Provide(const plan::Table& table) {
  if (provided_.contains(table.name)) return;
  if (!link_.Execute("SELECT to_regclass($1)", {Quoted(table.name)})[0][0])
    postgresql::CreateTable(link_, table);
  provided_.insert(table.name);
}

std::unique_ptr<tsql::PreparedStatement> Connection::Prepare(const plan::Statement& statement) {
  Translation translation = Translate(statement);
  std::set<Storage> touched;
  for (const plan::TablePtr& table : translation.tables) touched.insert(table->storage);
  const bool shared = touched.erase(Storage::kShared);
  const bool database = touched.contains(Storage::kDatabase);
  touched.erase(Storage::kDatabase);
  const bool on_shared =
      statement.table ? statement.table->storage == Storage::kShared : shared && !database && touched.empty();
  if (on_shared && !touched.empty())
    tsql::Refuse(L"Zmiana tabeli wspólnej nie może korzystać z tabel tymczasowych.");
  for (const plan::TablePtr& table : translation.tables) {
    if (table->storage == Storage::kVariable) Provide(*table);
  }
  return std::make_unique<Statement>(*this, statement, std::move(translation), on_shared);
}

}  // namespace postgresql
