#pragma once

#include <functional>

#include "platform/com/variant.h"

// A window describes its list by three constant tables, filled with designated initialisers, and hands
// them to CBaseCnt::SetConfig. The container builds its SELECT, its columns and its cells from them.

// 0xRRGGBB.
using GridColor = ULONG;
// Stands for the grid's own colour.
inline constexpr GridColor kDefaultGridColor = 0xFF000000;

enum class ColumnUse {
  kShown,
  // Hidden, and not read, until the user asks to see it.
  kOptional,
  // Never shown, but read with every row: the key, and what CDrvListInfo::row_style looks at.
  kData,
  // Never shown, and read only for a row whose value is asked for.
  kOnRequest,
};

enum class CellType {
  // Follows the type of the data.
  kAuto,
  kAmount,
  kDateTime,
  kChoice,
  kCheck,
  // A coloured flag for the flag number. Null is no flag.
  kFlag,
};

inline constexpr wchar_t dolv_lpszStatusBoolNieTak[] = L"Nie\nTak";
// The choices of a flag column until the names of its flags are known.
inline constexpr wchar_t dolv_lpszFlagi[] = L"(brak)";
// The style of a flag column: the colours of the flag numbers from 1 up, repeated for higher numbers.
inline constexpr wchar_t dolv_lpszFlagiExt[] =
    L"#d93025\n#1a73e8\n#f9ab00\n#188038\n#e8710a\n#9334e6\n#12b5cb\n#e52592\n#795548\n#5f6368";

struct CDrvColInfo {
  // A column of the table `table`, or any SQL expression. Over a supplied recordset: the field's name.
  CString expression;
  // Names the result; an expression needs one.
  CString alias;
  // CDrvTableInfo::number of the table that the column comes from.
  LONG table = 0;
  CString caption;
  // Stands in the header in place of the caption, which then is its tip.
  CString short_caption;
  // In quarters of a character. A column never starts narrower than its header.
  LONG width = 60;
  // Starts as wide as its widest cell, in its row's weight and indentation, but no wider than `width`. Rows
  // whose texts differ only in their digits are taken to be indented alike, as the numbers of one level are,
  // so that a long list is measured without the styles of all its rows. Ignored for a deferred column, whose
  // cells are not all read.
  bool fit = false;
  // Takes the room that the other columns leave, until the user sizes it.
  bool stretch = false;
  ColumnUse use = ColumnUse::kShown;
  // Read only for the rows that are painted or asked for, a block of them at a time, so that a long list
  // opens sooner. Not for a column that is searched; ignored for one that is summed or sorted by.
  bool deferred = false;
  CellType cell = CellType::kAuto;
  // The texts of the values 0, 1, 2 ..., separated by line feeds. An entry "value\ttext" names its value.
  CString choices;
  // See dolv_lpszFlagiExt.
  CString style;
  // Follows RowStyle::indent while the list is in its own order; in another, indenting would put rows under
  // others that they do not belong to.
  bool indented = false;
  // Totalled in the summary row.
  bool summed = false;
  // Can be typed into, in a CEditCnt.
  bool editable = false;
  GridColor text_color = kDefaultGridColor;
  GridColor back_color = kDefaultGridColor;

  // What the column is called in the recordset, in saved layouts and by whoever asks for its values.
  const CString& Name() const { return alias.empty() ? expression : alias; }
};

// One table of the FROM clause. The first is the main table; the others are joined to it, so that a row
// without a partner stays in the list. A parent must stand before the tables that are joined to it.
struct CDrvTableInfo {
  LONG number = 0;
  CString alias;
  CString table;
  // The main table's identifies a row. A joined table's may carry a further condition:
  // "flw_IdObiektu AND flw_IdGrupyFlag = 25".
  CString key_column;
  LONG parent = 0;
  CString parent_column;
  // The main table's limits the list, a joined table's its join.
  CString condition;
};

struct RowStyle {
  bool bold = false;
  // Greyed, as for something blocked.
  bool dimmed = false;
  // In levels.
  LONG indent = 0;
};

// The values of one row, by column name.
using RowValues = std::function<Variant(TextView column)>;

struct CDrvListInfo {
  CString title;
  // The column that orders the list until the user chooses another; empty for the order as read.
  CString sort_column;
  bool multi_select = true;
  // Shown in place of the rows when there are none.
  CString empty_text = L"Brak pozycji do wyświetlenia.";
  // Called for painted rows, and for those that a column that fits its cells measures: one row of each
  // pattern of its texts, and all rows of a pattern whose longest texts might be in bold. It should read
  // columns that are kShown or kData, and not deferred ones where the longest texts are on regular rows.
  std::function<RowStyle(const RowValues& row)> row_style;
};
