#pragma once
// Prints a shown report onto printer pages: every page the report's markers bound starts on
// a new sheet, inside the report's margins; a page that does not fit one sheet goes on over
// the next ones, so nothing is cut off.

class QPagedPaintDevice;

namespace tallymoor {

class RichTextView;

// The report's margins in twips.
inline constexpr int kReportMarginLeft = 800;
inline constexpr int kReportMarginTop = 500;
inline constexpr int kReportMarginRight = 100;
inline constexpr int kReportMarginBottom = 100;

// Paints on the whole sheet: a printer is set to full page, a PDF writer to no margins. The
// number of sheets printed; -1 when the device could not start (nothing printed).
int printReportPages(QPagedPaintDevice& device, RichTextView& view);

}  // namespace tallymoor
