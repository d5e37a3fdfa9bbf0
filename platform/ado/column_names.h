#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/base/text.h"
#include "platform/tsql/result.h"

namespace ado {

// Finds the columns of a list by name, ignoring case: the first of exactly that name, else the first that
// differs from it only in case. Made once for a list that the stores of many results share, as those of a
// query run again and again do.
class ColumnNames {
 public:
  explicit ColumnNames(const std::vector<tsql::Column>& columns);

  // Those of `columns`, made at the first call for them on this thread; the lists asked for last keep theirs.
  static std::shared_ptr<const ColumnNames> Of(
      const std::shared_ptr<const std::vector<tsql::Column>>& columns);

  // -1 when there is no such column. `columns` must be those that the names were made of.
  LONG Find(const std::vector<tsql::Column>& columns, TextView name) const {
    // Most names are spelt as their column is, and are the first of their key: they are found here.
    const std::uint32_t key = KeyOf(name);
    const Slot& first = slots_[key >> shift_];
    if (first.column >= 0 && first.key == key && columns[first.column].name == name) return first.column;
    return FindAlong(columns, name, key);
  }

 private:
  struct Slot {
    std::uint32_t key = 0;
    // -1 for an empty slot.
    LONG column = -1;
  };

  // The same for names that differ only in case. The columns of a table share a prefix, so it takes the
  // length and characters of the end and the middle; its high bits, which are the best mixed, choose a slot.
  static std::uint32_t KeyOf(TextView name) {
    const std::size_t size = name.size();
    if (size == 0) return 0;
    const std::uint64_t mixed = static_cast<std::uint64_t>(size) << 42 |
                                static_cast<std::uint64_t>(Folded(name[size - 1])) << 21 |
                                Folded(name[size / 2]);
    return static_cast<std::uint32_t>(mixed * 0x9E3779B97F4A7C15u >> 32);
  }
  static wchar_t Folded(wchar_t c) {
    if (c < 0x80) return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
    return base::Upper(c);
  }

  LONG FindAlong(const std::vector<tsql::Column>& columns, TextView name, std::uint32_t key) const;

  // Open addressing, at most half full; the columns of one key follow one another in ascending order.
  std::vector<Slot> slots_;
  std::uint32_t mask_ = 0;
  int shift_ = 32;
};

}  // namespace ado
