#pragma once

#include <set>
#include <string>

#include "platform/tsql/plan.h"

namespace sqlite {

namespace plan = tsql::plan;

std::string Quoted(TextView name);
// The temporary copy through which the company's connection reads a shared table.
CString MirrorName(const plan::Table& table);

struct Translation {
  std::string sql;
  // The variable of slot n is the parameter n + 1.
  std::set<int> slots;
  std::set<plan::TablePtr> tables;
};

// A plan in SQLite's dialect. With `mirrored` it reads the mirrors of shared tables.
Translation Translate(const plan::Statement& statement, bool mirrored);
// An expression over the columns of one row.
std::string Translate(const plan::Expression& expression);

}  // namespace sqlite
