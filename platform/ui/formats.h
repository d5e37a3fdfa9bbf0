#pragma once

#include "platform/base/date_time.h"
#include "platform/base/money.h"

// Values as Polish users read them. base::Money::Parse and base::DateTime::Parse read them back.
namespace ui {

// "-1 234,50"
CString AmountText(base::Money amount, int decimals = 2);
// "31.12.2026"
CString DateText(base::DateTime date);

}  // namespace ui
