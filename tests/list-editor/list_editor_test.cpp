/*
 * Drives ListEditor through a table of cases. Each case loads saved rows, sets the current place,
 * runs optional preparatory steps and then one operation, and checks the outcome, the remaining
 * rows, the current place and the entry held out. The hooks behave like a form's: checkNewEntry
 * refuses a fifth row or a duplicate name, inUse marks names that start with '*', and stamp clears
 * the stamp of an entry that add puts in. Separate tests cover stamps, a check that picks its own
 * insertion place, failed loads and the clamping of the current place.
 */
#include "list-editor/list_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallymoor {
namespace {

// A row with a name and the stamp that the last save gave it.
struct Entry {
  std::string name;
  // Rows built by saved() keep this default, so an empty stamp shows that the stamp hook ran on
  // that entry.
  std::string stamp = "saved";
  friend bool operator==(const Entry&, const Entry&) = default;
};

constexpr int kDuplicateReason = 7;
constexpr int kListFullReason = 8;
constexpr std::size_t kMaxRows = 4;

// Hooks like a form's: names are unique, the list holds at most four rows, a name starting
// with '*' is named elsewhere, and an added entry loses its stamp.
ListEditorHooks<Entry> formLikeHooks() {
  ListEditorHooks<Entry> hooks;
  hooks.checkNewEntry = [](const std::vector<Entry>& rows, const Entry& entry) {
    // The size test comes first, so a full list reports kListFullReason even for a name it already
    // holds.
    if (rows.size() >= kMaxRows) return NewEntryCheck{false, kListFullReason, {}};
    // A refused check carries the reason that the outcome must pass on unchanged.
    for (const Entry& row : rows)
      if (row.name == entry.name) return NewEntryCheck{false, kDuplicateReason, {}};
    // The empty place field leaves the position to the editor, which inserts at the current place,
    // as the add cases show.
    return NewEntryCheck{};
  };
  // The empty test keeps name[0] from being read on an empty string.
  hooks.inUse = [](const Entry& entry) { return !entry.name.empty() && entry.name[0] == '*'; };
  hooks.stamp = [](Entry& entry) { entry.stamp.clear(); };
  return hooks;
}

std::vector<Entry> saved(std::vector<std::string> names) {
  std::vector<Entry> rows;
  for (std::string& name : names) rows.push_back({std::move(name)});
  return rows;
}

std::vector<std::string> names(const std::vector<Entry>& rows) {
  std::vector<std::string> result;
  for (const Entry& row : rows) result.push_back(row.name);
  return result;
}

using Editor = ListEditor<Entry>;

struct Case {
  const char* name;
  std::vector<std::string> rows;
  std::size_t current;
  // Steps before the operation under test, e.g. taking a row out.
  std::function<void(Editor&)> before;
  std::function<ListEditOutcome(Editor&)> operation;
  ListEditOutcome expected;
  std::vector<std::string> expectedRows;
  std::size_t expectedCurrent;
  std::optional<std::string> expectedTakenOut;
};

ListEditOutcome selectRow(Editor& editor) { return editor.select(); }
ListEditOutcome moveUp(Editor& editor) { return editor.up(); }
ListEditOutcome moveDown(Editor& editor) { return editor.down(); }
ListEditOutcome removeEntry(Editor& editor) { return editor.remove(); }
ListEditOutcome canSave(Editor& editor) { return editor.canSave(); }
// The name is captured by value, so the returned function stays valid after addNamed returns.
std::function<ListEditOutcome(Editor&)> addNamed(std::string name) {
  return [name](Editor& editor) { return editor.add({name}); };
}
// ASSERT returns only from this helper, so a failed select still lets the case run its operation,
// and the later checks show the damage. Taking an entry out is the precondition for the add,
// remove and canSave cases.
void takeOut(Editor& editor) { ASSERT_TRUE(editor.select().done()); }
void nothing(Editor&) {}

// A default-built outcome counts as done with reason 0.
constexpr ListEditOutcome kDone{};
// reason defaults to 0 for the results that carry none.
constexpr ListEditOutcome result(ListEditResult r, int reason = 0) { return {r, reason}; }

TEST(ListEditorTest, EveryOperationAndEdge) {
  using R = ListEditResult;
  // current may equal rows.size(), the place after the last row. There, and in an empty list,
  // select and up give NoRow, while down gives BottomReached. up on row 0 gives TopReached. A
  // refused add or remove keeps the entry out, so the user can still put it elsewhere.
  const Case cases[] = {
      {"select takes the current row out; the row below takes its place",
       {"a", "b", "c"},
       1,
       nothing,
       selectRow,
       kDone,
       {"a", "c"},
       1,
       "b"},
      {"select of the last row leaves the place after the list current",
       {"a", "b"},
       1,
       nothing,
       selectRow,
       kDone,
       {"a"},
       1,
       "b"},
      {"select on the place after the last row takes nothing out",
       {"a", "b"},
       2,
       nothing,
       selectRow,
       result(R::NoRow),
       {"a", "b"},
       2,
       std::nullopt},
      {"select in an empty list takes nothing out",
       {},
       0,
       nothing,
       selectRow,
       result(R::NoRow),
       {},
       0,
       std::nullopt},
      {"select while an entry is out refuses and keeps the entry",
       {"a", "b", "c"},
       0,
       takeOut,
       selectRow,
       result(R::EntryTakenOut),
       {"b", "c"},
       0,
       "a"},
      {"add puts the taken-out entry back where it was, unstamped",
       {"a", "b", "c"},
       1,
       takeOut,
       addNamed("b"),
       kDone,
       {"a", "b", "c"},
       1,
       std::nullopt},
      {"add on the place after the last row appends",
       {"a", "b"},
       2,
       nothing,
       addNamed("z"),
       kDone,
       {"a", "b", "z"},
       2,
       std::nullopt},
      {"add to an empty list", {}, 0, nothing, addNamed("a"), kDone, {"a"}, 0, std::nullopt},
      {"add of a duplicate refuses with the check's reason and keeps the entry out",
       {"a", "b", "c"},
       0,
       takeOut,
       addNamed("b"),
       result(R::EntryRefused, kDuplicateReason),
       {"b", "c"},
       0,
       "a"},
      {"add to a full list refuses",
       {"a", "b", "c", "d"},
       0,
       nothing,
       addNamed("e"),
       result(R::EntryRefused, kListFullReason),
       {"a", "b", "c", "d"},
       0,
       std::nullopt},
      {"up swaps the current row with the one above",
       {"a", "b", "c"},
       2,
       nothing,
       moveUp,
       kDone,
       {"a", "c", "b"},
       1,
       std::nullopt},
      {"up on the first row reports the top",
       {"a", "b"},
       0,
       nothing,
       moveUp,
       result(R::TopReached),
       {"a", "b"},
       0,
       std::nullopt},
      {"up on the place after the last row does nothing",
       {"a", "b"},
       2,
       nothing,
       moveUp,
       result(R::NoRow),
       {"a", "b"},
       2,
       std::nullopt},
      {"up in an empty list does nothing",
       {},
       0,
       nothing,
       moveUp,
       result(R::NoRow),
       {},
       0,
       std::nullopt},
      {"down swaps the current row with the one below",
       {"a", "b", "c"},
       0,
       nothing,
       moveDown,
       kDone,
       {"b", "a", "c"},
       1,
       std::nullopt},
      {"down on the last row reports the bottom",
       {"a", "b"},
       1,
       nothing,
       moveDown,
       result(R::BottomReached),
       {"a", "b"},
       1,
       std::nullopt},
      {"down on the place after the last row reports the bottom",
       {"a", "b"},
       2,
       nothing,
       moveDown,
       result(R::BottomReached),
       {"a", "b"},
       2,
       std::nullopt},
      {"down in an empty list reports the bottom",
       {},
       0,
       nothing,
       moveDown,
       result(R::BottomReached),
       {},
       0,
       std::nullopt},
      {"remove drops the taken-out entry for good",
       {"a", "b"},
       0,
       takeOut,
       removeEntry,
       kDone,
       {"b"},
       0,
       std::nullopt},
      {"remove with nothing taken out changes nothing",
       {"a", "b"},
       0,
       nothing,
       removeEntry,
       result(R::NothingTakenOut),
       {"a", "b"},
       0,
       std::nullopt},
      {"remove of an entry named elsewhere refuses and keeps it out",
       {"*a", "b"},
       0,
       takeOut,
       removeEntry,
       result(R::EntryInUse),
       {"b"},
       0,
       "*a"},
      {"an entry named elsewhere still goes back into the list",
       {"*a", "b"},
       0,
       takeOut,
       addNamed("*a"),
       kDone,
       {"*a", "b"},
       0,
       std::nullopt},
      {"save is allowed with nothing out",
       {"a"},
       0,
       nothing,
       canSave,
       kDone,
       {"a"},
       0,
       std::nullopt},
      {"save is refused while an entry is out",
       {"a", "b"},
       0,
       takeOut,
       canSave,
       result(R::EntryTakenOut),
       {"b"},
       0,
       "a"},
      {"save is refused after a failed load",
       {"a"},
       0,
       [](Editor& e) { e.loadFailed("cannot read"); },
       canSave,
       result(R::LoadFailed),
       {},
       0,
       std::nullopt},
      {"save is allowed again once the taken-out entry is deleted",
       {"a", "b"},
       0,
       [](Editor& e) {
         // The entry must be out before remove can drop it. Once it is gone, canSave no longer
         // sees an entry out.
         takeOut(e);
         e.remove();
       },
       canSave,
       kDone,
       {"b"},
       0,
       std::nullopt},
  };
  // Each case builds a fresh editor, so no taken-out entry or failure flag carries over from an
  // earlier case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor editor(formLikeHooks());
    // load comes before setCurrent because the current place is clamped to the rows loaded.
    editor.load(saved(c.rows));
    editor.setCurrent(c.current);
    c.before(editor);
    const ListEditOutcome outcome = c.operation(editor);
    // Comparing the result names rather than the enum values makes a mismatch print readably.
    EXPECT_EQ(listEditResultName(outcome.result), listEditResultName(c.expected.result));
    EXPECT_EQ(outcome.reason, c.expected.reason);
    EXPECT_EQ(names(editor.rows()), c.expectedRows);
    EXPECT_EQ(editor.current(), c.expectedCurrent);
    // Only the name of the held entry is compared, and no entry maps to nullopt.
    const std::optional<std::string> takenOut =
        editor.takenOut() ? std::optional(editor.takenOut()->name) : std::nullopt;
    EXPECT_EQ(takenOut, c.expectedTakenOut);
  }
}

TEST(ListEditorTest, AddedEntriesLoseTheirStampOthersKeepIt) {
  Editor editor(formLikeHooks());
  editor.load(saved({"a", "b"}));
  editor.setCurrent(1);
  ASSERT_TRUE(editor.select().done());
  // The entry comes in stamped "saved", yet the stamp hook clears it. "a" never left the list, so
  // it keeps its stamp.
  ASSERT_TRUE(editor.add(Entry{"b", "saved"}).done());
  EXPECT_EQ(editor.rows(), (std::vector<Entry>{{"a", "saved"}, {"b", ""}}));
}

TEST(ListEditorTest, TheCheckCanPlaceAnEntryInAnOrderOfItsOwn) {
  ListEditorHooks<Entry> hooks;
  hooks.checkNewEntry = [](const std::vector<Entry>& rows, const Entry& entry) {
    std::size_t place = 0;
    while (place < rows.size() && rows[place].name < entry.name) ++place;
    // The third field chooses the insertion place over the current place 0, and the editor then
    // makes that place current, so current() becomes 2.
    return NewEntryCheck{true, 0, place};
  };
  Editor editor(std::move(hooks));
  editor.load(saved({"a", "c", "e"}));
  editor.setCurrent(0);
  ASSERT_TRUE(editor.add({"d"}).done());
  EXPECT_EQ(names(editor.rows()), (std::vector<std::string>{"a", "c", "d", "e"}));
  EXPECT_EQ(editor.current(), 2u);
}

TEST(ListEditorTest, AFailedLoadKeepsItsMessageUntilTheNextGoodLoad) {
  // Built without hooks, since no operation here needs a check, an in-use test or a stamp.
  Editor editor;
  // A failed load leaves no rows and keeps the message. canSave refuses with LoadFailed until a
  // good load clears the flag and the message.
  editor.loadFailed("The file cannot be read");
  EXPECT_TRUE(editor.loadFailedFlag());
  EXPECT_EQ(editor.loadFailureMessage(), "The file cannot be read");
  EXPECT_TRUE(editor.rows().empty());
  editor.load(saved({"a"}));
  EXPECT_FALSE(editor.loadFailedFlag());
  EXPECT_EQ(editor.loadFailureMessage(), "");
  EXPECT_TRUE(editor.canSave().done());
}

TEST(ListEditorTest, TheCurrentPlaceNeverPassesThePlaceAfterTheLastRow) {
  Editor editor;
  editor.load(saved({"a", "b"}));
  // 9 is clamped to rows.size(), which is 2, the place after the last row, where onRow is false.
  editor.setCurrent(9);
  EXPECT_EQ(editor.current(), 2u);
  EXPECT_FALSE(editor.onRow());
}

}  // namespace
}  // namespace tallymoor
