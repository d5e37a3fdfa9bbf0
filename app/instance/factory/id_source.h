#pragma once

#include <map>

#include "platform/ado/ado.h"
#include "platform/base/text.h"

namespace app {

// Hands out the keys of new rows. The counter of each table is a row of the company and moves inside the
// caller's transaction, so no process holds ids that a rollback or a crash could give to another. A new id
// also lies above every key in the table, because other programs may insert rows with ids of their own
// choice.
class IdSource {
 public:
  explicit IdSource(_ConnectionPtr connection) : connection_(std::move(connection)) {}

  // The first of `count` consecutive ids. Failures are raised.
  LONG Reserve(TextView table, TextView key, LONG count);
  // For the table's primary key, or its first column when it has none.
  LONG Reserve(TextView table, LONG count);

 private:
  bool MoveCounter(TextView table, const Variant& from, LONG to);

  _ConnectionPtr connection_;
  std::map<CString, CString, base::LessNoCase> keys_;
};

}  // namespace app
