#pragma once

#include "platform/tsql/syntax/tree.h"

namespace tsql {

// The longest name that can be written.
inline constexpr std::size_t kMaxNameLength = 128;

// With kLift the literals become variables, so that one tree serves every text of the same shape.
enum class Literals { kKeep, kLift };

// Malformed or unsupported SQL raises an Error that names the place.
syntax::Batch ParseBatch(TextView text, Literals literals = Literals::kKeep);
// A batch and the declarations of its parameters, as sp_executesql takes them: a nameless procedure.
syntax::Batch ParseWithParameters(TextView text, TextView parameters);
// A name that may be qualified and bracketed.
syntax::Name ParseName(TextView text);

}  // namespace tsql
