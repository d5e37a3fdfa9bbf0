#pragma once

#include <map>
#include <vector>

#include "module/host/userfields/fo_field.h"

struct LookupKind;

// The texts that a column of a grid of positions shows for the ids that a choice, dictionary, staff or
// look-up field keeps. A choice's list is read once, when the column is made, with "1 = 1" for its "{filtr}";
// one that cannot be read leaves its cells empty and says nothing. A look-up asks for the text of each id
// once. An id that names nothing shows as an empty cell.
class CFieldCellTexts {
 public:
  // Null for a field whose cells show their values as they are.
  static std::unique_ptr<CFieldCellTexts> For(const IFactoryObjectField& field);

  // The text of the id; empty for one that names nothing.
  CString TextOf(LONG id);
  // The choices of a grid column (CDrvColInfo::choices) that name the ids among `values`.
  CString ChoicesFor(const std::vector<Variant>& values);

 private:
  explicit CFieldCellTexts(const LookupKind* kind) : kind_(kind) {}

  // Null for a list read at once.
  const LookupKind* kind_;
  std::map<LONG, CString> texts_;
};
