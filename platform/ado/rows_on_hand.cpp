#include "platform/ado/rows_on_hand.h"

#include <algorithm>

#include "platform/ado/recordset/recordset.h"
#include "platform/base/text.h"
#include "platform/tsql/session.h"

namespace ado {
namespace {

constexpr std::size_t kKeyField = 0;

// Those that are offered now, by walks that are going on: seldom more than one or two.
std::vector<const RowsOnHand*>& Offered() {
  static std::vector<const RowsOnHand*> offered;
  return offered;
}

bool SameColumn(const tsql::Column& a, const tsql::Column& b) {
  return !a.base_column.empty() && a.type == b.type && base::EqualsNoCase(a.base_table, b.base_table) &&
         base::EqualsNoCase(a.base_column, b.base_column);
}

std::optional<std::int64_t> IdNumber(const Variant& id) {
  const Variant& target = id.Target();
  if (target.vt() != VT_I2 && target.vt() != VT_I4 && target.vt() != VT_I8) return std::nullopt;
  return target.ToInt64();
}

// One row of other rows, with its columns chosen and ordered anew. Its values are read when asked for, and it
// keeps the other rows, which the items of one walk share.
class RowOf final : public tsql::Rows {
 public:
  RowOf(std::shared_ptr<const tsql::Rows> rows, std::size_t row,
        std::shared_ptr<const std::vector<std::size_t>> fields)
      : rows_(std::move(rows)), row_(row), fields_(std::move(fields)) {}

  std::size_t size() const override { return 1; }
  Variant At(std::size_t, std::size_t column) const override { return rows_->At(row_, fields_->at(column)); }
  CString TextAt(std::size_t, std::size_t column) const override {
    return rows_->TextAt(row_, fields_->at(column));
  }

 private:
  std::shared_ptr<const tsql::Rows> rows_;
  std::size_t row_;
  std::shared_ptr<const std::vector<std::size_t>> fields_;
};

}  // namespace

// The fate is watched before the rows are read: what ends the snapshot while they are read ends them too.
std::shared_ptr<RowsOnHand> RowsOnHand::Read(_Connection* connection, TextView sql) {
  com::Require(connection, E_POINTER);
  tsql::Session& session = connection->GetSession();
  const auto read = std::make_shared<RowsOnHand>(Private{}, connection, session.WatchFate());
  std::vector<tsql::Result> results = session.Execute(sql);
  if (results.empty() || !results.front().rows || results.front().columns->empty()) {
    throw _com_error(adErrIllegalOperation, L"Zapytanie nie zwraca wierszy z kluczem.");
  }
  read->result_ = results.front();
  const auto rows = com::Make<Recordset>();
  rows->Load({.text = sql, .connection = connection}, std::move(results));
  read->rows_ = rows;
  read->changes_ = session.ChangesTo(read->key().base_table);
  return read;
}

RowsOnHand::RowsOnHand(Private, _Connection* connection, std::shared_ptr<const tsql::Fate> fate)
    : session_(&connection->GetSession()), fate_(std::move(fate)) {}

// The session is looked at only while the fate is pending, which it no longer is once the session has gone.
bool RowsOnHand::Holds(_Connection* connection) const {
  return *fate_ == tsql::Fate::kPending && &connection->GetSession() == session_ &&
         session_->ChangesTo(key().base_table) == changes_;
}

std::shared_ptr<void> RowsOnHand::Offer() {
  Offered().push_back(this);
  return std::shared_ptr<void>(nullptr, [self = shared_from_this()](void*) {
    std::vector<const RowsOnHand*>& offered = Offered();
    offered.erase(std::ranges::find(offered, self.get()));
  });
}

// The key is the table's, so no two rows share it. Reading all the keys of a long walk's rows into an index
// would cost as many misses of the cache again as the walk itself.
std::optional<std::size_t> RowsOnHand::Find(std::int64_t id) const {
  const tsql::Rows& rows = *result_.rows;
  for (const std::size_t row : {found_last_, found_last_ + 1}) {
    if (row < rows.size() && IdNumber(rows.At(row, kKeyField)) == id) return found_last_ = row;
  }
  if (by_key_.empty()) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (const auto key = IdNumber(rows.At(row, kKeyField))) by_key_.emplace(*key, row);
    }
  }
  const auto found = by_key_.find(id);
  if (found == by_key_.end()) return std::nullopt;
  return found_last_ = found->second;
}

const RowsOnHand::Fields& RowsOnHand::FieldsFor(const std::shared_ptr<const Columns>& columns) const {
  const auto known =
      std::ranges::find(fields_, columns, &std::pair<std::shared_ptr<const Columns>, Fields>::first);
  if (known != fields_.end()) return known->second;
  const Columns& own = *result_.columns;
  auto fields = std::make_shared<std::vector<std::size_t>>();
  for (const tsql::Column& column : *columns) {
    const auto found =
        std::ranges::find_if(own, [&](const tsql::Column& mine) { return SameColumn(mine, column); });
    if (found == own.end()) return fields_.emplace_back(columns, nullptr).second;
    fields->push_back(static_cast<std::size_t>(found - own.begin()));
  }
  return fields_.emplace_back(columns, std::move(fields)).second;
}

bool AnyRowsOnHand() { return !Offered().empty(); }

bool RowIsOnHand(_Connection* connection, TextView table, TextView key, const Variant& id) {
  const std::optional<std::int64_t> number = IdNumber(id);
  return number && std::ranges::any_of(Offered(), [&](const RowsOnHand* rows) {
           return base::EqualsNoCase(rows->key().base_table, table) &&
                  base::EqualsNoCase(rows->key().base_column, key) && rows->Holds(connection) &&
                  rows->Find(*number);
         });
}

_RecordsetPtr ServeRow(_Connection* connection, TextView sql, LockTypeEnum lock, _Recordset* shape,
                       TextView key, const Variant& id) {
  const std::optional<std::int64_t> number = IdNumber(id);
  const LONG key_field = shape->FindField(key);
  if (!number || key_field < 0) return nullptr;
  const std::shared_ptr<const Columns>& columns = shape->GetRows().shared_columns();
  for (const RowsOnHand* rows : Offered()) {
    if (!SameColumn(rows->key(), (*columns)[key_field]) || !rows->Holds(connection)) continue;
    const std::optional<std::size_t> row = rows->Find(*number);
    const RowsOnHand::Fields& fields = rows->FieldsFor(columns);
    if (!row || !fields) continue;
    const auto served = com::Make<Recordset>();
    served->Load({.text = sql, .connection = connection, .lock = lock},
                 {{.columns = columns, .rows = std::make_shared<RowOf>(rows->result_.rows, *row, fields)}});
    return served;
  }
  return nullptr;
}

}  // namespace ado
