#pragma once

#include <functional>
#include <span>
#include <vector>

#include "app/components/elements/element_classes.h"
#include "platform/ui/window_handle.h"

namespace app {

enum class RowFieldKind {
  kText,    // trimmed; never NULL
  kNumber,  // an integer
  kChoice,  // one of `choices`
  kFlag,
};

// A column of a row that the user enters. The label carries the mark of its Alt letter.
struct RowField {
  TextView column;
  TextView label;
  RowFieldKind kind = RowFieldKind::kText;
  bool required = false;
  int max_chars = 0;
  std::span<const FieldChoice> choices = {};
};

// Field i of a row is the control kFirstRowControl + i of its window.
inline constexpr UINT kFirstRowControl = 4300;

// The values of a row's fields, in the order of its fields.
using RowValues = std::vector<Variant>;

// What is wrong with a value: the index of its field and the text.
struct RowFault {
  std::size_t field;
  CString message;
};
using RowCheck = std::function<std::vector<RowFault>(const RowValues& values)>;

// The label without its Alt mark, as messages name the field.
CString PlainLabel(const RowField& field);

// Lets the user change `values` in a window titled `title`, with a line for each field. On OK each field is
// checked for being filled where it is required, then `check` runs; a fault keeps the window open at its
// field. Answers whether the user confirmed the values, which are then in `values`.
bool EditRow(TextView title, std::span<const RowField> fields, RowValues& values, const RowCheck& check,
             HWND owner);

}  // namespace app
