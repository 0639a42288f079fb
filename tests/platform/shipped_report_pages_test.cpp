// The printed pages of the shipped report templates: every page the report engine ends with a
// page marker fits on its sheet of paper when the report view prints it, footer included.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/rich_text_view.h"
#include "reports/shipped_templates.h"

namespace tallymoor {
namespace {

// The marker between page n and page n + 1, as the view's plain text holds it.
QString pageMarker(int n) { return QString(".   .  . . . ...new page %1 ... . . .  .   .").arg(n); }

TEST(ShippedReportPages, EveryPageFitsOnItsPaperAtPrinterResolutions) {
  for (const int dpi : {300, 600}) {
    for (const ShippedTemplate& shipped : shippedTemplates()) {
      SCOPED_TRACE(std::string(shipped.file) + " at " + std::to_string(dpi) + " dpi");
      const PrintedReport printed = printLongReport(shipped);
      RichTextView view;
      view.loadRtf(QByteArray::fromStdString(printed.rtf));
      const QString plain = view.toPlainText();

      // The printable rectangle of the report form: margins of 800 twips left, 500 at the top
      // and 100 right and below, on A4 (landscape for the trial balance).
      const bool landscape = shipped.reportType == 1;
      const double width = (landscape ? 16838 : 11906) * dpi / 1440.0;
      const double height = (landscape ? 11906 : 16838) * dpi / 1440.0;
      const QRectF rect(QPointF(800 * dpi / 1440.0, 500 * dpi / 1440.0),
                        QPointF(width - 100 * dpi / 1440.0, height - 100 * dpi / 1440.0));
      // Only the layout matters: a small image with the printer's resolution.
      QImage device(16, 16, QImage::Format_RGB32);
      device.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
      device.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
      QPainter painter(&device);

      int from = 0;
      for (int page = 1; page <= printed.pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const int marker = static_cast<int>(plain.indexOf(pageMarker(page), from));
        ASSERT_EQ(marker >= 0, page < printed.pages);
        const int to = marker >= 0 ? marker : -1;
        const int next = view.printRange(painter, rect, from, to);
        EXPECT_EQ(next, to >= 0 ? to : plain.size()) << "the page runs off its paper";
        if (marker >= 0) from = marker + static_cast<int>(pageMarker(page).size());
      }
      painter.end();
    }
  }
}

}  // namespace
}  // namespace tallymoor
