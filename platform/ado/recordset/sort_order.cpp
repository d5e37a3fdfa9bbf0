#include "platform/ado/recordset/sort_order.h"

#include "platform/ado/data_types.h"
#include "platform/ado/recordset/scanner.h"
#include "platform/base/text.h"

namespace ado {

SortOrder::SortOrder(TextView text, const RowStore& rows) {
  if (base::Trim(text).empty()) return;
  Scanner scanner(text);
  do {
    const LONG column = rows.ColumnIndex(scanner.ReadName());
    keys_.push_back({column, !scanner.TakeKeyword(L"ASC") && scanner.TakeKeyword(L"DESC")});
  } while (scanner.TakeSymbol(L","));
  scanner.ExpectEnd();
}

bool SortOrder::Precedes(const RowStore& rows, RowId a, RowId b) const {
  for (const Key& key : keys_) {
    const int order = CompareValues(rows.Value(a, key.column), rows.Value(b, key.column));
    if (order != 0) return key.descending ? order > 0 : order < 0;
  }
  return a < b;
}

// One stable pass per key, the least significant first, reads each value only once.
void SortOrder::Sort(const RowStore& rows, std::vector<RowId>& ids) const {
  std::vector<Variant> values(empty() ? 0 : rows.size());
  for (auto key = keys_.rbegin(); key != keys_.rend(); ++key) {
    for (const RowId row : ids) values[row] = rows.Value(row, key->column);
    std::ranges::stable_sort(ids, [&](RowId a, RowId b) {
      const int order = CompareValues(values[a], values[b]);
      return key->descending ? order > 0 : order < 0;
    });
  }
}

}  // namespace ado
