#pragma once
// Prints a shown report onto printer pages: every page the report's markers bound starts on
// a new sheet, inside the report's margins; a page that does not fit one sheet goes on over
// the next ones, so nothing is cut off.

class QPrinter;

namespace tallymoor {

class RichTextView;

// The report's margins in twips.
inline constexpr int kReportMarginLeft = 800;
inline constexpr int kReportMarginTop = 500;
inline constexpr int kReportMarginRight = 100;
inline constexpr int kReportMarginBottom = 100;

// The number of sheets printed; -1 when the printer could not start (nothing printed).
int printReportPages(QPrinter& printer, RichTextView& view);

}  // namespace tallymoor
