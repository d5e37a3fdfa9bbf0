#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "platform/com/variant.h"

// Every test includes this, so that failures print readable values.
void PrintTo(HRESULT hr, std::ostream* out);
void PrintTo(const GUID& id, std::ostream* out);
void PrintTo(const Variant& value, std::ostream* out);

namespace base {
void PrintTo(Money amount, std::ostream* out);
void PrintTo(DateTime moment, std::ostream* out);
}  // namespace base

// Expects the statement to raise that code.
#define EXPECT_RAISES(statement, code) EXPECT_EQ(com::Guarded([&] { statement; }), code)
