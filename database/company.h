#pragma once

#include <functional>
#include <memory>

#include "platform/tsql/session.h"

namespace database {

// The version of the schema that the scripts of this folder make.
inline constexpr LONG kSchemaVersion = 3;

// The version that a company gives in its property wer. A company may take its chart from another one whose
// version has the same first four characters.
CString PropertyVersion();

// Puts first data into a company that has just got its schema, and is `database` on the server until it is
// complete. It may use any number of sessions and transactions, and must have closed them when it returns.
using FillCompany = std::function<void(const std::shared_ptr<tsql::Server>& server, TextView database)>;

// Opens the server at `location` (see OpenServer), on which `Connect(company)` then finds a whole company.
// On first use the company is made, and `fill` runs: under a name of its own, which only a complete company
// leaves. Other processes wait for that; if it fails or is killed, the next use starts afresh. An existing
// company is never dropped: one that is unfinished, lacks its version or has another version is refused,
// with its file named, and left untouched. The first session of an existing company that the server answers
// is the one that checked it. Failures are raised with a text for the user.
std::shared_ptr<tsql::Server> OpenCompany(TextView location, TextView company, const FillCompany& fill = {});

}  // namespace database
