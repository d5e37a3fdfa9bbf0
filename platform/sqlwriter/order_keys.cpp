#include "platform/sqlwriter/order_keys.h"

#include <algorithm>
#include <vector>

#include "platform/base/text.h"

namespace sqlwriter {
namespace {

using plan::Expression;
using plan::ExpressionPtr;
using tsql::JoinKind;
using Kind = Expression::Kind;

// The table of source `id` within `from`, where every row of the query has one of its rows: not one that an
// outer join makes of nulls where it has none.
const plan::Table* WholeTable(const plan::Source& from, int id, bool padded = false) {
  if (!from.left) return from.id == id && !padded ? from.table.get() : nullptr;
  const bool full = from.join == JoinKind::kFull;
  if (const plan::Table* found = WholeTable(*from.left, id, padded || full || from.join == JoinKind::kRight))
    return found;
  return WholeTable(*from.right, id, padded || full || from.join == JoinKind::kLeft);
}

// Whether the value is the same for every row.
bool IsFixed(const Expression& value) {
  if (value.kind == Kind::kConstant || value.kind == Kind::kVariable) return true;
  return value.kind == Kind::kCall && !value.call.function->varies &&
         std::ranges::all_of(value.operands, [](const ExpressionPtr& operand) { return IsFixed(*operand); });
}

// Whether the query's condition holds column `index` of source `source` equal to a value that is the same
// for all its rows.
bool IsHeld(const plan::Query& query, int source, int index) {
  std::vector<const Expression*> conditions;
  if (query.where) conditions.push_back(query.where.get());
  while (!conditions.empty()) {
    const Expression& condition = *conditions.back();
    conditions.pop_back();
    if (condition.kind == Kind::kAnd) {
      for (const ExpressionPtr& operand : condition.operands) conditions.push_back(operand.get());
      continue;
    }
    if (condition.kind != Kind::kCompare || condition.comparison != tsql::Comparison::kEqual) continue;
    for (const int side : {0, 1}) {
      const Expression& column = *condition.operands[side];
      if (column.kind == Kind::kColumn && column.source == source && column.index == index &&
          IsFixed(*condition.operands[1 - side]))
        return true;
    }
  }
  return false;
}

}  // namespace

const plan::TableColumn* WholeColumn(const plan::Query& query, const Expression& key) {
  if (key.kind != Kind::kColumn || key.source == 0 || key.column.empty() || !query.from) return nullptr;
  const plan::Table* const table = WholeTable(*query.from, key.source);
  if (!table || key.index < 0 || key.index >= std::ssize(table->columns)) return nullptr;
  const plan::TableColumn& column = table->columns[key.index];
  return base::EqualsNoCase(column.name, key.column) ? &column : nullptr;
}

const Expression* KeyOf(const plan::Query& query, const plan::Ordering& item) {
  if (item.key) return item.key.get();
  const bool of_items =
      query.operands.empty() && item.position >= 0 && item.position < std::ssize(query.items);
  return of_items ? query.items[item.position].get() : nullptr;
}

bool DecidesRowOf(const plan::Query& query, std::span<const plan::Ordering> before, const Expression& key) {
  const plan::Table* const table = WholeTable(*query.from, key.source);
  const auto ordered = [&](int column) {
    return std::ranges::any_of(before, [&](const plan::Ordering& item) {
      const Expression* const ordered_by = KeyOf(query, item);
      if (!ordered_by || ordered_by->source != key.source || ordered_by->index != column) return false;
      const plan::TableColumn* const found = WholeColumn(query, *ordered_by);
      return found && !found->nullable;
    });
  };
  return std::ranges::any_of(table->keys, [&](const plan::Index& unique) {
    return unique.unique && !unique.filter &&
           std::ranges::all_of(unique.parts, [&](const plan::Index::Part& part) {
             return ordered(part.column) || IsHeld(query, key.source, part.column);
           });
  });
}

}  // namespace sqlwriter
