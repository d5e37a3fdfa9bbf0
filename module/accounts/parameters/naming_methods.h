#pragma once

#include <span>

#include "platform/base/types.h"

// How the accounts of a source kind's elements are named. Each fiscal year chooses one method for each kind.

// The values that pk_Parametry stores. The number of a person or a contractor is the tax number.
enum NamingMethodId : LONG {
  kByName = 0,
  kBySymbol = 1,
  kByNumber = 2,
  kByNameAndNumber = 3,
  kByNumberAndName = 4,
  kByFirstAndLastName = 5,
  kByNumberAndFullName = 6,
  kByNameAndSymbol = 7,
  kBySymbolAndName = 8,
};

struct NamingMethod {
  LONG source_kind;
  LONG method;
  TextView description;
  // SQL over the source kind's tables.
  TextView expression;
};

// The column of pk_Parametry that holds the kind's method. Raises E_INVALIDARG for an unknown kind.
TextView SpecialAccountColumn(LONG source_kind);
// In the order in which the user sees them; none for an unknown kind.
std::span<const NamingMethod> SpecialAccountNamingMethods(LONG source_kind);
// Raises E_INVALIDARG when the kind has no such method.
TextView NamingExpression(LONG source_kind, LONG method);
