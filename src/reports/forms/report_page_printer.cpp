#include "reports/forms/report_page_printer.h"

#include <QPainter>
#include <QPrinter>

#include "platform/rich_text_view.h"
#include "reports/report_page_markers.h"

namespace tallymoor {

int printReportPages(QPrinter& printer, RichTextView& view) {
  // The painter works on the whole sheet; the margins are the report's own.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return -1;
  const double dpiX = printer.logicalDpiX();
  const double dpiY = printer.logicalDpiY();
  const QRect sheet = printer.pageLayout().fullRectPixels(printer.resolution());
  const QRectF printable(dpiX * kReportMarginLeft / 1440, dpiY * kReportMarginTop / 1440,
                         sheet.width() - dpiX * (kReportMarginLeft + kReportMarginRight) / 1440,
                         sheet.height() - dpiY * (kReportMarginTop + kReportMarginBottom) / 1440);
  const std::u16string text = view.toPlainText().toStdU16String();
  int sheets = 0;
  for (const PageRange& page : pageRanges(text)) {
    int from = static_cast<int>(page.from);
    const int to = static_cast<int>(page.to);
    // The page budget counts font sizes; printed lines take a little more room than that, so
    // a page that would run over its sheet is printed smaller, whole on one sheet.
    const qreal height = view.printedHeight(&printer, printable.width(), from, to);
    const qreal scale = height > printable.height() ? printable.height() / height * 0.999 : 1.0;
    const QRectF area(printable.left() / scale, printable.top() / scale, printable.width() / scale,
                      printable.height() / scale);
    painter.save();
    painter.scale(scale, scale);
    do {
      if (sheets > 0) printer.newPage();
      ++sheets;
      const int next = view.printRange(painter, area, from, to);
      if (next <= from) break;  // nothing fitted: never loop on one line
      from = next;
    } while (from < to);
    painter.restore();
  }
  painter.end();
  view.releasePrintFormatting();
  return sheets;
}

}  // namespace tallymoor
