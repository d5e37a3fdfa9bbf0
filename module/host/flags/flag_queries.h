#pragma once

#include <boost/function.hpp>

#include "platform/com/variant.h"

inline constexpr LONG kFlagNameLength = 50;
inline constexpr LONG kFlagCommentLength = 1000;
inline constexpr TextView kFlagsCaption = L"Flagi własne";

// Single values from the flag tables, on the running instance's connection; Null when no row matches.
// Failures are raised.
Variant PodajIdFlagiObiektu(LONG group, LONG object_id);
// `column` is an integer column of fl__Flagi.
Variant PodajPoleFlagi(LONG flag_id, TextView column);
Variant PodajPrawoNadania(LONG flag_id);
Variant PodajPrawoZdjecia(LONG flag_id);
Variant PodajFlageDomyslna(LONG group);
Variant PodajTekstFlagi(LONG flag_id);
Variant PodajKomentarzDomyslny(LONG flag_id);

// PodajPrawoNadania or PodajPrawoZdjecia.
using FlagRightGetter = boost::function<Variant(LONG flag_id)>;

// Whether the user holds the flag's own right. True when `flag_id` is no flag or the flag needs no right.
// The reason for a refusal is added to `messages` as a line, unless it is there already.
bool SprawdzPrawoDoFlagi(const Variant& flag_id, CString& messages, const FlagRightGetter& right_of);

// Shows the text over the window that the user works in, if there is one.
void PokazKomunikatFlag(TextView text);
