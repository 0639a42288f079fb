/*
 * Exercises the ledger category form end to end through a program harness. Each fixture test
 * writes category and account record files into a temporary administration directory, starts the
 * program, then sets the session's last-login user, administration and a test language. It then
 * drives the form by slot name, key press and widget state, and checks the table rows, the status
 * line and the exact bytes of the category file. The order is fixed: start must run before any
 * helper touches the form, and openFromMenu or showWithNothingOpen must run before the grid is
 * read. The last test instead logs in through the start screen and opens the form from the real
 * menu.
 */
#include "accounts/forms/ledger_category_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/record_text.h"
#include "record-store/conversions.h"
#include "record-store/password_digest.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "records/administration_record.h"
#include "records/byte_codec.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "records/language_record.h"
#include "records/system_parameters_record.h"
#include "records/user_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/forms/start_screen_form.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/keys.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/test_language.h"

namespace tallymoor {
namespace {

using testing::sendKey;

using testing::fileOf;

using testing::AsUnprivilegedUser;
using testing::languageOf;
using testing::ProgramHarness;

// A language whose texts tell every caption and message apart.
const std::map<int, std::string> kTestTexts = {
    {0, "Testing"},
    {kTextEnduserManagerGroup, "Manager"},
    {kTextGlCategories, "Categories"},
    {kTextLedgerCategoryCaption, "Name"},
    {2255, "BAL"},
    {2284, "P&L"},
    {kTextCategoryType, "Kind"},
    {2348, "Category help"},
    {kTextAdd, "Put"},
    {kTextTopOfList, "TOP"},
    {kTextBottomOfList, "BOTTOM"},
    {kTextListLimit, "LIMIT"},
    {kTextEntryInUse, "IN USE"},
    {kTextEntryExists, "EXISTS"},
};

// One fixed stamp on every fixture record, so a row the form never touches can be compared byte
// for byte after Save, while a row the form stamps anew differs from it.
constexpr const char* kStamp = "03-04-2023 09:08:07";

// Brace order follows the record's fields as the tests read them back: kind, name, user,
// timestamp; the owner is always "SYSTEM".
GlCategoryRecord balance(const std::string& name) {
  return {kBalanceSheetKind, name, "SYSTEM", kStamp};
}
GlCategoryRecord profitLoss(const std::string& name) {
  return {kProfitAndLossKind, name, "SYSTEM", kStamp};
}

// Names are numbered from zero, so "Category 3" exists whenever count is above three; the
// duplicate case of the limit test relies on that.
std::vector<GlCategoryRecord> manyCategories(int count) {
  std::vector<GlCategoryRecord> records;
  for (int i = 0; i < count; ++i) records.push_back(balance("Category " + std::to_string(i)));
  return records;
}

// Only the category field matters to the form's in-use check; the other fields are filled just so
// the record is complete.
GlAccountRecord account(const std::string& number, const std::string& category) {
  GlAccountRecord a;
  a.number = number;
  a.caption = "Account " + number;
  a.type = "D";
  a.category = category;
  return a;
}

// The user typed at login, longer than a category's user field holds.
constexpr const char* kLoginUser = "CHIEFACCOUNTANT";

// Two balance-sheet rows, then two profit-and-loss rows; most tests expect names and kinds in
// exactly this file order.
const std::vector<GlCategoryRecord> kChart = {balance("Fixed assets"), balance("Debtors"),
                                              profitLoss("Turnover"), profitLoss("Costs")};

// The program started with administration ACME chosen, whose directory holds the given
// categories and accounts, the test language applied and a user logged in.
class LedgerCategoryFormTest : public ::testing::Test {
 protected:
  // Both files are written before the harness starts. The session fields and language are set only
  // after the program has started. The last assertion proves the record store resolves the
  // category file code to the very file written here.
  void start(const std::vector<GlCategoryRecord>& categories,
             const std::vector<GlAccountRecord>& accounts = {}) {
    // The administration directory must exist before either record file can be written into it.
    std::filesystem::create_directories(harness_.path("data/ACME"));
    testing::writeFile(categoryFile(), fileOf(categories));
    // An empty account list still produces an account file, so the form's in-use check has a file
    // to read even when no test account is given.
    testing::writeFile(accountFile(), fileOf(accounts));
    harness_.start();
    ASSERT_TRUE(harness_.program().started());
    // The stamping user comes from here: categories the form stamps at Save carry this name, cut
    // to the user field's width.
    session().systemParameters.lastLogin = kLoginUser;
    session().administrationCode = "ACME";
    // Applying the test language runs the caption routine, so every caption and kind word below is
    // one of kTestTexts.
    useLanguage(languageOf(kTestTexts));
    ASSERT_EQ(recordStore().pathOf(FileCode::GLC), categoryFile());
  }

  // Replaces the session language and reruns the caption routine over all forms, so it also works
  // while the form is open and relabels the table in place.
  void useLanguage(const LanguageRecord& language) {
    session().language = language;
    runCaptionRoutine(harness_.program().forms());
  }

  LedgerCategoryForm* form() {
    // The form is looked up by object name on each call rather than held, so it stays valid across
    // closing and reopening.
    return static_cast<LedgerCategoryForm*>(harness_.form("TLedgercategory"));
  }

  // As the main menu does it: open the set, then show the form in place of the menu.
  void openFromMenu() {
    ASSERT_TRUE(harness_.showFromMenu("TLedgercategory"));
    ASSERT_TRUE(form()->isVisible());
  }
  // Shown without a set handed over: the activation opens its own.
  void showWithNothingOpen() {
    // The precondition makes sure the form really takes the path where its activation opens the
    // set itself, not a set left over from a handed-over opening.
    ASSERT_FALSE(recordStore().isSetOpen());
    form()->show();
    // Processing events lets the show and the activation finish before the test reads the grid.
    harness_.processEvents();
  }

  // Most controls the tests read are edit fields, hence the default type.
  template <typename Control = QLineEdit>
  Control* control(const char* name) {
    return harness_.control<Control>("TLedgercategory", name);
  }
  QAction* action(const char* name) { return form()->findChild<QAction*>(name); }
  QTableWidget* grid() { return control<QTableWidget>("StringGrid1"); }
  // Invokes the named slot on the form through the harness; every call site asserts it succeeded,
  // so a misspelt slot fails loudly.
  bool run(const char* slot) { return harness_.run("TLedgercategory", slot); }

  // Only the first count() rows are read, so the empty place after the list never shows up in
  // names() or kinds(). A row without an item reads as an empty string.
  QStringList column(int index) {
    QStringList cells;
    for (int row = 0; row < form()->count(); ++row) {
      QTableWidgetItem* item = grid()->item(row, index);
      cells << (item ? item->text() : QString());
    }
    return cells;
  }
  QStringList names() { return column(LedgerCategoryForm::kNameColumn); }
  QStringList kinds() { return column(LedgerCategoryForm::kKindColumn); }
  // The name column is always used, so the current row is the only thing the tests vary.
  void setCurrent(int row) { grid()->setCurrentCell(row, LedgerCategoryForm::kNameColumn); }
  // Rows shift as selections take categories out. After Debtors is taken from the chart, Turnover
  // moves from row 2 to row 1, so the row is looked up by name each time rather than by a fixed
  // index.
  void selectName(const QString& name) {
    int row = static_cast<int>(names().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    setCurrent(row);
    ASSERT_TRUE(run("Image4Click"));
  }
  // Types a category into the entry fields; `balanceKind` picks the radio button.
  void enter(const QString& name, bool balanceKind) {
    // RadioButton1 is the balance-sheet kind and RadioButton2 profit and loss, as their captions
    // BAL and P&L show.
    control<QRadioButton>(balanceKind ? "RadioButton1" : "RadioButton2")->setChecked(true);
    control("Edit1")->setText(name);
  }
  // From the tests, Image4 is Select, Image3 is Add, Image1 moves up and Image2 moves down.
  bool selectEnabled() { return control<QPushButton>("Image4")->isEnabled(); }
  bool addEnabled() { return control<QPushButton>("Image3")->isEnabled(); }
  // Delete is read from the menu action, since the button of the same role is checked separately
  // where it matters.
  bool deleteEnabled() { return action("Delete")->isEnabled(); }

  // Both files sit in the administration directory created by start().
  std::string categoryFile() { return harness_.path("data/ACME/ledgerct.vlt"); }
  std::string accountFile() { return harness_.path("data/ACME/ledger.vlt"); }
  std::string categoryContents() { return testing::readFile(categoryFile()); }
  // Decodes whole fixed-size records only; a trailing fragment shorter than kSize is ignored. For
  // three stored categories the file holds 3 * kSize bytes and the loop runs three times.
  std::vector<GlCategoryRecord> storedCategories() {
    const std::string contents = categoryContents();
    std::vector<GlCategoryRecord> records;
    for (std::size_t at = 0; at + GlCategoryRecord::kSize <= contents.size();
         at += GlCategoryRecord::kSize)
      records.push_back(GlCategoryRecord::decode(
          Bytes(contents.begin() + static_cast<long>(at),
                contents.begin() + static_cast<long>(at + GlCategoryRecord::kSize))));
    return records;
  }
  // The exact desktop or status text for an access-denied open: the fixed prefix, the file code,
  // the error number, two blanks, then the system's text for that error.
  QString accessDenied(const char* code) {
    return QString("IO errorcode: %1%2  ").arg(code).arg(kAccessDenied) +
           QString::fromStdString(systemErrorText(kAccessDenied));
  }

  // at() throws for an offset missing from kTestTexts, so a test cannot silently compare against
  // an empty text.
  QString text(int offset) { return fromRecordText(kTestTexts.at(offset)); }
  // Both parts are checked, because the same text can appear as a notice in one case and as an
  // error in another.
  void expectStatus(const QString& message, StatusKind kind) {
    EXPECT_EQ(form()->statusText(), message);
    EXPECT_EQ(form()->statusKind(), kind);
  }

  // One harness per test, so files, program and session never leak between tests.
  ProgramHarness harness_;
};

// --- creation and load -------------------------------------------------------------------

TEST_F(LedgerCategoryFormTest, TheFormIsCreatedRightAfterTheStartScreen) {
  // An empty category file is enough here; only the creation order of the forms is checked.
  start({});
  QStringList order;
  // Forms are listed in creation order; the first three must be the start screen, this form, then
  // the system screen.
  for (Form* created : harness_.program().forms()) order << created->objectName();
  ASSERT_GE(order.size(), 3);
  EXPECT_EQ(order.mid(0, 3), (QStringList{"TStartscherm", "TLedgercategory", "Tsystemscherm"}));
  EXPECT_EQ(form()->helpMarker(), "<GLC00>");
}

// Both passes share one fixture. Cancel hides the form after the first pass, so the second pass
// shows it with no set open. The final file check proves neither pass wrote anything.
TEST_F(LedgerCategoryFormTest, OpeningShowsEveryCategoryInFileOrderAndClosesTheSet) {
  start(kChart);
  struct Case {
    const char* name;
    bool handedOver;  // the menu opened the set, or the form opens its own
  };
  for (const Case& c : {Case{"set handed over by the menu", true}, Case{"own set", false}}) {
    SCOPED_TRACE(c.name);
    if (c.handedOver)
      openFromMenu();
    else
      showWithNothingOpen();
    // The set must be closed after the read, or later opens of the same file by other code would
    // find it held.
    EXPECT_FALSE(recordStore().isSetOpen()) << "the activation must close the set it read";
    EXPECT_EQ(names(), (QStringList{"Fixed assets", "Debtors", "Turnover", "Costs"}));
    EXPECT_EQ(kinds(), (QStringList{"BAL", "BAL", "P&L", "P&L"}));
    EXPECT_EQ(form()->count(), 4);
    // The table always has one empty row after the list: four categories give five rows.
    EXPECT_EQ(grid()->rowCount(), 5) << "one empty place after the list";
    // The user and timestamp columns are hidden, as checked later, but still hold the stored
    // values.
    EXPECT_EQ(grid()->item(1, LedgerCategoryForm::kUserColumn)->text(), "SYSTEM");
    EXPECT_EQ(grid()->item(1, LedgerCategoryForm::kTimestampColumn)->text(), kStamp);
    EXPECT_EQ(form()->statusText(), "");
    ASSERT_TRUE(run("CancelExecute"));
    EXPECT_FALSE(form()->isVisible());
  }
  EXPECT_EQ(categoryContents(), fileOf(kChart));
}

TEST_F(LedgerCategoryFormTest, CaptionsHeadingsAndKindsSpeakTheCurrentLanguage) {
  start(kChart);
  openFromMenu();
  // The title joins the program caption, the manager group caption and the form's caption from the
  // current language.
  EXPECT_EQ(form()->windowTitle(), "Tallymoor Lite 2.0.4 : Manager / Categories");
  EXPECT_EQ(grid()->horizontalHeaderItem(LedgerCategoryForm::kKindColumn)->text(), "Kind");
  EXPECT_EQ(grid()->horizontalHeaderItem(LedgerCategoryForm::kNameColumn)->text(), "Name");
  EXPECT_EQ(control<QLabel>("Label1")->text(), "Name");
  EXPECT_EQ(control<QGroupBox>("RadioGroup1")->title(), "Kind");
  EXPECT_EQ(control<QRadioButton>("RadioButton1")->text(), "BAL");
  EXPECT_EQ(control<QRadioButton>("RadioButton2")->text(), "P&L");
  EXPECT_EQ(action("Add1")->text(), "Put");
  EXPECT_EQ(action("BrookfellGLcategoryHelp1")->text(), "Category help");
  EXPECT_TRUE(grid()->isColumnHidden(LedgerCategoryForm::kUserColumn));
  EXPECT_TRUE(grid()->isColumnHidden(LedgerCategoryForm::kTimestampColumn));

  // Another language renames the kinds in the table, not what they are.
  std::map<int, std::string> other = kTestTexts;
  other[2255] = "Bilan";
  other[2284] = "Resultat";
  useLanguage(languageOf(other));
  EXPECT_EQ(kinds(), (QStringList{"Bilan", "Bilan", "Resultat", "Resultat"}));
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_EQ(categoryContents(), fileOf(kChart));
}

// The account's empty category must not match the empty place, which has no name either.
TEST_F(LedgerCategoryFormTest, AnEmptyFileLoadsEmptyAndSelectOnTheEmptyRowGivesEmptyFields) {
  // An account without a category does not make the empty place "in use".
  start({}, {account("1000", "")});
  openFromMenu();
  EXPECT_EQ(form()->count(), 0);
  EXPECT_EQ(grid()->rowCount(), 1);
  // With no categories, the current row is the empty place, and Select on it fills nothing.
  ASSERT_TRUE(run("Image4Click"));
  for (const char* field : {"Edit1", "Edit2", "Edit3", "Edit4"})
    EXPECT_EQ(control(field)->text(), "") << field;
  EXPECT_TRUE(control("Edit1")->isEnabled());
  // After any select, even on the empty place, Select turns itself off while Delete stays offered;
  // the row count stays at one.
  EXPECT_TRUE(deleteEnabled());
  EXPECT_FALSE(selectEnabled());
  EXPECT_EQ(grid()->rowCount(), 1);
  EXPECT_FALSE(recordStore().isSetOpen());
  // Nothing was taken out: Save writes the empty list.
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_FALSE(form()->isVisible());
  EXPECT_EQ(categoryContents(), "");
}

TEST_F(LedgerCategoryFormTest, AStrangeStoredKindLoadsAsProfitAndLossAndIsWrittenBackSo) {
  // A kind field holding "Balance" is not taken as the balance-sheet kind: the form shows P&L and
  // Save writes the profit-and-loss code with the rest of the record unchanged.
  start({{"Balance", "Odd", "SYSTEM", kStamp}, balance("Fixed assets")});
  openFromMenu();
  EXPECT_EQ(kinds(), (QStringList{"P&L", "BAL"}));
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_EQ(categoryContents(),
            fileOf<GlCategoryRecord>(
                {{kProfitAndLossKind, "Odd", "SYSTEM", kStamp}, balance("Fixed assets")}));
}

// --- add ---------------------------------------------------------------------------------

TEST_F(LedgerCategoryFormTest, AddIsOfferedExactlyWhenTheNameHoldsMoreThanBlanks) {
  start(kChart);
  openFromMenu();
  struct Case {
    const char* name;
    QString typed;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"nothing", "", false},
      {"blanks only", "   ", false},
      {"a name after blanks", "  Stock", true},
      {"a name", "Stock", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control("Edit1")->setText(c.typed);
    EXPECT_EQ(addEnabled(), c.offered);
    EXPECT_EQ(action("Add1")->isEnabled(), c.offered);
    // Enter in the name field adds only what Add would.
    sendKey(control("Edit1"), Qt::Key_Return);
    // Four stored rows, plus one only when the add went through.
    EXPECT_EQ(form()->count(), c.offered ? 5 : 4);
    if (c.offered) {
      EXPECT_EQ(control("Edit1")->text(), "");
      ASSERT_TRUE(run("CancelExecute"));
      openFromMenu();
    }
  }
}

// Add inserts before the current row. The empty place after the list, or no current row at all,
// both append. Each case reopens from the unchanged file, because Cancel discards the add.
TEST_F(LedgerCategoryFormTest, AddPutsTheCategoryBeforeTheCurrentRow) {
  struct Case {
    const char* name;
    int current;  // -1: no current row
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"on the first row", 0, {"Stock", "Fixed assets", "Debtors", "Turnover", "Costs"}},
      {"on the third row", 2, {"Fixed assets", "Debtors", "Stock", "Turnover", "Costs"}},
      {"on the place after the list", 4, {"Fixed assets", "Debtors", "Turnover", "Costs", "Stock"}},
      {"without a current row", -1, {"Fixed assets", "Debtors", "Turnover", "Costs", "Stock"}},
  };
  start(kChart);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openFromMenu();
    if (c.current < 0)
      grid()->setCurrentIndex({});
    else
      setCurrent(c.current);
    enter("Stock", true);
    ASSERT_TRUE(run("AddExecute"));
    EXPECT_EQ(names(), c.expected);
    const int row = static_cast<int>(c.expected.indexOf("Stock"));
    EXPECT_EQ(grid()->currentRow(), row);
    EXPECT_EQ(grid()->item(row, LedgerCategoryForm::kKindColumn)->text(), "BAL");
    // A new row has no user until Save stamps it.
    EXPECT_EQ(grid()->item(row, LedgerCategoryForm::kUserColumn)->text(), "");
    EXPECT_EQ(control("Edit1")->text(), "");
    EXPECT_TRUE(selectEnabled());
    ASSERT_TRUE(run("CancelExecute"));
  }
  EXPECT_EQ(categoryContents(), fileOf(kChart));
}

TEST_F(LedgerCategoryFormTest, TheSameNameIsAcceptedOnceUnderEachKind) {
  start({profitLoss("Debtors")});
  openFromMenu();
  // Row 1 is the empty place after the single stored row, so the balance-sheet Debtors is appended
  // after the profit-and-loss one.
  setCurrent(1);
  enter("Debtors", true);
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_EQ(kinds(), (QStringList{"P&L", "BAL"}));
  EXPECT_EQ(form()->statusText(), "");

  // Name and kind now both match an existing row, so the form refuses with an error and leaves the
  // entry in the field.
  enter("Debtors", true);
  ASSERT_TRUE(run("AddExecute"));
  expectStatus(text(kTextEntryExists), StatusKind::Error);
  EXPECT_EQ(form()->count(), 2);
  EXPECT_EQ(control("Edit1")->text(), "Debtors") << "the entry stays to be changed";
  // A name that differs in letter case only is another category.
  control("Edit1")->setText("debtors");
  ASSERT_TRUE(run("AddExecute"));
  // It goes before the current row, the one added last.
  EXPECT_EQ(names(), (QStringList{"Debtors", "debtors", "Debtors"}));

  // Save may cross a clock tick, so the stamp is accepted if it equals either reading taken around
  // it.
  const std::string before = currentTimestamp();
  ASSERT_TRUE(run("SaveExecute"));
  const std::string after = currentTimestamp();
  EXPECT_FALSE(form()->isVisible());
  std::vector<GlCategoryRecord> stored = storedCategories();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].encode(), profitLoss("Debtors").encode())
      << "an untouched row keeps its stamp";
  for (std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored[i].kind, kBalanceSheetKind);
    // The fifteen-character login name is cut to its first ten characters in the user field.
    EXPECT_EQ(stored[i].user, "CHIEFACCOU");
    EXPECT_TRUE(stored[i].timestamp == before || stored[i].timestamp == after)
        << stored[i].timestamp;
  }
}

// Reaching the 75th category puts the limit text on the status line as a notice. At 150 stored
// rows, Add is refused with the same text as an error. A duplicate in a long list is refused, yet
// still shows the reminder as a notice.
TEST_F(LedgerCategoryFormTest,
       FromSeventyFiveCategoriesAddRemindsOfTheLimitAndRefusesTheHundredFiftyFirst) {
  struct Case {
    const char* name;
    int stored;
    const char* typed;  // a name of the list is a duplicate
    int countAfter;
    StatusKind kind;
    bool reminded;  // the limit text on the status line
  };
  const std::vector<Case> cases = {
      {"74th category", 73, "New", 74, StatusKind::Plain, false},
      {"75th category", 74, "New", 75, StatusKind::Notice, true},
      {"150th category", 149, "New", 150, StatusKind::Notice, true},
      {"151st category", 150, "New", 150, StatusKind::Error, true},
      {"a duplicate in a long list", 80, "Category 3", 80, StatusKind::Notice, true},
  };
  start({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is rewritten before each case, and the form closes at the end of it, so every
    // opening rereads a list of exactly c.stored rows.
    testing::writeFile(categoryFile(), fileOf(manyCategories(c.stored)));
    openFromMenu();
    // The current row is the empty place, so an accepted category is appended.
    setCurrent(form()->count());
    enter(c.typed, true);
    ASSERT_TRUE(run("AddExecute"));
    EXPECT_EQ(form()->count(), c.countAfter);
    expectStatus(c.reminded ? text(kTextListLimit) : "", c.kind);
    const bool added = c.countAfter > c.stored;
    EXPECT_EQ(control("Edit1")->text(), added ? "" : c.typed);
    // Accepted cases save and check the file. Refused ones run Delete to clear the entry left in
    // the fields before the form is closed.
    ASSERT_TRUE(run(added ? "SaveExecute" : "DeleteExecute"));
    if (added) {
      EXPECT_EQ(storedCategories().size(), static_cast<std::size_t>(c.countAfter));
    }
    form()->close();
    harness_.processEvents();
  }
}

// --- select, delete and the in-use test --------------------------------------------------

TEST_F(LedgerCategoryFormTest, ACategoryThatAccountsNameKeepsItsNameAndCannotBeDeleted) {
  // The account's "turnover" differs from the category only in case, so Turnover must not count as
  // in use.
  start(kChart, {account("1300", "Debtors"), account("8000", "turnover")});
  openFromMenu();
  selectName("Debtors");
  EXPECT_EQ(control("Edit1")->text(), "Debtors");
  EXPECT_TRUE(control<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_EQ(control("Edit2")->text(), "SYSTEM");
  EXPECT_EQ(control("Edit3")->text(), kStamp);
  // The in-use marker is a fixed text, not taken from the language.
  EXPECT_EQ(control("Edit4")->text(), "in use !");
  EXPECT_FALSE(control("Edit1")->isEnabled());
  EXPECT_FALSE(deleteEnabled());
  EXPECT_FALSE(control<QPushButton>("Button3")->isEnabled());
  EXPECT_FALSE(selectEnabled());
  // Select takes the category out of the list even when it is in use; only the name field and
  // deletion are locked.
  EXPECT_EQ(names(), (QStringList{"Fixed assets", "Turnover", "Costs"}));
  EXPECT_FALSE(recordStore().isSetOpen());

  // Delete cannot drop it, nor Save or Cancel leave it out.
  ASSERT_TRUE(run("DeleteExecute"));
  EXPECT_EQ(control("Edit1")->text(), "Debtors");
  for (const char* refused : {"SaveExecute", "CancelExecute"}) {
    SCOPED_TRACE(refused);
    ASSERT_TRUE(run(refused));
    expectStatus(text(kTextEntryInUse), StatusKind::Error);
    EXPECT_TRUE(form()->isVisible());
  }

  // Add puts it back where it was, and the fields are open again.
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_EQ(names(), (QStringList{"Fixed assets", "Debtors", "Turnover", "Costs"}));
  EXPECT_EQ(kinds().at(1), "BAL");
  EXPECT_TRUE(control("Edit1")->isEnabled());
  EXPECT_EQ(control("Edit4")->text(), "");
  EXPECT_TRUE(deleteEnabled());

  // A name that differs in letter case from an account's category is not in use.
  selectName("Turnover");
  EXPECT_EQ(control("Edit4")->text(), "");
  EXPECT_TRUE(control("Edit1")->isEnabled());
  EXPECT_TRUE(deleteEnabled());
}

TEST_F(LedgerCategoryFormTest, DeleteDropsTheSelectedCategoryFromTheFileAtSave) {
  start(kChart);
  openFromMenu();
  selectName("Turnover");
  EXPECT_TRUE(control<QRadioButton>("RadioButton2")->isChecked());
  EXPECT_EQ(control("Edit4")->text(), "");
  ASSERT_TRUE(run("DeleteExecute"));
  for (const char* field : {"Edit1", "Edit2", "Edit3"})
    EXPECT_EQ(control(field)->text(), "") << field;
  EXPECT_TRUE(selectEnabled());
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_EQ(
      categoryContents(),
      fileOf<GlCategoryRecord>({balance("Fixed assets"), balance("Debtors"), profitLoss("Costs")}));
}

// Costs is taken out, renamed and given the other kind. Add puts it back as the last row, and Save
// stamps it with the login user and a fresh time.
TEST_F(LedgerCategoryFormTest, ASelectedCategoryChangedAndAddedBackGetsTheSavingUser) {
  start(kChart);
  openFromMenu();
  selectName("Costs");
  control("Edit1")->setText("Expenses");
  control<QRadioButton>("RadioButton1")->setChecked(true);
  ASSERT_TRUE(run("AddExecute"));
  ASSERT_TRUE(run("SaveExecute"));
  std::vector<GlCategoryRecord> stored = storedCategories();
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[3].name, "Expenses");
  EXPECT_EQ(stored[3].kind, kBalanceSheetKind);
  EXPECT_EQ(stored[3].user, "CHIEFACCOU");
  EXPECT_NE(stored[3].timestamp, kStamp);
}

TEST_F(LedgerCategoryFormTest, SelectRefusesWhileAnEntryStandsInTheFields) {
  start(kChart);
  openFromMenu();
  // Typed but not yet added.
  control("Edit1")->setText("Stock");
  setCurrent(0);
  ASSERT_TRUE(run("Image4Click"));
  expectStatus(text(kTextEntryInUse), StatusKind::Error);
  EXPECT_EQ(form()->count(), 4);
  EXPECT_EQ(control("Edit1")->text(), "Stock");
  control("Edit1")->clear();

  // Taken out: Select is not offered again until Add or Delete.
  selectName("Debtors");
  EXPECT_FALSE(selectEnabled());
  EXPECT_FALSE(action("Select1")->isEnabled());
  // Select is disabled, so running its slot anyway changes nothing: Debtors stays in the field and
  // the list keeps three rows.
  setCurrent(0);
  ASSERT_TRUE(run("Image4Click"));
  EXPECT_EQ(control("Edit1")->text(), "Debtors");
  EXPECT_EQ(form()->count(), 3);
  ASSERT_TRUE(run("DeleteExecute"));
  EXPECT_TRUE(selectEnabled());
}

TEST_F(LedgerCategoryFormTest, SaveRefusesWhileACategoryIsOutEvenWithItsNameCleared) {
  start(kChart);
  openFromMenu();
  const std::string before = categoryContents();
  selectName("Debtors");
  // Emptying the name is no delete: the category is still out of the list.
  control("Edit1")->clear();
  ASSERT_TRUE(run("SaveExecute"));
  expectStatus(text(kTextEntryInUse), StatusKind::Error);
  EXPECT_TRUE(form()->isVisible());
  EXPECT_EQ(categoryContents(), before);
  // Delete drops it for good; then Save writes the list without it.
  ASSERT_TRUE(run("DeleteExecute"));
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_EQ(categoryContents(),
            fileOf<GlCategoryRecord>(
                {balance("Fixed assets"), profitLoss("Turnover"), profitLoss("Costs")}));
}

// Each case provokes a message, puts its cause right, then runs another action, which must leave a
// plain, empty status. Any entry that remains is deleted so the next case starts with empty
// fields. The second case also moves Debtors to the top, which the later cases tolerate.
TEST_F(LedgerCategoryFormTest, AMessageGoesOnceItsFaultIsPutRight) {
  start(kChart);
  openFromMenu();
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* faultyAction;
    QString message;
    std::function<void()> putRight;
    const char* nextAction;
  };
  const Case cases[] = {
      {"select while an entry stands", [&] { control("Edit1")->setText("Stock"); }, "Image4Click",
       text(kTextEntryInUse), [&] { control("Edit1")->clear(); }, "Image4Click"},
      {"save while an entry stands", [&] { control("Edit1")->setText("Stock"); }, "SaveExecute",
       text(kTextEntryInUse),
       [&] {
         control("Edit1")->clear();
         setCurrent(1);
       },
       "Image1Click"},
      {"up at the top", [&] { setCurrent(0); }, "Image1Click", text(kTextTopOfList),
       [&] { setCurrent(2); }, "Image1Click"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    ASSERT_TRUE(run(c.faultyAction));
    EXPECT_EQ(form()->statusText(), c.message);
    c.putRight();
    ASSERT_TRUE(run(c.nextAction));
    expectStatus("", StatusKind::Plain);
    if (!control("Edit1")->text().isEmpty()) {
      ASSERT_TRUE(run("DeleteExecute"));
    }
  }
  // The next opening starts without the last opening's message.
  setCurrent(0);
  ASSERT_TRUE(run("Image1Click"));
  EXPECT_EQ(form()->statusText(), text(kTextTopOfList));
  ASSERT_TRUE(run("CancelExecute"));
  openFromMenu();
  expectStatus("", StatusKind::Plain);
}

// --- moves -------------------------------------------------------------------------------

TEST_F(LedgerCategoryFormTest, UpAndDownMoveRowsAndTheNewOrderReachesTheFile) {
  start(kChart);
  openFromMenu();
  struct Step {
    const char* name;
    const char* slot;
    int current;
    QStringList names;
    int currentAfter;
    QString status;  // a notice, or nothing
  };
  const std::vector<Step> steps = {
      {"up from the top",
       "Image1Click",
       0,
       {"Fixed assets", "Debtors", "Turnover", "Costs"},
       0,
       text(kTextTopOfList)},
      {"down from the last",
       "Image2Click",
       3,
       {"Fixed assets", "Debtors", "Turnover", "Costs"},
       3,
       text(kTextBottomOfList)},
      {"down from the empty place",
       "Image2Click",
       4,
       {"Fixed assets", "Debtors", "Turnover", "Costs"},
       4,
       text(kTextBottomOfList)},
      {"up from the empty place",
       "Image1Click",
       4,
       {"Fixed assets", "Debtors", "Turnover", "Costs"},
       4,
       ""},
      {"costs up", "Image1Click", 3, {"Fixed assets", "Debtors", "Costs", "Turnover"}, 2, ""},
      {"fixed assets down",
       "Image2Click",
       0,
       {"Debtors", "Fixed assets", "Costs", "Turnover"},
       1,
       ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    form()->setStatus({}, StatusKind::Plain);
    setCurrent(s.current);
    ASSERT_TRUE(run(s.slot));
    EXPECT_EQ(names(), s.names);
    EXPECT_EQ(grid()->currentRow(), s.currentAfter);
    expectStatus(s.status, s.status.isEmpty() ? StatusKind::Plain : StatusKind::Notice);
  }
  // The kinds column moves with its rows; the two balance rows stayed in the first two places.
  EXPECT_EQ(kinds(), (QStringList{"BAL", "BAL", "P&L", "P&L"}));
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_EQ(categoryContents(),
            fileOf<GlCategoryRecord>({balance("Debtors"), balance("Fixed assets"),
                                      profitLoss("Costs"), profitLoss("Turnover")}));
}

// --- closing -----------------------------------------------------------------------------

TEST_F(LedgerCategoryFormTest, CancelAndEscLeaveTheFileAsItWasAndTheNextOpeningRereadsIt) {
  start(kChart);
  struct Case {
    const char* name;
    bool escape;
  };
  for (const Case& c : {Case{"Cancel", false}, Case{"Esc", true}}) {
    SCOPED_TRACE(c.name);
    openFromMenu();
    enter("Stock", false);
    ASSERT_TRUE(run("AddExecute"));
    setCurrent(2);
    ASSERT_TRUE(run("Image1Click"));
    selectName("Costs");
    ASSERT_TRUE(run("DeleteExecute"));
    if (c.escape)
      sendKey(grid(), Qt::Key_Escape);
    else
      ASSERT_TRUE(run("CancelExecute"));
    // Processing events lets the close requested by Esc or Cancel take effect before visibility is
    // checked.
    harness_.processEvents();
    EXPECT_FALSE(form()->isVisible());
    EXPECT_TRUE(harness_.program().mainForm()->isVisible());
    EXPECT_EQ(categoryContents(), fileOf(kChart));
  }
  showWithNothingOpen();
  EXPECT_EQ(names(), (QStringList{"Fixed assets", "Debtors", "Turnover", "Costs"}));
}

// Closing with the window's own button after an in-use select must not carry the locked fields or
// the missing row into the next opening.
TEST_F(LedgerCategoryFormTest, ReopeningAfterAnInUseSelectStartsWithOpenFields) {
  start(kChart, {account("1300", "Debtors")});
  openFromMenu();
  selectName("Debtors");
  ASSERT_FALSE(control("Edit1")->isEnabled());
  form()->close();  // the window's own close button
  harness_.processEvents();
  openFromMenu();
  EXPECT_EQ(form()->count(), 4);
  for (const char* field : {"Edit1", "Edit2", "Edit3", "Edit4"})
    EXPECT_EQ(control(field)->text(), "") << field;
  EXPECT_TRUE(control("Edit1")->isEnabled());
  EXPECT_TRUE(deleteEnabled());
  EXPECT_TRUE(selectEnabled());
}

// With the two kind captions gone from the language, the kind still comes from the checked radio
// button and not from its caption, so Debtors under profit and loss is a new category, not a
// duplicate.
TEST_F(LedgerCategoryFormTest, KindsSurviveALanguageWhoseKindCaptionsAreEmpty) {
  start(kChart);
  std::map<int, std::string> empty = kTestTexts;
  empty.erase(2255);
  empty.erase(2284);
  useLanguage(languageOf(empty));
  openFromMenu();
  selectName("Turnover");
  EXPECT_TRUE(control<QRadioButton>("RadioButton2")->isChecked());
  ASSERT_TRUE(run("AddExecute"));
  // Debtors under the other kind is another category, whatever the captions say.
  enter("Debtors", false);
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_EQ(form()->count(), 5);
  ASSERT_TRUE(run("SaveExecute"));
  std::vector<GlCategoryRecord> stored = storedCategories();
  ASSERT_EQ(stored.size(), 5u);
  std::vector<std::string> storedKinds;
  for (const GlCategoryRecord& record : stored) storedKinds.push_back(record.kind);
  EXPECT_EQ(storedKinds,
            (std::vector<std::string>{kBalanceSheetKind, kBalanceSheetKind, kProfitAndLossKind,
                                      kProfitAndLossKind, kProfitAndLossKind}));
}

// --- open failures -----------------------------------------------------------------------

TEST_F(LedgerCategoryFormTest, ALoadThatCannotOpenTheFileSaysSoAndNeverSavesOverIt) {
  start(kChart);
  ::chmod(categoryFile().c_str(), 0444);
  {
    // The read-only mode alone does not stop a privileged process from opening the file, so the
    // load runs as an unprivileged user. One desktop message names the category file code, the
    // table stays empty and no set is left open.
    AsUnprivilegedUser unprivileged;
    showWithNothingOpen();
  }
  EXPECT_EQ(harness_.desktop().messages, QStringList{accessDenied("GLC")});
  EXPECT_EQ(form()->count(), 0);
  EXPECT_FALSE(recordStore().isSetOpen());

  // Back to a readable file, a category added to the empty table: Save must not replace
  // the four categories it never read.
  ::chmod(categoryFile().c_str(), 0644);
  // After a failed load, Save is refused with the access-denied text as an error, even with the
  // file readable again, so the four stored categories survive.
  enter("Stock", true);
  ASSERT_TRUE(run("AddExecute"));
  ASSERT_TRUE(run("SaveExecute"));
  expectStatus(accessDenied("GLC"), StatusKind::Error);
  EXPECT_EQ(categoryContents(), fileOf(kChart));
  EXPECT_TRUE(form()->isVisible());
}

TEST_F(LedgerCategoryFormTest, ASaveThatCannotOpenTheFileWritesNothingAndStaysOpen) {
  start(kChart);
  openFromMenu();
  enter("Stock", true);
  ASSERT_TRUE(run("AddExecute"));
  ::chmod(categoryFile().c_str(), 0444);
  {
    // The add is in the table before Save fails. The failure shows one desktop message, keeps the
    // form open with all five rows and closes the set.
    AsUnprivilegedUser unprivileged;
    ASSERT_TRUE(run("SaveExecute"));
  }
  EXPECT_EQ(harness_.desktop().messages, QStringList{accessDenied("GLC")});
  EXPECT_EQ(categoryContents(), fileOf(kChart));
  EXPECT_TRUE(form()->isVisible());
  EXPECT_EQ(form()->count(), 5);
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(LedgerCategoryFormTest, ASelectThatCannotOpenTheAccountsTakesNothingOut) {
  start(kChart, {account("1300", "Debtors")});
  openFromMenu();
  ::chmod(categoryFile().c_str(), 0666);
  ::chmod(accountFile().c_str(), 0444);
  {
    AsUnprivilegedUser unprivileged;
    selectName("Debtors");
  }
  EXPECT_EQ(harness_.desktop().messages, QStringList{accessDenied("GLA")});
  EXPECT_EQ(form()->count(), 4);
  // On that failure, Select takes nothing out: the row count stays four, the field stays empty and
  // Select stays offered.
  EXPECT_EQ(control("Edit1")->text(), "");
  EXPECT_TRUE(selectEnabled());
  EXPECT_FALSE(recordStore().isSetOpen());
}

// --- keys and help -----------------------------------------------------------------------

TEST_F(LedgerCategoryFormTest, TheKeyboardReachesEveryAction) {
  start(kChart);
  openFromMenu();
  struct Case {
    const char* name;
    const char* target;
    int key;
    Qt::KeyboardModifiers modifiers;
    int current;
    QStringList names;  // the list after the key
    QString entry;      // the name field after the key
  };
  const QStringList original = {"Fixed assets", "Debtors", "Turnover", "Costs"};
  const std::vector<Case> cases = {
      {"Ctrl+Down moves down",
       "StringGrid1",
       Qt::Key_Down,
       Qt::ControlModifier,
       0,
       {"Debtors", "Fixed assets", "Turnover", "Costs"},
       ""},
      {"Ctrl+Up moves back up", "StringGrid1", Qt::Key_Up, Qt::ControlModifier, 1, original, ""},
      {"Enter on the list selects",
       "StringGrid1",
       Qt::Key_Return,
       Qt::NoModifier,
       2,
       {"Fixed assets", "Debtors", "Costs"},
       "Turnover"},
      {"Enter in the name adds", "Edit1", Qt::Key_Return, Qt::NoModifier, 2, original, ""},
      {"Alt+Left selects",
       "Edit1",
       Qt::Key_Left,
       Qt::AltModifier,
       3,
       {"Fixed assets", "Debtors", "Turnover"},
       "Costs"},
      {"Alt+Right adds", "StringGrid1", Qt::Key_Right, Qt::AltModifier, 3, original, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setCurrent(c.current);
    sendKey(control<QWidget>(c.target), c.key, c.modifiers);
    EXPECT_EQ(names(), c.names);
    EXPECT_EQ(control("Edit1")->text(), c.entry);
  }
  selectName("Debtors");
  // Ctrl+Delete drops the selected Debtors. Ctrl+S then saves three records: the untouched Fixed
  // assets keeps its bytes, while Turnover and Costs, taken out and added back by keys, carry the
  // login user.
  sendKey(control("Edit1"), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(control("Edit1")->text(), "");
  sendKey(grid(), Qt::Key_S, Qt::ControlModifier);
  harness_.processEvents();
  EXPECT_FALSE(form()->isVisible());
  std::vector<GlCategoryRecord> stored = storedCategories();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].encode(), balance("Fixed assets").encode());
  // Taken out and put back by keys: the same categories, stamped anew.
  EXPECT_EQ(stored[1].name, "Turnover");
  EXPECT_EQ(stored[1].kind, kProfitAndLossKind);
  EXPECT_EQ(stored[1].user, "CHIEFACCOU");
  EXPECT_EQ(stored[2].name, "Costs");
  EXPECT_EQ(stored[2].kind, kProfitAndLossKind);
}

// --- from the main menu ------------------------------------------------------------------

TEST(LedgerCategoryFromTheMenu, TheMenuHandsOverTheSetOfTheChosenAdministration) {
  // The program starts from shipped files with user identification and password checking on, one
  // user holding all three rights, and one administration whose directory holds the chart.
  ProgramHarness harness;
  harness.installShippedFiles();
  SystemParametersRecord sys;
  sys.languageName = "English";
  sys.directory = harness.path("data/");
  sys.userIdentification = true;
  sys.passwordProtection = true;
  testing::writeFile(harness.path("sysparm010000.vlt"), fileOf(std::vector{sys}));
  UserRecord clerk;
  clerk.userId = "CLERK1";
  clerk.enduser = clerk.enduserManager = clerk.systemAdministrator = 'Y';
  clerk.stamp = "01-02-2008 10:11:12";
  // The stored digest is made from the password and the user's stamp; the login below types the
  // same password.
  clerk.digest = PasswordDigest("secret1", clerk.stamp);
  testing::writeFile(harness.path("user.vlt"), fileOf(std::vector{clerk}));
  std::filesystem::create_directories(harness.path("data/DEMO"));
  testing::writeFile(harness.path("data/admin.vlt"),
                     fileOf(std::vector{AdministrationRecord{"DEMO", "Demo", "", "", ""}}));
  testing::writeFile(harness.path("data/DEMO/ledgerct.vlt"), fileOf(kChart));
  harness.start();
  ASSERT_TRUE(harness.program().started());

  auto* start = static_cast<StartScreenForm*>(harness.program().mainForm());
  harness.control<QLineEdit>("TStartscherm", "Edit2")->setText("CLERK1");
  harness.control<QLineEdit>("TStartscherm", "Edit3")->setText("secret1");
  harness.control<QComboBox>("TStartscherm", "ComboBox1")->setEditText("Demo");
  ASSERT_TRUE(harness.run("TStartscherm", "Button1Click"));
  // The menu entry is found by its caption in the session's language, then opened by
  // double-clicking, as a user would.
  ASSERT_TRUE(start->selectMenuEntry(fromRecordText(session().text(kTextGlCategories))));
  ASSERT_TRUE(harness.run("TStartscherm", "TreeView1DblClick"));

  auto* form = static_cast<LedgerCategoryForm*>(harness.form("TLedgercategory"));
  ASSERT_TRUE(form->isVisible());
  // Even a set handed over by the menu is closed once the activation has read it.
  EXPECT_FALSE(recordStore().isSetOpen()) << "the activation must close the handed-over set";
  EXPECT_EQ(form->rows().size(), kChart.size());
  // The kind caption here comes from the shipped English language, not from the test texts.
  EXPECT_EQ(harness.control<QRadioButton>("TLedgercategory", "RadioButton1")->text(),
            "Balance account");
  auto* grid = harness.control<QTableWidget>("TLedgercategory", "StringGrid1");
  grid->setCurrentCell(1, LedgerCategoryForm::kNameColumn);
  // Moving Debtors up and saving must write to the chosen administration's file and bring back the
  // start screen.
  ASSERT_TRUE(harness.run("TLedgercategory", "Image1Click"));
  ASSERT_TRUE(harness.run("TLedgercategory", "SaveExecute"));
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(start->isVisible());
  EXPECT_EQ(testing::readFile(harness.path("data/DEMO/ledgerct.vlt")),
            fileOf<GlCategoryRecord>({balance("Debtors"), balance("Fixed assets"),
                                      profitLoss("Turnover"), profitLoss("Costs")}));
}

}  // namespace
}  // namespace tallymoor
