#pragma once

#include <vector>

#include "platform/base/types.h"

// Where the field dialogs of a tab go: two columns filled left to right, row by row, each row as high as its
// taller dialog; a wide field takes a row of its own. Lengths are in dialog units, which follow the font.

struct FieldPlacement {
  LONG left = 0;
  LONG top = 0;
  LONG width = 0;
  LONG column = 0;
};

// The margin around the fields and the gap between the columns. A definition attached to a host record lays
// its tabs out close, as they sit among the record's own pages.
struct FieldLayoutSpacing {
  LONG margin = 5;
  LONG gap = 10;

  static FieldLayoutSpacing ForAttached() { return {1, 1}; }
};

// The cursor that the page passes to its fields in turn.
class FieldLayoutCursor {
 public:
  FieldLayoutCursor(LONG client_width, FieldLayoutSpacing spacing)
      : width_(client_width), spacing_(spacing) {}

  // Places a field of that height and advances past it.
  FieldPlacement Place(bool wide, LONG height);

  LONG top() const { return top_; }
  LONG row_height() const { return row_height_; }

 private:
  void Advance(bool wide, LONG column, LONG height);

  LONG width_;
  FieldLayoutSpacing spacing_;
  LONG top_ = 0;
  LONG row_height_ = 0;
  LONG next_column_ = 0;
};

// The fields of one row, by their index on the tab: one or two narrow fields, or a wide one.
struct FieldRow {
  std::vector<std::size_t> fields;
  bool wide = false;
};

// The rows that the cursor makes of fields that are wide or not, in their order.
std::vector<FieldRow> ArrangeFieldRows(const std::vector<bool>& wide);
