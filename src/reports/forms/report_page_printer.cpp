#include "reports/forms/report_page_printer.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "platform/rich_text_view.h"
#include "reports/report_page_markers.h"

namespace tallymoor {

int printReportPages(QPagedPaintDevice& device, RichTextView& view) {
  QPainter painter;
  if (!painter.begin(&device)) return -1;
  const double dpiX = device.logicalDpiX();
  const double dpiY = device.logicalDpiY();
  const QRect sheet = device.pageLayout().fullRectPixels(device.logicalDpiX());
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
    const qreal height = view.printedHeight(&device, printable.width(), from, to);
    const qreal scale = height > printable.height() ? printable.height() / height * 0.999 : 1.0;
    const QRectF area(printable.left() / scale, printable.top() / scale, printable.width() / scale,
                      printable.height() / scale);
    painter.save();
    painter.scale(scale, scale);
    do {
      if (sheets > 0) device.newPage();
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
