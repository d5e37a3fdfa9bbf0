#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/ado/row_store.h"

namespace tsql {
enum class Fate;
}

namespace ado {

// Whole rows of one table, read in a held snapshot or inside a transaction, which stand in for reading any of
// them again for as long as a new read would give the same: while the snapshot or the transaction goes on
// and the session has not changed the table (see TransactionMemo). A script's walk reads its collection so,
// and each item that it fetches takes its row from there. Only for the tables of the database's own file.
// Not for several threads.
class RowsOnHand : public std::enable_shared_from_this<RowsOnHand> {
  struct Private {};

 public:
  // Reads `sql`, whose first column is the key of the table that the rows come from. Failures are raised.
  static std::shared_ptr<RowsOnHand> Read(_Connection* connection, TextView sql);
  RowsOnHand(Private, _Connection* connection, std::shared_ptr<const tsql::Fate> fate);

  // Read-only.
  const _RecordsetPtr& rows() const { return rows_; }
  // Whether reading on `connection` now would give these rows again.
  bool Holds(_Connection* connection) const;
  // Whether one of the rows has the key `id`, whether or not they hold.
  bool HasKey(std::int64_t id) const { return Find(id).has_value(); }
  // Until the answer is let go, the rows answer RowIsOnHand and ServeRow where they hold.
  std::shared_ptr<void> Offer();

 private:
  using Fields = std::shared_ptr<const std::vector<std::size_t>>;

  friend bool RowIsOnHand(_Connection* connection, TextView table, TextView key, const Variant& id);
  friend _RecordsetPtr ServeRow(_Connection* connection, TextView sql, LockTypeEnum lock, _Recordset* shape,
                                TextView key, const Variant& id);

  const tsql::Column& key() const { return result_.columns->front(); }
  // The row whose key is `id`. A walk asks for each row several times and in their order, so the row found
  // last and the one after it are looked at first; the index of all keys is made only when neither is it.
  std::optional<std::size_t> Find(std::int64_t id) const;
  // Where each of `columns`, which come from the rows' table, lies among the rows' own; null when one of
  // them is not there.
  const Fields& FieldsFor(const std::shared_ptr<const Columns>& columns) const;

  const tsql::Session* session_;
  std::shared_ptr<const tsql::Fate> fate_;
  tsql::Result result_;
  _RecordsetPtr rows_;
  std::uint64_t changes_ = 0;
  // Made when first needed.
  mutable std::unordered_map<std::int64_t, std::size_t> by_key_;
  mutable std::size_t found_last_ = 0;
  mutable std::vector<std::pair<std::shared_ptr<const Columns>, Fields>> fields_;
};

// Whether any rows are offered now, so that asking ServeRow is worth preparing its query.
bool AnyRowsOnHand();

// Whether the row of `table` whose column `key` is `id` is among the offered rows that hold on `connection`.
// A row that is not may exist all the same.
bool RowIsOnHand(_Connection* connection, TextView table, TextView key, const Variant& id);

// What opening `sql`, a query of one row by its column `key`, equal to `id`, would give on `connection` now,
// taken from the offered rows that hold; null when they do not have it. `shape` is a result of that query's
// columns, as a read of no rows gives them. The recordset's source is `sql`, so that a requery reads it.
_RecordsetPtr ServeRow(_Connection* connection, TextView sql, LockTypeEnum lock, _Recordset* shape,
                       TextView key, const Variant& id);

}  // namespace ado
