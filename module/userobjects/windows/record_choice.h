#pragma once

#include <optional>

#include "platform/com/variant.h"

struct LookupKind;

// What the look-up window of the kind starts with: which accounts may be chosen, or the condition, the
// administrator's SQL, that narrows the records of the other kinds.
Variant LookupContext(const LookupKind& kind, const CString& condition);

// Opens the look-up window of the kind over the dialog that runs. Answers the id of the record chosen;
// nothing when the user gives up. Failures are raised.
std::optional<Variant> ChooseRecord(const LookupKind& kind, const CString& condition);
