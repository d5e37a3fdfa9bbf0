#include "module/userobjects/windows/field_layout.h"

#include <algorithm>

FieldPlacement FieldLayoutCursor::Place(bool wide, LONG height) {
  LONG column = next_column_;
  if (!wide) {
    next_column_ = next_column_ == 0 ? 1 : 0;
  } else {
    next_column_ = 0;
    // The right half of the open row stays free.
    if (column == 1) {
      top_ += row_height_;
      column = 0;
    }
  }
  const LONG width = wide ? width_ - 2 * spacing_.margin : (width_ - spacing_.gap - 2 * spacing_.margin) / 2;
  const FieldPlacement placement{(width + spacing_.gap) * column + spacing_.margin, top_ + spacing_.margin,
                                 width, column};
  Advance(wide, column, height);
  return placement;
}

void FieldLayoutCursor::Advance(bool wide, LONG column, LONG height) {
  if (column == 0 && !wide) {
    row_height_ = height;
    return;
  }
  // The row closes: it is as high as its taller half, and a wide field's row as the field.
  const LONG open = wide ? 0 : row_height_;
  top_ += std::max(open, height);
  row_height_ = height;
}

std::vector<FieldRow> ArrangeFieldRows(const std::vector<bool>& wide) {
  std::vector<FieldRow> rows;
  FieldLayoutCursor cursor(0, {});
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const FieldPlacement placement = cursor.Place(wide[i], 0);
    if (placement.column == 0) rows.push_back({.wide = wide[i]});
    rows.back().fields.push_back(i);
  }
  return rows;
}
