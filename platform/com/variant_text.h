#pragma once

#include "platform/com/variant.h"

// Within the variant's own files: they read a text as it is held.

// The text of a variant that holds one itself, not through a reference.
template <class Use>
decltype(auto) Variant::WithText(const Use& use) const {
  if (!IsShortText()) return use(TextView(text_));
  wchar_t wide[kShortText];
  WidenShortText(wide);
  return use(TextView(wide, text_length_));
}
