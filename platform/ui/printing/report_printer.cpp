#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/base/format.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/printing/print_dialog.h"
#include "platform/ui/printing/report_pages.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace ui {
namespace {

void SendTo(QPrinter& printer, const PrintTarget& target) {
  if (!target.pdf_file.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(target.pdf_file.string()));
  } else {
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!target.printer.empty()) printer.setPrinterName(ToQt(target.printer));
  }
}

bool ChoosePrinter(QPrinter& printer, HWND owner, const CString& title) {
  if (const auto run = TheModalSeam().run_print_dialog) {
    const std::optional<PrintTarget> target = run(title);
    if (target) SendTo(printer, *target);
    return target.has_value();
  }
  const std::unique_ptr<QPrintDialog> dialog =
      printing::MakePrintDialog(printer, OwnerWindow(owner ? owner->widget() : nullptr), title);
  const ArrowCursor arrow;
  return dialog->exec() == QDialog::Accepted;
}

_com_error Failure(const QPrinter& printer) {
  const CString text =
      printer.outputFormat() == QPrinter::PdfFormat
          ? base::Format(L"Nie można zapisać wydruku w pliku %s.", FromQt(printer.outputFileName()))
          : base::Format(L"Drukarka %s nie przyjęła wydruku.", FromQt(printer.printerName()));
  return _com_error(kErrPrintFailed, text);
}

// From 0, the last one included: what the user asked for in the dialog, within the pages there are.
std::pair<int, int> PagesToPrint(const QPrinter& printer, int count) {
  if (printer.printRange() != QPrinter::PageRange || printer.fromPage() == 0) return {0, count - 1};
  const int last = printer.toPage() == 0 ? count : std::min(printer.toPage(), count);
  return {std::min(printer.fromPage(), last) - 1, last - 1};
}

}  // namespace

std::unique_ptr<QPrintDialog> printing::MakePrintDialog(QPrinter& printer, QWidget* owner,
                                                        const CString& title) {
  auto dialog = std::make_unique<QPrintDialog>(&printer, owner);
  dialog->setWindowTitle(ToQt(title.empty() ? CString(L"Drukowanie") : L"Drukowanie: " + title));
  dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return dialog;
}

bool PrintReport(HWND owner, const Report& report) {
  RequireWindows();
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(ToQt(report.title));
  printer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
  if (!ChoosePrinter(printer, owner, report.title)) return false;

  const CWaitCursor wait;
  QPainter painter;
  if (!painter.begin(&printer)) throw Failure(printer);
  const printing::ReportPages pages(report, painter);
  const auto [first, last] = PagesToPrint(printer, pages.count());
  for (int page = first; page <= last; ++page) {
    if (page > first && !printer.newPage()) throw Failure(printer);
    pages.Draw(page);
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error) throw Failure(printer);
  return true;
}

}  // namespace ui
