#include "app/instance/factory/id_source.h"

#include <limits>

#include "platform/tessaran/sql.h"

namespace app {
namespace {

CString KeyColumn(_Connection* connection, TextView table) {
  const _RecordsetPtr rs = Select(connection, L"SELECT * FROM %ls WHERE 1 = 0", SqlName(table));
  for (LONG column = 0; column < rs->GetFieldCount(); ++column) {
    const FieldPtr field = rs->GetField(column);
    if (field->GetAttributes() & adFldKeyColumn) return field->GetName();
  }
  return rs->GetField(0)->GetName();
}

}  // namespace

// A block never holds more; the first one of a transaction holds what was asked for.
constexpr LONG kMaxBlock = 1024;

LONG IdSource::Reserve(TextView table, TextView key, LONG count) {
  com::Require(count > 0, E_INVALIDARG);
  if (const std::optional<LONG> first = TakeFromBlock(table, count)) return *first;
  tsql::Session& session = connection_->GetSession();
  if (session.TransactionCount() == 0) return ReserveInDatabase(table, key, count);

  const auto known = FindBlock(table);
  const LONG size =
      std::max(count, known == blocks_.end() ? count : std::min(2 * known->second.size, kMaxBlock));
  const LONG first = ReserveInDatabase(table, key, size);
  blocks_.insert_or_assign(CString(table), Block{.fate = session.WatchFate(),
                                                 .changes = session.ChangesTo(table),
                                                 .first = first,
                                                 .next = first + count,
                                                 .end = first + size,
                                                 .size = size});
  return first;
}

IdSource::Blocks::iterator IdSource::FindBlock(TextView table) {
  if (last_block_ != blocks_.end() && last_block_->first == table) return last_block_;
  return last_block_ = blocks_.find(table);
}

std::optional<LONG> IdSource::TakeFromBlock(TextView table, LONG count) {
  const auto known = FindBlock(table);
  if (known == blocks_.end()) return std::nullopt;
  Block& block = known->second;
  const tsql::Session& session = connection_->GetSession();
  // Rows that the session has written since may hold ids of their own choice.
  const bool holds =
      *block.fate == tsql::Fate::kPending &&
      session.ChangesTo(table) - block.changes <= static_cast<std::uint64_t>(block.next - block.first);
  if (!holds) {
    // A new transaction starts with small blocks again.
    if (*block.fate != tsql::Fate::kPending) {
      blocks_.erase(known);
      last_block_ = blocks_.end();
    }
    return std::nullopt;
  }
  if (block.end - block.next < count) return std::nullopt;
  const LONG first = block.next;
  block.next += count;
  return first;
}

LONG IdSource::ReserveInDatabase(TextView table, TextView key, LONG count) {
  // The counter moves only from the value that was read; otherwise someone else was quicker.
  for (;;) {
    const _RecordsetPtr rs =
        Select(connection_,
               L"SELECT (SELECT drvi_Ostatni FROM drv_Identyfikator WHERE drvi_Tabela = '%ls'), "
               L"(SELECT MAX(%ls) FROM %ls)",
               SqlOkStringW(table), SqlName(key), SqlName(table));
    const Variant counter = rs->GetValue(0);
    const LONG last = std::max({0, counter.LongOr(0), rs->GetValue(1).LongOr(0)});
    com::Require(last <= std::numeric_limits<LONG>::max() - count, DISP_E_OVERFLOW);
    if (MoveCounter(table, counter, last + count)) return last + 1;
  }
}

LONG IdSource::Reserve(TextView table, LONG count) {
  auto key = keys_.find(table);
  if (key == keys_.end()) key = keys_.emplace(table, KeyColumn(connection_, table)).first;
  return Reserve(table, key->second, count);
}

bool IdSource::MoveCounter(TextView table, const Variant& from, LONG to) {
  const CString name = SqlOkStringW(table);
  if (from.IsNull()) {
    return Execute(connection_,
                   L"INSERT INTO drv_Identyfikator (drvi_Tabela, drvi_Ostatni) SELECT '%ls', %ld "
                   L"WHERE NOT EXISTS (SELECT 1 FROM drv_Identyfikator WHERE drvi_Tabela = '%ls')",
                   name, to, name) != 0;
  }
  return Execute(connection_,
                 L"UPDATE drv_Identyfikator SET drvi_Ostatni = %ld WHERE drvi_Tabela = '%ls' AND "
                 L"drvi_Ostatni = %ld",
                 to, name, from.ToLong()) != 0;
}

}  // namespace app
