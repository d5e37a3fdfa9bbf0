#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ado/row_store.h"

// Where an account's rows are in the recordset of a balance's positions, so that finding one needs no walk
// through them all: a balance carried over from the previous year has thousands. A position's account is
// written as its row is added and never changed, so the index learns each row once, when it first looks
// after the row was added, and passes over the rows that are gone by now.
class PositionIndex {
 public:
  // The account's rows, in the recordset's order; nothing when the recordset is filtered or sorted, as then
  // only a search of its own knows its order.
  std::optional<std::vector<ado::RowId>> RowsOf(_Recordset& positions, TextView account);

 private:
  void Learn(const ado::RowStore& rows);

  // Held, so that its rows outlive the index's knowledge of them.
  _RecordsetPtr positions_;
  ado::RowId known_ = 0;
  std::unordered_map<CString, std::vector<ado::RowId>> rows_;
  // Rows that had no account yet when they were learnt.
  std::vector<ado::RowId> unnamed_;
};
