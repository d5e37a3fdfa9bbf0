#include "platform/ui/printing/report_pages.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextOption>
#include <cmath>
#include <numeric>
#include <span>

#include "platform/base/format.h"
#include "platform/ui/qt/bridge.h"

namespace ui::printing {
namespace {

constexpr double kCellPaddingMm = 1.0;
constexpr double kRowPaddingMm = 0.6;
constexpr double kIndentMm = 3.0;
constexpr double kGapMm = 4.0;
constexpr double kRuleMm = 0.2;

// Without ligatures, which a reader of the file, or a search in it, would take for characters of their own.
QFont FontOf(double points, bool bold) {
  QFont font;
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

Qt::Alignment AlignmentOf(ReportColumn::Align align) {
  switch (align) {
    case ReportColumn::Align::kRight:
      return Qt::AlignRight;
    case ReportColumn::Align::kCenter:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

// A long number or word breaks where it must, rather than run into the next column.
QTextOption Wrapping(Qt::Alignment alignment = Qt::AlignLeft) {
  QTextOption option(alignment | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// The one that says so, else the widest column of text.
std::optional<std::size_t> StretchingColumn(std::span<const ReportColumn> columns,
                                            std::span<const double> widths) {
  std::optional<std::size_t> widest;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    if (columns[column].stretch) return column;
    if (columns[column].align != ReportColumn::Align::kLeft) continue;
    if (!widest || widths[column] > widths[*widest]) widest = column;
  }
  return widest;
}

// Makes the widths of the columns not yet settled add up to `available`: those narrower than an even share
// keep theirs and are settled, and the others divide the rest in proportion.
void Share(std::vector<double>& widths, std::vector<bool>& settled, double available) {
  for (std::size_t column = 0; column < widths.size(); ++column)
    available -= settled[column] ? widths[column] : 0;
  available = std::max(available, 0.0);
  for (bool changed = true; changed;) {
    changed = false;
    const auto open = std::ranges::count(settled, false);
    if (open == 0) return;
    const double share = available / static_cast<double>(open);
    for (std::size_t column = 0; column < widths.size(); ++column) {
      if (settled[column] || widths[column] > share) continue;
      settled[column] = true;
      available -= widths[column];
      changed = true;
    }
  }
  double wide = 0;
  for (std::size_t column = 0; column < widths.size(); ++column) wide += settled[column] ? 0 : widths[column];
  for (std::size_t column = 0; column < widths.size(); ++column) {
    if (!settled[column]) widths[column] *= available / wide;
  }
}

// Makes the widths add up to `available`, narrowing the wide columns in proportion, but none below its
// widest word while all those words fit: a text then wraps between words, never inside one. An unbroken
// column keeps its width.
void Narrow(std::vector<double>& widths, std::span<const double> words, std::span<const ReportColumn> columns,
            double available) {
  const std::vector<double> natural = widths;
  std::vector<bool> settled(widths.size(), false);
  for (std::size_t column = 0; column < widths.size(); ++column) settled[column] = columns[column].unbroken;
  const bool words_fit = std::accumulate(words.begin(), words.end(), 0.0) <= available;
  for (bool raised = true; raised;) {
    Share(widths, settled, available);
    raised = false;
    for (std::size_t column = 0; column < widths.size() && words_fit; ++column) {
      if (settled[column] || widths[column] >= words[column]) continue;
      widths[column] = words[column];
      settled[column] = true;
      raised = true;
    }
    for (std::size_t column = 0; column < widths.size() && raised; ++column) {
      if (!settled[column]) widths[column] = natural[column];
    }
  }
}

}  // namespace

ReportPages::ReportPages(const Report& report, QPainter& painter)
    : report_(report),
      painter_(painter),
      fonts_{.title = FontOf(14, true),
             .body = FontOf(9, false),
             .bold = FontOf(9, true),
             .small = FontOf(7.5, false)},
      width_(painter.device()->width()),
      height_(painter.device()->height()) {
  for (const ReportColumn& column : report_.columns) captions_.push_back(column.caption);
  FitColumns();
  MeasureRows();
  Paginate();
}

double ReportPages::Millimetres(double mm) const { return mm * painter_.device()->logicalDpiY() / 25.4; }

double ReportPages::TextHeight(const QFont& font, const CString& text, double width) const {
  const QFontMetricsF metrics(font, painter_.device());
  const QString shown = ToQt(text);
  if (!shown.contains(u'\n') && metrics.horizontalAdvance(shown) <= width) return metrics.height();
  painter_.setFont(font);
  return painter_.boundingRect(QRectF(0, 0, std::max(width, 1.0), height_), shown, Wrapping()).height();
}

double ReportPages::CellsHeight(std::span<const CString> cells, const QFont& font, LONG indent) const {
  const double padding = Millimetres(kCellPaddingMm);
  double height = QFontMetricsF(font, painter_.device()).height();
  for (std::size_t column = 0; column < columns_.size() && column < cells.size(); ++column) {
    if (report_.columns[column].unbroken) continue;
    const double inset = report_.columns[column].indented ? indent * Millimetres(kIndentMm) : 0;
    height = std::max(height, TextHeight(font, cells[column], columns_[column] - 2 * padding - inset));
  }
  return height + 2 * Millimetres(kRowPaddingMm);
}

// What each column would take to show its caption on one line.
std::vector<double> ReportPages::CaptionWidths() const {
  const QFontMetricsF bold(fonts_.bold, painter_.device());
  std::vector<double> widths;
  for (const CString& caption : captions_)
    widths.push_back(bold.horizontalAdvance(ToQt(caption)) + 2 * Millimetres(kCellPaddingMm));
  return widths;
}

// What each column would take to show each of its rows on one line.
std::vector<double> ReportPages::CellWidths() const {
  const QFontMetricsF body(fonts_.body, painter_.device());
  const QFontMetricsF bold(fonts_.bold, painter_.device());
  std::vector<double> widths(report_.columns.size(), 0.0);
  const auto widen = [&](std::span<const CString> cells, const QFontMetricsF& metrics, LONG indent) {
    for (std::size_t column = 0; column < widths.size() && column < cells.size(); ++column) {
      const double inset = report_.columns[column].indented ? indent * Millimetres(kIndentMm) : 0;
      widths[column] = std::max(widths[column], metrics.horizontalAdvance(ToQt(cells[column])) + inset);
    }
  };
  for (const ReportRow& row : report_.rows) widen(row.cells, row.bold ? bold : body, row.indent);
  widen(report_.totals, bold, 0);
  for (std::size_t column = 0; column < widths.size(); ++column) {
    // A pixel to spare for rounding, which would break an unbroken text.
    if (report_.columns[column].unbroken) widths[column] = std::ceil(widths[column]) + 1;
    widths[column] += 2 * Millimetres(kCellPaddingMm);
  }
  return widths;
}

// What each column takes to show the longest word of its texts unbroken, with a pixel to spare for rounding.
std::vector<double> ReportPages::WordWidths() const {
  const QFontMetricsF body(fonts_.body, painter_.device());
  const QFontMetricsF bold(fonts_.bold, painter_.device());
  std::vector<double> widths(report_.columns.size(), 0.0);
  const auto widen = [&](std::size_t column, const CString& text, const QFontMetricsF& metrics,
                         double inset) {
    const QString shown = ToQt(text);
    if (report_.columns[column].unbroken) {
      widths[column] = std::max(widths[column], std::ceil(metrics.horizontalAdvance(shown)) + 1 + inset);
      return;
    }
    for (qsizetype start = 0; start < shown.size();) {
      qsizetype end = start;
      while (end < shown.size() && !shown[end].isSpace()) ++end;
      if (end > start) {
        const double word = std::ceil(metrics.horizontalAdvance(shown.sliced(start, end - start))) + 1;
        widths[column] = std::max(widths[column], word + inset);
      }
      start = end + 1;
    }
  };
  for (std::size_t column = 0; column < widths.size(); ++column) widen(column, captions_[column], bold, 0);
  for (const ReportRow& row : report_.rows) {
    for (std::size_t column = 0; column < widths.size() && column < row.cells.size(); ++column) {
      const double inset = report_.columns[column].indented ? row.indent * Millimetres(kIndentMm) : 0;
      widen(column, row.cells[column], row.bold ? bold : body, inset);
    }
  }
  for (std::size_t column = 0; column < widths.size() && column < report_.totals.size(); ++column)
    widen(column, report_.totals[column], bold, 0);
  for (double& width : widths) width += 2 * Millimetres(kCellPaddingMm);
  return widths;
}

// Columns that fit keep their width, and the one that stretches takes what is left. Where they do not fit,
// the captions wrap first, down to their longest words, so that the texts under them need not. Then the
// column that stretches, the one that the report is read by, keeps what the others leave it at their least,
// as long as its longest word fits; only then are the widest columns narrowed.
void ReportPages::FitColumns() {
  const std::vector<double> cells = CellWidths();
  const std::vector<double> captions = CaptionWidths();
  columns_.clear();
  for (std::size_t column = 0; column < cells.size(); ++column)
    columns_.push_back(std::max(cells[column], captions[column]));
  const double total = std::accumulate(columns_.begin(), columns_.end(), 0.0);
  if (total <= width_) {
    if (const std::optional<std::size_t> column = StretchingColumn(report_.columns, columns_))
      columns_[*column] += width_ - total;
    return;
  }
  const std::vector<double> words = WordWidths();
  std::vector<double> wrapped;
  for (std::size_t column = 0; column < cells.size(); ++column)
    wrapped.push_back(std::max(cells[column], words[column]));
  const double least = std::accumulate(wrapped.begin(), wrapped.end(), 0.0);
  if (least > width_) {
    if (GiveWayToTheStretchingColumn()) return;
    columns_ = std::move(wrapped);
    return Narrow(columns_, words, report_.columns, width_);
  }
  // What is left widens each wrapped caption by the same part of what it lacks.
  const double part = (width_ - least) / (total - least);
  for (std::size_t column = 0; column < columns_.size(); ++column)
    columns_[column] = wrapped[column] + (columns_[column] - wrapped[column]) * part;
}

// The others give way down to their short captions and, for a text, its longest words, and the column that
// stretches takes the rest, up to what its texts need on one line; what it does not need goes back to the
// others in proportion to what they lack. A number or a mark never wraps. False when even then the longest
// word of the column that stretches would not fit: nothing changes.
bool ReportPages::GiveWayToTheStretchingColumn() {
  const std::optional<std::size_t> reading = StretchingColumn(report_.columns, CellWidths());
  if (!reading) return false;
  const std::vector<CString> whole = captions_;
  for (std::size_t column = 0; column < captions_.size(); ++column) {
    const CString& short_caption = report_.columns[column].short_caption;
    if (column != *reading && !short_caption.empty()) captions_[column] = short_caption;
  }
  const std::vector<double> cells = CellWidths();
  const std::vector<double> captions = CaptionWidths();
  std::vector<double> words = WordWidths();
  for (std::size_t column = 0; column < words.size(); ++column) {
    if (report_.columns[column].align != ReportColumn::Align::kLeft)
      words[column] = std::max(words[column], cells[column]);
  }
  double others = 0;
  double lacking = 0;
  for (std::size_t column = 0; column < words.size(); ++column) {
    if (column == *reading) continue;
    others += words[column];
    lacking += std::max(cells[column], captions[column]) - words[column];
  }
  const double left = width_ - others;
  if (left < words[*reading]) {
    captions_ = whole;
    return false;
  }
  columns_ = words;
  columns_[*reading] = std::min(left, std::max(cells[*reading], words[*reading]));
  const double spare = left - columns_[*reading];
  for (std::size_t column = 0; column < words.size() && spare > 0 && lacking > 0; ++column) {
    if (column == *reading) continue;
    const double lacks = std::max(cells[column], captions[column]) - words[column];
    columns_[column] += std::min(lacks, spare * lacks / lacking);
  }
  return true;
}

void ReportPages::MeasureRows() {
  caption_height_ = CellsHeight(captions_, fonts_.bold, 0);
  for (const ReportRow& row : report_.rows)
    row_heights_.push_back(CellsHeight(row.cells, row.bold ? fonts_.bold : fonts_.body, row.indent));
  if (!report_.totals.empty()) totals_height_ = CellsHeight(report_.totals, fonts_.bold, 0);
}

// Every page holds at least one row, so that a row taller than a page cannot stop the printout.
void ReportPages::Paginate() {
  double title = TextHeight(fonts_.title, report_.title, width_) + Millimetres(kGapMm);
  for (const CString& line : report_.header) title += TextHeight(fonts_.body, line, width_);
  const double running_head = TextHeight(fonts_.small, RunningHead(), width_) + Millimetres(kGapMm);
  const double bottom = height_ - running_head;

  Page page;
  double y = title + caption_height_;
  for (std::size_t row = 0; row < row_heights_.size(); ++row) {
    if (y + row_heights_[row] > bottom && row > page.first_row) {
      page.end_row = row;
      pages_.push_back(page);
      page = {.first_row = row};
      y = running_head + caption_height_;
    }
    y += row_heights_[row];
  }
  page.end_row = row_heights_.size();
  if (!report_.totals.empty() && y + totals_height_ > bottom && page.end_row > page.first_row) {
    pages_.push_back(page);
    page = {.first_row = page.end_row, .end_row = page.end_row};
  }
  page.totals = !report_.totals.empty();
  pages_.push_back(page);
}

void ReportPages::Draw(int number) const {
  const Page& page = pages_.at(number);
  double y = number == 0 ? DrawTitle() : DrawRunningHead();
  y = DrawCells(y, caption_height_, captions_, fonts_.bold, 0);
  DrawRule(y);
  for (std::size_t row = page.first_row; row < page.end_row; ++row) {
    const ReportRow& shown = report_.rows[row];
    y = DrawCells(y, row_heights_[row], shown.cells, shown.bold ? fonts_.bold : fonts_.body, shown.indent);
  }
  if (page.totals) {
    DrawRule(y);
    DrawCells(y, totals_height_, report_.totals, fonts_.bold, 0);
  }
  DrawFooter(number);
}

double ReportPages::DrawTitle() const {
  double y = 0;
  const auto line = [&](const QFont& font, const CString& text) {
    const double height = TextHeight(font, text, width_);
    painter_.setFont(font);
    painter_.drawText(QRectF(0, y, width_, height), ToQt(text), Wrapping());
    y += height;
  };
  line(fonts_.title, report_.title);
  for (const CString& text : report_.header) line(fonts_.body, text);
  return y + Millimetres(kGapMm);
}

// A page that is found alone still says what it is part of.
CString ReportPages::RunningHead() const {
  CString text = report_.title;
  for (const CString& line : report_.header) text += L" · " + line;
  return text;
}

double ReportPages::DrawRunningHead() const {
  const CString text = RunningHead();
  const double height = TextHeight(fonts_.small, text, width_);
  painter_.setFont(fonts_.small);
  painter_.drawText(QRectF(0, 0, width_, height), ToQt(text), Wrapping());
  return height + Millimetres(kGapMm);
}

double ReportPages::DrawCells(double top, double height, std::span<const CString> cells, const QFont& font,
                              LONG indent) const {
  const double padding = Millimetres(kCellPaddingMm);
  painter_.setFont(font);
  double x = 0;
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    const ReportColumn& info = report_.columns[column];
    const double inset = info.indented ? indent * Millimetres(kIndentMm) : 0;
    if (column < cells.size()) {
      const QRectF area(x + padding + inset, top + Millimetres(kRowPaddingMm),
                        std::max(columns_[column] - 2 * padding - inset, 1.0), height);
      QTextOption option = Wrapping(AlignmentOf(info.align));
      if (info.unbroken) option.setWrapMode(QTextOption::NoWrap);
      painter_.drawText(area, ToQt(cells[column]), option);
    }
    x += columns_[column];
  }
  return top + height;
}

void ReportPages::DrawRule(double y) const {
  painter_.save();
  painter_.setPen(QPen(Qt::black, Millimetres(kRuleMm)));
  const double right = std::min(width_, std::accumulate(columns_.begin(), columns_.end(), 0.0));
  painter_.drawLine(QPointF(0, y), QPointF(right, y));
  painter_.restore();
}

void ReportPages::DrawFooter(int page) const {
  painter_.setFont(fonts_.small);
  const double height = QFontMetricsF(fonts_.small, painter_.device()).height();
  const CString text = base::Format(L"Strona %d z %d", page + 1, count());
  painter_.drawText(QRectF(0, height_ - height, width_, height), ToQt(text), QTextOption(Qt::AlignRight));
}

}  // namespace ui::printing
