#pragma once
// A grid declared by a table of columns: each column's heading, what it shows of a row, its
// width and whether it is hidden. The list forms and the search lists of the record forms
// are made from such tables.

#include <QHeaderView>
#include <QString>
#include <QTableWidget>
#include <functional>
#include <vector>

namespace tallymoor {

// A column of the grid: its heading, what it shows of a row, its width (0: it takes the
// room that is left) and whether it is hidden.
template <typename Row>
struct ListColumn {
  QString heading;
  std::function<QString(const Row&)> text;
  int width = 0;
  bool hidden = false;
};

// A read-only grid named `name` with the columns' headings, widths and hidden columns, one
// whole row selected at a time.
template <typename Row>
QTableWidget* makeColumnGrid(QWidget* parent, const char* name,
                             const std::vector<ListColumn<Row>>& columns) {
  auto* grid = new QTableWidget(1, static_cast<int>(columns.size()), parent);
  grid->setObjectName(name);
  QStringList headings;
  for (const ListColumn<Row>& column : columns) headings << column.heading;
  grid->setHorizontalHeaderLabels(headings);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setTabKeyNavigation(false);
  grid->setWordWrap(false);
  grid->verticalHeader()->hide();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const ListColumn<Row>& column = columns[static_cast<std::size_t>(i)];
    grid->setColumnHidden(i, column.hidden);
    if (column.width > 0)
      grid->setColumnWidth(i, column.width);
    else if (!column.hidden)
      grid->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
  }
  return grid;
}

// The grid shows `rows`, one line each, and no current line.
template <typename Row>
void showColumnRows(QTableWidget& grid, const std::vector<Row>& rows,
                    const std::vector<ListColumn<Row>>& columns) {
  grid.setRowCount(0);
  grid.setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int column = 0; column < static_cast<int>(columns.size()); ++column)
      grid.setItem(row, column,
                   new QTableWidgetItem(columns[static_cast<std::size_t>(column)].text(
                       rows[static_cast<std::size_t>(row)])));
}

// The headings of the columns, in a new language.
template <typename Row>
void showColumnHeadings(QTableWidget& grid, const std::vector<ListColumn<Row>>& columns) {
  QStringList headings;
  for (const ListColumn<Row>& column : columns) headings << column.heading;
  grid.setHorizontalHeaderLabels(headings);
}

}  // namespace tallymoor
