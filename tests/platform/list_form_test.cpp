/*
 * Tests ListForm's helpers through PairForm, which opens them up with using-declarations. It
 * covers filling a grid from a ListEditor with or without an empty place after the last row, and
 * mapping the grid's current row back to a list position. It also covers loading a list, where a
 * failed load empties the editor and blocks saving, and moving a record between named entry fields
 * and its members. kColumns and kFields describe Pair once for every test.
 */
#include "platform/list_form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scripted_desktop.h"

namespace tallymoor {
namespace {

struct Pair {
  std::string code;
  std::string name;
};

// What a list file read gives: whether it opened, why not, and the rows.
struct PairList {
  bool opened = true;
  std::string message;
  std::vector<Pair> rows;
};

// Each column pairs a heading with a getter that passes the member through fromRecordText; only
// Code gives the extra value 80.
const std::vector<ListColumn<Pair>> kColumns = {
    {"Code", [](const Pair& row) { return fromRecordText(row.code); }, 80},
    {"Name", [](const Pair& row) { return fromRecordText(row.name); }},
};

// Binds each entry field, found by object name, to a member. The 4 is Edit1's maximum length,
// which limitFields applies; Edit2 has none.
const std::vector<FieldBinding<Pair>> kFields = {
    {"Edit1", &Pair::code, 4},
    {"Edit2", &Pair::name},
};

// A list form with two entry fields, its helpers opened up for the test.
class PairForm : public ListForm {
 public:
  PairForm() : ListForm("TPairs") {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    addEdit(central, "Edit1", 0);
    addEdit(central, "Edit2", 0);
    // The grid is kept so tests can read its cells and current cell directly.
    grid = makeGrid(central, kColumns);
  }
  using ListForm::gridPlace;
  using ListForm::limitFields;
  using ListForm::loadList;
  using ListForm::readEntry;
  using ListForm::showEntry;
  using ListForm::showList;
  QLineEdit* field(const char* name) { return findChild<QLineEdit*>(name); }

  QTableWidget* grid;
};

std::vector<Pair> twoPairs() { return {{"A1", "Alpha"}, {"B2", "Beta"}}; }

// Reads one column from top to bottom. A row without an item, as the empty place after the last
// row is, reads as "<empty>".
QStringList gridColumn(const QTableWidget& grid, int column) {
  QStringList cells;
  for (int row = 0; row < grid.rowCount(); ++row) {
    QTableWidgetItem* item = grid.item(row, column);
    cells << (item ? item->text() : QString("<empty>"));
  }
  return cells;
}

TEST(ListForm, TheGridShowsTheListWithOrWithoutThePlaceAfterTheLastRow) {
  struct Case {
    const char* name;
    PlaceAfterLast place;
    // The editor's position before showing; 2 equals the list size, the place after the last row.
    std::size_t current;
    QStringList codes;
    // The grid row expected to be current afterwards; with the place hidden, position 2 falls back
    // to the last row, 1.
    int currentRow;
  };
  const Case cases[] = {
      {"with the empty place, on a row", PlaceAfterLast::Shown, 1, {"A1", "B2", "<empty>"}, 1},
      {"with the empty place, after the last row",
       PlaceAfterLast::Shown,
       2,
       {"A1", "B2", "<empty>"},
       2},
      {"without the empty place, on a row", PlaceAfterLast::Hidden, 0, {"A1", "B2"}, 0},
      {"without the empty place, after the last row: the last row",
       PlaceAfterLast::Hidden,
       2,
       {"A1", "B2"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PairForm form;
    ListEditor<Pair> editor;
    editor.load(twoPairs());
    editor.setCurrent(c.current);
    // Column 1 is passed as the current column, and the second row's name must read "Beta" in
    // every case.
    form.showList(*form.grid, editor, kColumns, 1, c.place);
    EXPECT_EQ(gridColumn(*form.grid, 0), c.codes);
    EXPECT_EQ(form.grid->item(1, 1)->text(), "Beta");
    EXPECT_EQ(form.grid->currentRow(), c.currentRow);
    EXPECT_EQ(form.grid->currentColumn(), 1);
    // gridPlace maps the current row back to a list position, which here equals the current row.
    EXPECT_EQ(form.gridPlace(*form.grid, editor.size()), static_cast<std::size_t>(c.currentRow));
  }
}

TEST(ListForm, NoCurrentGridRowIsThePlaceAfterTheLastRow) {
  PairForm form;
  form.grid->setRowCount(3);
  // With no current cell at all, gridPlace is expected to give the list size, 2, not a row index.
  form.grid->setCurrentCell(-1, -1);
  EXPECT_EQ(form.gridPlace(*form.grid, 2), 2u);
}

TEST(ListForm, AFailedLoadIsShownKeepsTheListEmptyAndRefusesSave) {
  struct Case {
    const char* name;
    std::function<PairList()> read;
    LoadFailureShown shown;
  };
  const Case cases[] = {
      {"not opened, in a message",
       [] {
         return PairList{false, "Cannot open pairs.vlt", {}};
       },
       LoadFailureShown::AsMessage},
      {"not opened, on the status line",
       [] {
         return PairList{false, "Cannot open pairs.vlt", {}};
       },
       LoadFailureShown::InStatus},
      {"a read that throws after the open",
       []() -> PairList { throw std::runtime_error("Cannot open pairs.vlt"); },
       LoadFailureShown::AsMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDesktop scripted;
    setDesktop(&scripted);
    PairForm form;
    ListEditor<Pair> editor;
    editor.load(twoPairs());
    // The editor was filled before the load, so this also shows that a failed load empties it.
    EXPECT_FALSE(form.loadList(editor, c.read, c.shown));
    EXPECT_TRUE(editor.rows().empty());
    // After a failure, save is refused with LoadFailed and the message is kept. That holds also
    // when the message came from an exception thrown by the read.
    EXPECT_EQ(editor.canSave().result, ListEditResult::LoadFailed);
    EXPECT_EQ(editor.loadFailureMessage(), "Cannot open pairs.vlt");
    // AsMessage reports through the desktop. InStatus puts the text on the form's status line as
    // an error and shows no message.
    if (c.shown == LoadFailureShown::AsMessage) {
      EXPECT_EQ(scripted.messages, QStringList{"Cannot open pairs.vlt"});
    } else {
      EXPECT_TRUE(scripted.messages.isEmpty());
      EXPECT_EQ(form.statusText(), "Cannot open pairs.vlt");
      EXPECT_EQ(form.statusKind(), StatusKind::Error);
    }
    setDesktop(nullptr);
  }
}

TEST(ListForm, AGoodLoadFillsTheListAndAllowsSave) {
  ScriptedDesktop scripted;
  setDesktop(&scripted);
  PairForm form;
  ListEditor<Pair> editor;
  // An earlier failure, which a good load must clear so that save is allowed again.
  editor.loadFailed("earlier failure");
  EXPECT_TRUE(form.loadList(editor, [] { return PairList{true, "", twoPairs()}; }));
  EXPECT_EQ(editor.size(), 2u);
  EXPECT_TRUE(editor.canSave().done());
  EXPECT_TRUE(scripted.messages.isEmpty());
  setDesktop(nullptr);
}

TEST(ListForm, TheBoundFieldsShowAndGiveBackTheirMembersWithinTheirLengths) {
  PairForm form;
  // limitFields sets each bound field's maximum length; Edit1's is 4 from kFields.
  form.limitFields(kFields);
  EXPECT_EQ(form.field("Edit1")->maxLength(), 4);
  form.showEntry(kFields, Pair{"C3", "Gamma"});
  EXPECT_EQ(form.field("Edit1")->text(), "C3");
  EXPECT_EQ(form.field("Edit2")->text(), "Gamma");
  form.field("Edit2")->setText("Delta");
  Pair read;
  // readEntry writes the fields' texts back into the members, including the edited name.
  form.readEntry(kFields, read);
  EXPECT_EQ(read.code, "C3");
  EXPECT_EQ(read.name, "Delta");

  // A binding to a control the form lacks is a program fault, raised as std::logic_error.
  const std::vector<FieldBinding<Pair>> missing = {{"Edit9", &Pair::code}};
  EXPECT_THROW(form.showEntry(missing, read), std::logic_error);
}

}  // namespace
}  // namespace tallymoor
