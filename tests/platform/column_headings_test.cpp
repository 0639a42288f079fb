/*
 * Checks that widenColumnsToHeadings grows only columns narrower than their heading's size hint.
 * Wider, stretching and hidden columns keep their width, mode and hidden state.
 */
#include "platform/column_headings.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>

namespace tallymoor {
namespace {

TEST(ColumnHeadings, NarrowColumnsGrowToTheirHeadingAndNoOtherChanges) {
  QTableWidget table(1, 4);
  table.setHorizontalHeaderLabels(
      {"Kennwort gesetzt am", "Nr", "Mot de passe d\u00e9fini le", "Verborgen und lang"});
  table.setColumnWidth(0, 30);   // too narrow for its heading
  table.setColumnWidth(1, 200);  // wider than its heading needs
  // Column 2 stretches and column 3 is hidden, so the call may neither resize nor show them.
  table.horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  table.setColumnWidth(3, 20);
  table.setColumnHidden(3, true);
  table.resize(300, 200);

  widenColumnsToHeadings(table);
  QHeaderView* header = table.horizontalHeader();
  // The narrow column is expected to grow exactly to the header's size hint, not beyond it.
  EXPECT_EQ(table.columnWidth(0), header->sectionSizeHint(0));
  EXPECT_GT(table.columnWidth(0), 30);
  EXPECT_EQ(table.columnWidth(1), 200);
  EXPECT_EQ(header->sectionResizeMode(2), QHeaderView::Stretch);
  EXPECT_TRUE(table.isColumnHidden(3));
}

}  // namespace
}  // namespace tallymoor
