#include "platform/ado/column_names.h"

#include <array>
#include <bit>

namespace ado {

ColumnNames::ColumnNames(const std::vector<tsql::Column>& columns) {
  const std::size_t size = std::bit_ceil(std::max<std::size_t>(8, 2 * columns.size()));
  slots_.resize(size);
  mask_ = static_cast<std::uint32_t>(size - 1);
  shift_ = 32 - std::countr_zero(size);
  for (LONG column = 0; column < std::ssize(columns); ++column) {
    const std::uint32_t key = KeyOf(columns[column].name);
    std::uint32_t slot = key >> shift_;
    while (slots_[slot].column >= 0) slot = (slot + 1) & mask_;
    slots_[slot] = {.key = key, .column = column};
  }
}

// Most stores are of a few queries, each of which gives all its results one list of columns. A list is kept
// here by its address, and kept alive so that the address cannot come to stand for another one.
std::shared_ptr<const ColumnNames> ColumnNames::Of(
    const std::shared_ptr<const std::vector<tsql::Column>>& columns) {
  struct Known {
    std::shared_ptr<const std::vector<tsql::Column>> columns;
    std::shared_ptr<const ColumnNames> names;
  };
  constexpr std::size_t kKept = 32;
  thread_local std::array<Known, kKept> known;
  thread_local std::size_t next = 0;
  for (const Known& entry : known) {
    if (entry.columns == columns) return entry.names;
  }
  Known& replaced = known[next];
  next = (next + 1) % kKept;
  replaced = {.columns = columns, .names = std::make_shared<const ColumnNames>(*columns)};
  return replaced.names;
}

// The whole chain of slots that the key leads to, as far as its first empty one.
LONG ColumnNames::FindAlong(const std::vector<tsql::Column>& columns, TextView name,
                            std::uint32_t key) const {
  LONG regardless_of_case = -1;
  for (std::uint32_t slot = key >> shift_;; slot = (slot + 1) & mask_) {
    const Slot& entry = slots_[slot];
    if (entry.column < 0) return regardless_of_case;
    if (entry.key != key) continue;
    const CString& candidate = columns[entry.column].name;
    if (candidate == name) return entry.column;
    if (regardless_of_case < 0 && base::EqualsNoCase(candidate, name)) regardless_of_case = entry.column;
  }
}

}  // namespace ado
