#pragma once
// The base of the forms that edit a list file beside a few entry fields. The list itself is
// a ListEditor (rows, current place, taken-out entry, load guard); the grid only shows it,
// through a table of columns, and the entry fields show the taken-out entry through a table
// of field bindings. The base also makes the arrow images and the grid alike on every list
// form, routes the shared keys and turns the editor's results into status texts.

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "list-editor/list_editor.h"
#include "platform/column_table.h"
#include "platform/desktop.h"
#include "platform/field_bindings.h"
#include "platform/form.h"
#include "platform/list_editor_keys.h"
#include "platform/record_text.h"

class QLabel;
class QMenu;

namespace tallymoor {

// Whether the grid ends with the empty place after the last row, where Add appends.
enum class PlaceAfterLast { Shown, Hidden };

// How a list that could not be read says so: in a message box, or on the status line.
enum class LoadFailureShown { AsMessage, InStatus };

class ListForm : public Form {
  Q_OBJECT
 public:
  using Form::Form;

 protected:
  // A picture-like button: it leaves the focus where it is when clicked.
  QPushButton* makeImage(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                         const QString& tip);
  // The grid "StringGrid1", read-only, one whole row selected at a time, with the columns'
  // headings, widths and hidden columns.
  template <typename Row>
  QTableWidget* makeGrid(QWidget* parent, const std::vector<ListColumn<Row>>& columns);

  // A help menu item: its objectName and caption.
  struct HelpItem {
    const char* name;
    QString text;
  };
  // The help menu "Help1": the program's help, the form's own help and the standard items.
  QMenu* addHelpMenu(const HelpItem& programHelp, const HelpItem& formHelp);

  // The grid's current row as a place of the editor: no current row is the place after
  // the last row.
  std::size_t gridPlace(const QTableWidget& grid, std::size_t size) const;

  // Rebuilds the grid from the editor: one line per row and, when shown, the empty place
  // after them, the editor's current place current in `currentColumn`.
  template <typename Row>
  void showList(QTableWidget& grid, const ListEditor<Row>& editor,
                const std::vector<ListColumn<Row>>& columns, int currentColumn,
                PlaceAfterLast placeAfterLast = PlaceAfterLast::Shown) const;

  // The bound entry fields show `row`, or empty fields.
  template <typename Row>
  void showEntry(const std::vector<FieldBinding<Row>>& bindings, const Row& row) const;
  // The bound entry fields' texts into `row`.
  template <typename Row>
  void readEntry(const std::vector<FieldBinding<Row>>& bindings, Row& row) const;
  // Each bound field takes its member's stored length.
  template <typename Row>
  void limitFields(const std::vector<FieldBinding<Row>>& bindings) const;

  // Reads the list with `read` into the editor. A read that fails (`ok` false with its
  // message, or an exception) leaves the list empty, shows the message and keeps save
  // refused; true when the list was read.
  template <typename Row, typename Read>
  bool loadList(ListEditor<Row>& editor, Read read,
                LoadFailureShown shown = LoadFailureShown::AsMessage);

  // The notice of a move that went nowhere, in the language's words.
  void showMoveOutcome(ListEditOutcome outcome, const QString& topReached,
                       const QString& bottomReached);
  // The error of a save the editor refused: the entry out of the list, or the load that
  // failed with its message.
  template <typename Row>
  void showSaveRefusal(const ListEditor<Row>& editor, const QString& entryTakenOut);

  void showError(const QString& text) { setStatus(text, StatusKind::Error); }
  void showNotice(const QString& text) { setStatus(text, StatusKind::Notice); }

  // The shared list keys first, then the form's own.
  bool previewListKey(const ListEditorKeys& keys, QKeyEvent* event);
};

template <typename Row>
QTableWidget* ListForm::makeGrid(QWidget* parent, const std::vector<ListColumn<Row>>& columns) {
  return makeColumnGrid(parent, "StringGrid1", columns);
}

template <typename Row>
void ListForm::showList(QTableWidget& grid, const ListEditor<Row>& editor,
                        const std::vector<ListColumn<Row>>& columns, int currentColumn,
                        PlaceAfterLast placeAfterLast) const {
  const int size = static_cast<int>(editor.size());
  const bool placeShown = placeAfterLast == PlaceAfterLast::Shown;
  grid.setRowCount(0);
  grid.setRowCount(placeShown ? size + 1 : size);
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < static_cast<int>(columns.size()); ++column)
      grid.setItem(row, column,
                   new QTableWidgetItem(columns[static_cast<std::size_t>(column)].text(
                       editor.rows()[static_cast<std::size_t>(row)])));
  int current = static_cast<int>(editor.current());
  // Without the empty place, the place after the last row shows as the last row.
  if (!placeShown && current == size) current = size - 1;
  if (current >= 0) grid.setCurrentCell(current, currentColumn);
}

template <typename Row>
void ListForm::showEntry(const std::vector<FieldBinding<Row>>& bindings, const Row& row) const {
  showBoundFields(*this, bindings, row);
}

template <typename Row>
void ListForm::readEntry(const std::vector<FieldBinding<Row>>& bindings, Row& row) const {
  readBoundFields(*this, bindings, row);
}

template <typename Row>
void ListForm::limitFields(const std::vector<FieldBinding<Row>>& bindings) const {
  limitBoundFields(*this, bindings);
}

template <typename Row>
void ListForm::showSaveRefusal(const ListEditor<Row>& editor, const QString& entryTakenOut) {
  if (editor.canSave().result == ListEditResult::LoadFailed)
    // The list was never read: writing it would drop every row of the file.
    showError(fromRecordText(editor.loadFailureMessage()));
  else
    showError(entryTakenOut);
}

template <typename Row, typename Read>
bool ListForm::loadList(ListEditor<Row>& editor, Read read, LoadFailureShown shown) {
  std::string failure;
  try {
    auto list = read();
    if (list.opened) {
      editor.load(std::move(list.rows));
      return true;
    }
    failure = list.message;
  } catch (const std::exception& e) {
    // A read that failed after the open: the set is closed, the list stays empty.
    failure = e.what();
  }
  editor.loadFailed(failure);
  if (shown == LoadFailureShown::AsMessage)
    desktop().showMessage(fromRecordText(failure));
  else
    showError(fromRecordText(failure));
  return false;
}

}  // namespace tallymoor
