/*
 * Raises narrow columns to their heading's size hint and never shrinks a column.
 */
#include "platform/column_headings.h"

#include <QHeaderView>
#include <QTableView>

namespace tallymoor {

void widenColumnsToHeadings(QTableView& table) {
  QHeaderView* header = table.horizontalHeader();
  for (int column = 0; column < header->count(); ++column) {
    // Hidden columns are skipped, and stretching columns are left to the header's own sizing.
    if (header->isSectionHidden(column) ||
        header->sectionResizeMode(column) == QHeaderView::Stretch)
      continue;
    const int needed = header->sectionSizeHint(column);
    if (table.columnWidth(column) < needed) table.setColumnWidth(column, needed);
  }
}

}  // namespace tallymoor
