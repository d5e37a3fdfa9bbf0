#pragma once

#include <QFont>
#include <QPainter>
#include <span>

#include "platform/ui/printing/report.h"

namespace ui::printing {

// A report laid out on the pages of the painter's device: the widths of the columns, the height of each
// row, and where the pages break. Columns share the width of the page; a text wraps within its column.
// The report and the painter must outlive the pages, and the painter must stay on its device.
class ReportPages {
 public:
  ReportPages(const Report& report, QPainter& painter);

  int count() const { return static_cast<int>(pages_.size()); }
  // From 0.
  void Draw(int page) const;

 private:
  struct Page {
    std::size_t first_row = 0;
    std::size_t end_row = 0;
    bool totals = false;
  };
  struct Fonts {
    QFont title;
    QFont body;
    QFont bold;
    QFont small;
  };

  double Millimetres(double mm) const;
  double TextHeight(const QFont& font, const CString& text, double width) const;
  double CellsHeight(std::span<const CString> cells, const QFont& font, LONG indent) const;
  std::vector<double> CaptionWidths() const;
  std::vector<double> CellWidths() const;
  std::vector<double> WordWidths() const;
  void FitColumns();
  bool GiveWayToTheStretchingColumn();
  void MeasureRows();
  void Paginate();

  // The title and the header, in one line of small letters over each page after the first.
  CString RunningHead() const;
  double DrawTitle() const;
  double DrawRunningHead() const;
  // Answers where the next row begins.
  double DrawCells(double top, double height, std::span<const CString> cells, const QFont& font,
                   LONG indent) const;
  void DrawRule(double y) const;
  void DrawFooter(int page) const;

  const Report& report_;
  QPainter& painter_;
  Fonts fonts_;
  double width_;
  double height_;
  // Of the columns: their whole captions, or their short ones where the page lacks room.
  std::vector<CString> captions_;
  std::vector<double> columns_;
  double caption_height_ = 0;
  std::vector<double> row_heights_;
  double totals_height_ = 0;
  std::vector<Page> pages_;
};

}  // namespace ui::printing
