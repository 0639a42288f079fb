#pragma once
// Column headings that stay readable in every language.

class QTableView;

namespace tallymoor {

// Widens every visible column that does not stretch to at least the width its heading
// needs; a wider column stays as it is.
void widenColumnsToHeadings(QTableView& table);

}  // namespace tallymoor
