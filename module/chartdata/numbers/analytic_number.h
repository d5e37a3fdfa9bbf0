#pragma once

#include <optional>

#include "platform/base/types.h"
#include "platform/com/hresult.h"

// The analytic number of a registry element: a digit or a letter A to Z, and then digits. The first character
// counts in base 36, so at length 3 the numbers run from 000 (0) through 999 and A00 (1000) to Z99 (3599).
using AnalyticValue = std::int64_t;

// S_FALSE for an empty text, E_FAIL for a malformed one.
HRESULT KP_SprawdzFormatAnalityki(TextView text, LONG length);
// S_FALSE for 0, which is never handed out; E_FAIL for a value that has no number of that length.
HRESULT KP_SprawdzWartoscAnalityki(AnalyticValue value, LONG length);

// Trimmed, upper-cased and padded with zeros; never cut. A blank text gives an empty one.
CString KP_NormalizujNumerAnalityki(TextView text, LONG length);
CString KP_NormalizujNumerAnalitykiRodzaju(LONG source_kind, TextView text);

// Nothing when the value has no number of that length.
std::optional<CString> KP_TekstAnalityki(AnalyticValue value, LONG length);
// 0 for an empty text. Raises E_FAIL for a malformed one and kErrNoFreeAnalyticNumber for one so long that
// nothing can be counted from it.
AnalyticValue KP_WartoscAnalityki(TextView text, LONG length);

// The greatest value that is written with digits alone.
AnalyticValue GreatestNumericValue(LONG length);
AnalyticValue KP_LosowyStartAnalityki(LONG length);
