#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/com/hresult.h"
#include "platform/ui/window_handle.h"

namespace ui {

// The printer, or the file that stood for it, took nothing. The error information names it.
inline constexpr HRESULT kErrPrintFailed = com::Code(0x8007001D);

// A printout of a table, as the code without Qt describes it: what it says, not where it goes on the page.
struct ReportColumn {
  enum class Align { kLeft, kRight, kCenter };

  CString caption;
  Align align = Align::kLeft;
  // Whether the rows' indent applies to this column.
  bool indented = false;
  // Whether it takes the width that the others leave on the page; without one the widest column of text does.
  bool stretch = false;
  // Whether its texts, such as amounts, never wrap: it is as wide as the widest of them, and the other
  // columns give way.
  bool unbroken = false;
  // What the caption gives way to where the page lacks room for the columns; none when empty.
  CString short_caption;
};

struct ReportRow {
  // One for each column.
  std::vector<CString> cells;
  // Levels, in the indented columns.
  LONG indent = 0;
  bool bold = false;
};

struct Report {
  // Over the first page, and in small letters over the others.
  CString title;
  // The lines under the title, such as the company and what the rows were chosen by; over the other pages
  // they follow the title in its line.
  std::vector<CString> header;
  std::vector<ReportColumn> columns;
  std::vector<ReportRow> rows;
  // A last row apart from the others; none when empty.
  std::vector<CString> totals;
};

// Asks the user in the print dialog for a printer or a PDF file, and prints the report there: as many pages
// as it takes, with the column captions on each. A text that does not fit its column wraps, unless the
// column is unbroken; nothing is cut.
// Answers false when the user cancelled. Raises kErrPrintFailed when the printer or the file cannot be
// written, and E_UNEXPECTED in a process without windows.
bool PrintReport(HWND owner, const Report& report);

}  // namespace ui
