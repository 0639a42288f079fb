/*
 * Tests of the users form, driven through a ProgramHarness that starts the program in a start
 * directory holding a user file. Each test writes user.vlt, starts the program, opens the TUsers
 * form and runs its actions by name: Select, Add, Delete, Save, Cancel and the field-exit checks.
 * It then compares the grid, the entry fields, the status line and the bytes of user.vlt against
 * expected values. The fixture's helpers keep that order: start() must come before any form or
 * control lookup, and selectRow() or enterUser() only after the form is shown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <map>
#include <string>
#include <vector>

#include "platform/record_text.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/password_digest.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "records/byte_codec.h"
#include "records/language_record.h"
#include "records/user_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/forms/users_form.h"
#include "startup/language_loader.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "startup/user_file.h"
#include "support/keys.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/test_language.h"

namespace tallymoor {
namespace {

using testing::sendKey;

using testing::fileOf;

using testing::languageOf;
using testing::ProgramHarness;

// A language whose texts tell every message apart. The no word holds a character beyond
// ASCII, stored as its single Windows-1252 byte.
const std::map<int, std::string> kTestTexts = {
    {0, "Testing"},
    {kTextYes, "Yes!"},
    {kTextNo, "N\xf6"},
    {kTextUserId, "Login"},
    {kTextUserName, "Full name"},
    {kTextMemo, "Notes"},
    {kTextCreatedBy, "Made by"},
    {kTextPasswordSetOn, "Set at"},
    {kTextUserIdTooShort, "ID SHORT"},
    {kTextPasswordTooShort, "PW SHORT"},
    {kTextPasswordsDiffer, "PW DIFFER"},
    {kTextPasswordMissing, "PW MISSING"},
    {kTextSystemUndeletable, "KEEP SYSTEM"},
    {kTextEntryInUse, "ENTRY IN USE"},
    {kTextEntryExists, "EXISTS"},
    {kTextMustBeFilledIn, " IS MISSING"},
};

// Every field is derived from id, so two calls with the same id give equal text fields and stamp.
// rights supplies three Y/N characters read in the order enduser, manager, administrator, so it
// must be at least three long. The digest is made from "pw-" plus the id and the stamp only, so
// rights never change it.
UserRecord storedUser(const std::string& id, const std::string& rights = "YNN") {
  UserRecord user;
  user.userId = id;
  user.userName = "Name of " + id;
  user.enduser = rights[0];
  user.enduserManager = rights[1];
  user.systemAdministrator = rights[2];
  user.memo = "memo of " + id;
  user.creator = "SYSTEM";
  user.stamp = "03-04-2023 09:08:07";
  user.digest = PasswordDigest("pw-" + id, user.stamp);
  return user;
}

// Kept in id order. The rights YNN, YYN and YYY give the Yes/No columns checked across rows later,
// and fileOf(kThreeUsers) is the byte image tests compare against to show nothing was written.
const std::vector<UserRecord> kThreeUsers = {storedUser("ADAMS1"), storedUser("CARTER", "YYN"),
                                             storedUser("SYSTEM", "YYY")};

// The program started in a start directory holding the given users, with the test
// language applied and ADMIN1 logged in.
class UsersFormTest : public ::testing::Test {
 protected:
  // The file is written before the harness starts so the program reads it at startup. lastLogin is
  // set afterwards, so users added later carry ADMIN1 as creator. The ASSERT only returns from
  // this helper; the calling test goes on.
  void start(const std::vector<UserRecord>& users) {
    testing::writeFile(harness_.path("user.vlt"), fileOf(users));
    harness_.start();
    ASSERT_TRUE(harness_.program().started());
    session().systemParameters.lastLogin = "ADMIN1";
    useLanguage(languageOf(kTestTexts));
  }

  // Changing the session language alone leaves captions as they were; runCaptionRoutine re-applies
  // the texts to all forms, and that is what refreshes the grid headings and Yes/No cells in the
  // language tests.
  void useLanguage(const LanguageRecord& language) {
    session().language = language;
    runCaptionRoutine(harness_.program().forms());
  }

  // The cast relies on the harness form registered as TUsers being a UsersForm.
  UsersForm* form() { return static_cast<UsersForm*>(harness_.form("TUsers")); }

  // As the main menu does it: open the set, then show the form in place of the menu.
  void openFromMenu() {
    // The menu opens the record set and hands it over before showing the form, which is a
    // different path from form()->show().
    ASSERT_TRUE(harness_.showFromMenu("TUsers"));
    ASSERT_TRUE(form()->isVisible());
  }

  // Defaults to QLineEdit, so the Edit fields need no type argument.
  template <typename Control = QLineEdit>
  Control* control(const char* name) {
    return harness_.control<Control>("TUsers", name);
  }
  QTableWidget* grid() { return control<QTableWidget>("StringGrid1"); }

  bool run(const char* action) { return harness_.run("TUsers", action); }

  // A row without an item reads as an empty string, so a short column still lines up with the row
  // count.
  QStringList column(int index) {
    QStringList cells;
    for (int row = 0; row < grid()->rowCount(); ++row) {
      QTableWidgetItem* item = grid()->item(row, index);
      cells << (item ? item->text() : QString());
    }
    return cells;
  }
  QStringList ids() { return column(UsersForm::kIdColumn); }

  // SelectExecute acts on the current cell's row and moves that user out of the grid into the
  // fields; the grid loses the row, for example 25 rows become 24.
  void selectRow(const QString& id) {
    int row = static_cast<int>(ids().indexOf(id));
    ASSERT_GE(row, 0) << id.toStdString();
    grid()->setCurrentCell(row, 0);
    ASSERT_TRUE(run("SelectExecute"));
  }

  // All four fields are set even when empty, so leftovers from an earlier case never reach the
  // next check.
  void enterUser(const QString& id, const QString& password, const QString& reentered,
                 const QString& name = {}) {
    control("Edit1")->setText(id);
    control("Edit2")->setText(name);
    control("Edit5")->setText(password);
    control("Edit6")->setText(reentered);
  }

  std::string userFile() { return testing::readFile(harness_.path("user.vlt")); }
  // The file is cut into whole records of UserRecord::kSize bytes; a trailing part shorter than
  // one record is dropped. For example, four users give 4 * kSize bytes and four records.
  std::vector<UserRecord> storedUsers() {
    const std::string contents = userFile();
    std::vector<UserRecord> users;
    for (std::size_t at = 0; at + UserRecord::kSize <= contents.size(); at += UserRecord::kSize)
      users.push_back(UserRecord::decode(
          Bytes(contents.begin() + static_cast<long>(at),
                contents.begin() + static_cast<long>(at) + static_cast<long>(UserRecord::kSize))));
    return users;
  }

  // Looks the offset up in kTestTexts (.at throws for an offset not in the map) and converts it
  // from record text the way the form does, so expected messages match what the form displays.
  QString text(int offset) { return fromRecordText(kTestTexts.at(offset)); }
  // With CARTER of kThreeUsers taken out: Select of another row and Save are refused, and
  // the file stays as it was.
  void expectSelectAndSaveRefusedWhileCarterIsOut() {
    // With CARTER taken out, row 0 is ADAMS1, so this Select targets a user other than the one in
    // the fields.
    grid()->setCurrentCell(0, 0);
    ASSERT_TRUE(run("SelectExecute"));
    expectError(text(kTextEntryInUse));
    EXPECT_EQ(ids(), (QStringList{"ADAMS1", "SYSTEM"}));
    ASSERT_TRUE(run("SaveExecute"));
    expectError(text(kTextEntryInUse));
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(userFile(), fileOf(kThreeUsers));
  }
  // Both the text and the kind are checked; the same text shown as Plain would not pass.
  void expectError(const QString& message) {
    EXPECT_EQ(form()->statusText(), message);
    EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  }

  // Sends real keystrokes, so the field's length limit and case conversion apply, unlike setText.
  static void type(QWidget* target, const QString& typed) { testing::typeText(target, typed); }

  ProgramHarness harness_;
};

// --- first start and load ----------------------------------------------------------------

TEST_F(UsersFormTest, FirstStartWritesExactlyTheSystemUser) {
  // The two readings bracket the start, allowing for a clock tick while the program writes
  // SYSTEM's stamp.
  const std::string before = currentTimestamp();
  harness_.start();
  const std::string after = currentTimestamp();
  ASSERT_TRUE(harness_.program().started());

  const std::string contents = userFile();
  // A file of exactly one record means the first start wrote the system user and nothing else.
  ASSERT_EQ(contents.size(), UserRecord::kSize);
  UserRecord system = UserRecord::decode(Bytes(contents.begin(), contents.end()));
  EXPECT_EQ(system.userId, "SYSTEM");
  EXPECT_EQ(system.userName, "SYSTEM");
  EXPECT_EQ(std::string({system.enduser, system.enduserManager, system.systemAdministrator}),
            "YYY");
  EXPECT_EQ(system.creator, "SYSTEM");
  EXPECT_TRUE(system.stamp == before || system.stamp == after) << system.stamp;
  EXPECT_EQ(system.digest, PasswordDigest("plover", system.stamp));
  // The set opened to write the first user is closed again after start.
  EXPECT_FALSE(recordStore().isSetOpen());

  // The form offers the user it wrote.
  useLanguage(languageOf(kTestTexts));
  openFromMenu();
  EXPECT_EQ(ids(), QStringList{"SYSTEM"});
  // The hidden secret column holds the digest as a decimal number.
  EXPECT_EQ(column(UsersForm::kSecretColumn), QStringList{QString::number(system.digest)});
}

// The form must load the users both when the menu hands it an open set and when it opens its own,
// and in both cases close the set after reading.
TEST_F(UsersFormTest, OpeningTheFormShowsEveryUserAndClosesTheSet) {
  start(kThreeUsers);
  struct Case {
    const char* name;
    bool handedOver;  // the menu opened the set, or the form opens its own
  };
  // Cancel ends each pass, so the second pass opens a form that was closed.
  for (const Case& c : {Case{"set handed over by the menu", true}, Case{"own set", false}}) {
    SCOPED_TRACE(c.name);
    if (c.handedOver) {
      openFromMenu();
    } else {
      form()->show();
      harness_.processEvents();
    }
    EXPECT_FALSE(recordStore().isSetOpen()) << "the activation must close the set it read";
    EXPECT_EQ(ids(), (QStringList{"ADAMS1", "CARTER", "SYSTEM"}));
    EXPECT_EQ(column(UsersForm::kNameColumn),
              (QStringList{"Name of ADAMS1", "Name of CARTER", "Name of SYSTEM"}));
    // Columns 2 to 4 show the three rights of each row. Column 3, for example, is the manager
    // right: N for ADAMS1, Y for CARTER, Y for SYSTEM, shown as the language's no and yes words.
    EXPECT_EQ(column(2), (QStringList{"Yes!", "Yes!", "Yes!"}));
    EXPECT_EQ(column(3), (QStringList{"Nö", "Yes!", "Yes!"}));
    EXPECT_EQ(column(4), (QStringList{"Nö", "Nö", "Yes!"}));
    EXPECT_EQ(column(UsersForm::kMemoColumn).at(1), "memo of CARTER");
    EXPECT_EQ(column(UsersForm::kCreatorColumn).at(1), "SYSTEM");
    EXPECT_EQ(column(UsersForm::kStampColumn).at(1), "03-04-2023 09:08:07");
    // storedUser("CARTER") with default rights still matches the YYN record, because rights do not
    // feed the digest.
    EXPECT_EQ(column(UsersForm::kSecretColumn).at(1), QString::number(storedUser("CARTER").digest));
    EXPECT_TRUE(grid()->isColumnHidden(UsersForm::kSecretColumn));
    EXPECT_EQ(form()->statusText(), "");
    ASSERT_TRUE(run("CancelExecute"));
    EXPECT_FALSE(form()->isVisible());
  }
  // Neither Cancel touched the file.
  EXPECT_EQ(userFile(), fileOf(kThreeUsers));
}

// SYSTEM is taken out and a password typed, then the form is cancelled; reopening must reload all
// three users from the file and clear and unlock everything SYSTEM's selection locked.
TEST_F(UsersFormTest, ReopeningAfterCancelStartsAgainFromTheFile) {
  start(kThreeUsers);
  openFromMenu();
  selectRow("SYSTEM");
  control("Edit5")->setText("secret1");
  ASSERT_TRUE(run("CancelExecute"));

  openFromMenu();
  EXPECT_EQ(ids(), (QStringList{"ADAMS1", "CARTER", "SYSTEM"}));
  for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
    EXPECT_EQ(control(name)->text(), "") << name;
  EXPECT_EQ(control<QPlainTextEdit>("Memo2")->toPlainText(), "");
  // SYSTEM was in the fields when the form closed: the fields are open again.
  EXPECT_FALSE(control("Edit1")->isReadOnly());
  EXPECT_FALSE(control("Edit2")->isReadOnly());
  EXPECT_TRUE(control<QCheckBox>("CheckBox3")->isEnabled());
}

// The ids come from zero-padded numbers, e.g. i = 7 gives "USER07", so text order is number order
// and USER25 sorts last.
TEST_F(UsersFormTest, MoreThanNineteenUsersAreAllInTheGrid) {
  std::vector<UserRecord> many;
  for (int i = 1; i <= 25; ++i)
    many.push_back(storedUser(QString("USER%1").arg(i, 2, 10, QChar('0')).toStdString()));
  start(many);
  openFromMenu();
  ASSERT_EQ(grid()->rowCount(), 25);
  EXPECT_EQ(ids().last(), "USER25");
  selectRow("USER25");
  EXPECT_EQ(control("Edit1")->text(), "USER25");
  EXPECT_EQ(grid()->rowCount(), 24);
  control("Edit5")->setText("secret1");
  control("Edit6")->setText("secret1");
  // Adding USER25 back with a password lets Save write all 25 again, with USER25 still last.
  ASSERT_TRUE(run("AddExecute"));
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_EQ(storedUsers().size(), 25u);
  EXPECT_EQ(storedUsers().back().userId, "USER25");
}

// --- add ---------------------------------------------------------------------------------

TEST_F(UsersFormTest, AnAddedUserGoesInIdOrderAndIsSavedWithItsPassword) {
  // BAKKER goes between ADAMS1 and CARTER. Add only changes the grid, and the stamp stays empty
  // until Save.
  start(kThreeUsers);
  openFromMenu();
  enterUser("BAKKER", "Geheim12", "Geheim12", "Bert Bakker");
  control<QCheckBox>("CheckBox2")->setChecked(true);
  control<QPlainTextEdit>("Memo2")->setPlainText("first line\nsecond line");
  ASSERT_TRUE(run("AddExecute"));

  EXPECT_EQ(ids(), (QStringList{"ADAMS1", "BAKKER", "CARTER", "SYSTEM"}));
  // The creator is the lastLogin set by start().
  EXPECT_EQ(column(UsersForm::kCreatorColumn).at(1), "ADMIN1");
  EXPECT_EQ(column(UsersForm::kStampColumn).at(1), "");
  for (const char* name : {"Edit1", "Edit2", "Edit5", "Edit6"})
    EXPECT_EQ(control(name)->text(), "") << name;
  EXPECT_FALSE(control<QCheckBox>("CheckBox2")->isChecked());
  EXPECT_EQ(userFile(), fileOf(kThreeUsers)) << "nothing is written before Save";

  const std::string before = currentTimestamp();
  ASSERT_TRUE(run("SaveExecute"));
  const std::string after = currentTimestamp();
  EXPECT_FALSE(form()->isVisible());
  EXPECT_FALSE(recordStore().isSetOpen());

  std::vector<UserRecord> stored = storedUsers();
  ASSERT_EQ(stored.size(), 4u);
  // The untouched users must come back byte for byte, so Save rewrites them exactly as read.
  EXPECT_EQ(stored[0].encode(), kThreeUsers[0].encode());
  EXPECT_EQ(stored[2].encode(), kThreeUsers[1].encode());
  EXPECT_EQ(stored[3].encode(), kThreeUsers[2].encode());
  const UserRecord& bakker = stored[1];
  EXPECT_EQ(bakker.userId, "BAKKER");
  EXPECT_EQ(bakker.userName, "Bert Bakker");
  // Only CheckBox2 was ticked, giving N, Y, N.
  EXPECT_EQ(std::string({bakker.enduser, bakker.enduserManager, bakker.systemAdministrator}),
            "NYN");
  // The memo's line break is stored as CR LF.
  EXPECT_EQ(bakker.memo, "first line\r\nsecond line");
  EXPECT_EQ(bakker.creator, "ADMIN1");
  EXPECT_TRUE(bakker.stamp == before || bakker.stamp == after) << bakker.stamp;

  // The login finds the user and accepts the password.
  UserRecord found;
  // The login lookup reads the saved file through the record store and checks the password against
  // the digest.
  ASSERT_TRUE(findUser(recordStore(), "BAKKER", found).found);
  EXPECT_EQ(found.digest, PasswordDigest("Geheim12", found.stamp));
  EXPECT_NE(found.digest, PasswordDigest("Geheim13", found.stamp));
}

// The clock is installed after the fields are filled and moved one second between Add and Save.
TEST_F(UsersFormTest, TheStampIsTheSaveTimeNotTheAddTime) {
  start(kThreeUsers);
  openFromMenu();
  enterUser("BAKKER", "Geheim12", "Geheim12");
  FixedClock clock("01-02-2025 10:00:00");
  ProgramClockOverride installed(clock);
  ASSERT_TRUE(run("AddExecute"));
  clock.set("01-02-2025 10:00:01");
  ASSERT_TRUE(run("SaveExecute"));
  UserRecord bakker = storedUsers().at(1);
  // The stored stamp is the Save time, and the digest is built with that stamp, so it can only be
  // computed at Save.
  EXPECT_EQ(bakker.stamp, "01-02-2025 10:00:01");
  EXPECT_EQ(bakker.digest, PasswordDigest("Geheim12", bakker.stamp));
}

// Each case leaves the list as it was and keeps the typed fields so the user can correct them.
TEST_F(UsersFormTest, AddRefusesAnEntryThatCannotGoIntoTheList) {
  struct Case {
    const char* name;
    QString id, password, reentered;
    QString expected;  // built from the language texts below
  };
  start(kThreeUsers);
  // "id missing" expects the id column's label followed by the must-be-filled-in text, here "Login
  // IS MISSING". With only the re-entered password empty, the message is that the passwords
  // differ; the missing-password message needs both empty. CARTER without passwords gets EXISTS,
  // so the duplicate check comes before the password check.
  const std::vector<Case> cases = {
      {"duplicate id", "ADAMS1", "secret1", "secret1", text(kTextEntryExists)},
      {"id missing", "", "secret1", "secret1", "Login" + text(kTextMustBeFilledIn)},
      {"passwords differ", "BAKKER", "secret1", "secret2", text(kTextPasswordsDiffer)},
      {"re-entered password missing", "BAKKER", "secret1", "", text(kTextPasswordsDiffer)},
      {"both passwords missing", "BAKKER", "", "", text(kTextPasswordMissing)},
      {"duplicate without passwords", "CARTER", "", "", text(kTextEntryExists)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openFromMenu();
    enterUser(c.id, c.password, c.reentered);
    ASSERT_TRUE(run("AddExecute"));
    expectError(c.expected);
    EXPECT_EQ(ids(), (QStringList{"ADAMS1", "CARTER", "SYSTEM"}));
    EXPECT_EQ(control("Edit1")->text(), c.id);
    EXPECT_EQ(control("Edit5")->text(), c.password);
    EXPECT_EQ(control("Edit6")->text(), c.reentered);
    // An empty name takes the id.
    EXPECT_EQ(control("Edit2")->text(), c.id);
    // Cancelling before the next case makes openFromMenu reload a fresh form.
    ASSERT_TRUE(run("CancelExecute"));
  }
  EXPECT_EQ(userFile(), fileOf(kThreeUsers));
}

// --- field checks ------------------------------------------------------------------------

TEST_F(UsersFormTest, FieldChecksClearTheFieldsAndLeaveNothingSaved) {
  // check names the exit action run, and message is a key into kTestTexts read through text(). A
  // failed id check empties only the id; a failed password check empties both password fields, so
  // Edit6 is compared with passwordAfter too.
  struct Case {
    const char* name;
    QString id, password, reentered;
    const char* check;
    int message;
    QString idAfter, passwordAfter;
  };
  const std::vector<Case> cases = {
      {"id shorter than 6", "BAKKE", "secret1", "secret1", "Edit1Exit", 9059, "", "secret1"},
      {"short password", "BAKKER", "short", "short", "Edit5Exit", 9120, "BAKKER", ""},
      {"differing passwords", "BAKKER", "secret1", "secret2", "Edit6Exit", 9181, "BAKKER", ""},
  };
  start(kThreeUsers);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openFromMenu();
    enterUser(c.id, c.password, c.reentered);
    ASSERT_TRUE(run(c.check));
    expectError(text(c.message));
    EXPECT_EQ(control("Edit1")->text(), c.idAfter);
    EXPECT_EQ(control("Edit5")->text(), c.passwordAfter);
    EXPECT_EQ(control("Edit6")->text(), c.passwordAfter);
    // Pressing on regardless: the entry does not get into the list, Save writes no user.
    ASSERT_TRUE(run("AddExecute"));
    EXPECT_EQ(ids(), (QStringList{"ADAMS1", "CARTER", "SYSTEM"}));
    ASSERT_TRUE(run("SaveExecute"));
    EXPECT_EQ(userFile(), fileOf(kThreeUsers));
    // Save may have closed the form; Cancel is run only when it is still shown, and the file is
    // unchanged either way.
    if (form()->isVisible()) {
      ASSERT_TRUE(run("CancelExecute"));
    }
  }
}

// The status is set to an error first, so a passing check must reset it. The id and password
// checks leave a Plain kind, and equal passwords also empty the text.
TEST_F(UsersFormTest, FieldChecksPassWhenTheEntryIsRight) {
  start(kThreeUsers);
  openFromMenu();
  form()->setStatus("earlier problem", StatusKind::Error);
  enterUser("BAKKER", "secret1", "secret1");
  for (const char* check : {"Edit1Exit", "Edit5Exit"}) {
    ASSERT_TRUE(run(check));
    EXPECT_EQ(form()->statusKind(), StatusKind::Plain) << check;
  }
  ASSERT_TRUE(run("Edit6Exit"));
  EXPECT_EQ(form()->statusText(), "") << "equal passwords clear the status line";
  EXPECT_EQ(control("Edit1")->text(), "BAKKER");
  EXPECT_EQ(control("Edit5")->text(), "secret1");
  EXPECT_EQ(control("Edit6")->text(), "secret1");
}

// Only focus leaving by Tab or mouse runs a field's check; leaving because another window
// activates or a popup opens does not. Every field here fails its check: the id and password are
// too short and the re-entered password differs, so a run check shows an error and empties the
// field.
TEST_F(UsersFormTest, LeavingAFieldRunsItsCheck) {
  struct Case {
    const char* name;
    const char* field;
    Qt::FocusReason reason;
    bool checked;
  };
  const std::vector<Case> cases = {
      {"tab out of the id", "Edit1", Qt::TabFocusReason, true},
      {"click away from the password", "Edit5", Qt::MouseFocusReason, true},
      {"tab out of the re-entered password", "Edit6", Qt::TabFocusReason, true},
      {"another window becomes active", "Edit1", Qt::ActiveWindowFocusReason, false},
      {"a menu opens", "Edit5", Qt::PopupFocusReason, false},
  };
  start(kThreeUsers);
  openFromMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The status is reset and all fields refilled before each case, so an error or emptied field
    // from the last case cannot decide this one.
    form()->resetStatus();
    form()->setStatus("", StatusKind::Plain);
    enterUser("ABC", "abc", "abcd");
    QFocusEvent leave(QEvent::FocusOut, c.reason);
    QApplication::sendEvent(control(c.field), &leave);
    EXPECT_EQ(form()->statusKind() == StatusKind::Error, c.checked);
    EXPECT_EQ(control(c.field)->text().isEmpty(), c.checked);
  }
}

// --- select, delete, save ----------------------------------------------------------------

TEST_F(UsersFormTest, SystemCannotBeDeletedButKeepsItsPasswordAndMemoChangeable) {
  // Selecting SYSTEM locks the id, name and rights, and shows its creator in Edit3 and its stamp
  // in Edit4.
  start(kThreeUsers);
  openFromMenu();
  selectRow("SYSTEM");
  EXPECT_EQ(ids(), (QStringList{"ADAMS1", "CARTER"}));
  EXPECT_EQ(control("Edit1")->text(), "SYSTEM");
  EXPECT_EQ(control("Edit3")->text(), "SYSTEM");
  EXPECT_EQ(control("Edit4")->text(), "03-04-2023 09:08:07");
  EXPECT_EQ(control<QPlainTextEdit>("Memo2")->toPlainText(), "memo of SYSTEM");
  EXPECT_TRUE(control("Edit1")->isReadOnly());
  EXPECT_TRUE(control("Edit2")->isReadOnly());
  for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"}) {
    EXPECT_TRUE(control<QCheckBox>(box)->isChecked()) << box;
    EXPECT_FALSE(control<QCheckBox>(box)->isEnabled()) << box;
  }

  // Delete is refused and the fields keep SYSTEM, so it can still be added back.
  ASSERT_TRUE(run("DeleteExecute"));
  expectError(text(kTextSystemUndeletable));
  EXPECT_EQ(control("Edit1")->text(), "SYSTEM");
  EXPECT_EQ(control("Edit2")->text(), "Name of SYSTEM");
  EXPECT_TRUE(control<QCheckBox>("CheckBox3")->isChecked());

  control<QPlainTextEdit>("Memo2")->setPlainText("kept in the safe");
  control("Edit5")->setText("newpass1");
  control("Edit6")->setText("newpass1");
  // Adding back returns SYSTEM to the grid and unlocks the controls its selection locked.
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_EQ(ids(), (QStringList{"ADAMS1", "CARTER", "SYSTEM"}));
  EXPECT_FALSE(control("Edit1")->isReadOnly());
  EXPECT_FALSE(control("Edit2")->isReadOnly());
  EXPECT_TRUE(control<QCheckBox>("CheckBox1")->isEnabled());

  ASSERT_TRUE(run("SaveExecute"));
  // Index 2 because SYSTEM sorts last. The rights stay YYY; the stamp and digest are new, built
  // from the new password.
  UserRecord system = storedUsers().at(2);
  EXPECT_EQ(system.userId, "SYSTEM");
  EXPECT_EQ(std::string({system.enduser, system.enduserManager, system.systemAdministrator}),
            "YYY");
  EXPECT_EQ(system.memo, "kept in the safe");
  EXPECT_NE(system.stamp, "03-04-2023 09:08:07");
  EXPECT_EQ(system.digest, PasswordDigest("newpass1", system.stamp));
}

// While CARTER sits in the fields, the user is held outside the list.
TEST_F(UsersFormTest, ASelectedUserIsInUseUntilAddedBackOrDeleted) {
  start(kThreeUsers);
  openFromMenu();
  selectRow("CARTER");
  EXPECT_EQ(control("Edit2")->text(), "Name of CARTER");
  EXPECT_TRUE(control<QCheckBox>("CheckBox2")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("CheckBox3")->isChecked());

  // Neither another Select nor Save while the entry stands in the fields.
  expectSelectAndSaveRefusedWhileCarterIsOut();
  EXPECT_EQ(control("Edit1")->text(), "CARTER");

  // Delete drops the fields without an error, and Save then writes only ADAMS1 and SYSTEM.
  ASSERT_TRUE(run("DeleteExecute"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Plain);
  for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"})
    EXPECT_EQ(control(name)->text(), "") << name;
  EXPECT_FALSE(control<QCheckBox>("CheckBox2")->isChecked());
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_FALSE(form()->isVisible());
  EXPECT_EQ(userFile(), fileOf({kThreeUsers[0], kThreeUsers[2]}));
}

// Emptying the id field does not put CARTER back; the selection still holds until Delete or Add.
TEST_F(UsersFormTest, AUserOutOfTheListStaysOutOfReachOfSaveWhenItsIdIsCleared) {
  start(kThreeUsers);
  openFromMenu();
  selectRow("CARTER");
  // An id cut too short is emptied when the field is left; the user is still out.
  control("Edit1")->setText("CART");
  ASSERT_TRUE(run("Edit1Exit"));
  ASSERT_EQ(control("Edit1")->text(), "");

  expectSelectAndSaveRefusedWhileCarterIsOut();

  // Delete drops the user for good; then Save writes the list without it.
  ASSERT_TRUE(run("DeleteExecute"));
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_FALSE(form()->isVisible());
  EXPECT_EQ(userFile(), fileOf({kThreeUsers[0], kThreeUsers[2]}));
}

// Making the file read-only for an unprivileged user makes opening it for writing fail.
TEST_F(UsersFormTest, ASaveThatCannotOpenTheFileShowsWhyAndWritesNothing) {
  start(kThreeUsers);
  openFromMenu();
  enterUser("BAKKER", "secret1", "secret1");
  ASSERT_TRUE(run("AddExecute"));
  ::chmod(harness_.path("user.vlt").c_str(), 0444);
  {
    testing::AsUnprivilegedUser unprivileged;
    ASSERT_TRUE(run("SaveExecute"));
  }
  // The message is the fixed "IO errorcode: USE5  " prefix followed by the system's text for
  // access denied.
  expectError(QString("IO errorcode: USE5  ") +
              QString::fromStdString(systemErrorText(kAccessDenied)));
  EXPECT_TRUE(form()->isVisible());
  EXPECT_FALSE(recordStore().isSetOpen());
  EXPECT_EQ(userFile(), fileOf(kThreeUsers));
  // The form stays open and keeps the unsaved list, so Save can be tried again.
  EXPECT_TRUE(ids().contains("BAKKER")) << "the list stays for another try";
}

// The same access failure on load leaves the grid empty and the set closed.
TEST_F(UsersFormTest, ALoadThatCannotOpenTheFileShowsWhy) {
  start(kThreeUsers);
  ::chmod(harness_.path("user.vlt").c_str(), 0444);
  {
    testing::AsUnprivilegedUser unprivileged;
    form()->show();
    harness_.processEvents();
  }
  expectError(QString("IO errorcode: USE5  ") +
              QString::fromStdString(systemErrorText(kAccessDenied)));
  EXPECT_EQ(grid()->rowCount(), 0);
  EXPECT_FALSE(recordStore().isSetOpen());

  // Back to a readable file, a user added to the empty grid: Save must not replace the
  // three users (SYSTEM among them) that it never read.
  ::chmod(harness_.path("user.vlt").c_str(), 0644);
  enterUser("BAKKER", "secret1", "secret1");
  ASSERT_TRUE(run("AddExecute"));
  ASSERT_TRUE(run("SaveExecute"));
  expectError(QString("IO errorcode: USE5  ") +
              QString::fromStdString(systemErrorText(kAccessDenied)));
  EXPECT_EQ(userFile(), fileOf(kThreeUsers));
  EXPECT_TRUE(form()->isVisible());
  EXPECT_FALSE(recordStore().isSetOpen());
}

// --- language ----------------------------------------------------------------------------

TEST_F(UsersFormTest, TheGridSpeaksTheCurrentLanguageAndSavesTheRightsWhateverTheWords) {
  // The headings of the shown columns come from the language, except the three rights columns,
  // which show "[1]" to "[3]".
  start(kThreeUsers);
  openFromMenu();
  QStringList headings;
  for (int i = 0; i < UsersForm::kSecretColumn; ++i)
    headings << grid()->horizontalHeaderItem(i)->text();
  EXPECT_EQ(headings,
            (QStringList{"Login", "Full name", "[1]", "[2]", "[3]", "Notes", "Made by", "Set at"}));

  // Another language from the language file, as the system settings load it.
  std::map<int, std::string> other = kTestTexts;
  other[0] = "Other";
  other[446] = "Oui";
  other[453] = "Non";
  other[1947] = "Identifiant";
  // The language file holds the two encoded languages one after the other; loadLanguage finds the
  // second by the name stored at offset 0.
  Bytes first = languageOf(kTestTexts).encode();
  Bytes second = languageOf(other).encode();
  testing::writeFile(harness_.path("vlt010005.lan"), std::string(first.begin(), first.end()) +
                                                         std::string(second.begin(), second.end()));
  LanguageRecord loaded;
  ASSERT_TRUE(loadLanguage(recordStore(), "Other", loaded));
  useLanguage(loaded);
  // After the switch, both the heading and the Yes/No cells show the words of the loaded language.
  EXPECT_EQ(grid()->horizontalHeaderItem(0)->text(), "Identifiant");
  EXPECT_EQ(column(3), (QStringList{"Non", "Oui", "Oui"}));

  // A language without the words: the rights still mean what they meant.
  useLanguage(LanguageRecord{});
  EXPECT_EQ(column(3), (QStringList{"", "", ""}));
  ASSERT_TRUE(run("SaveExecute"));
  EXPECT_EQ(userFile(), fileOf(kThreeUsers));
}

TEST_F(UsersFormTest, SelectAndAddCarryTheRightsThroughTheLanguageWords) {
  // ADAMS1 has only the manager right; after selecting it, ticking CheckBox3 and adding it back,
  // the grid and the file must show N, Y, Y.
  start({storedUser("ADAMS1", "NYN"), storedUser("SYSTEM", "YYY")});
  openFromMenu();
  selectRow("ADAMS1");
  EXPECT_FALSE(control<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("CheckBox2")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("CheckBox3")->isChecked());
  control<QCheckBox>("CheckBox3")->setChecked(true);
  control("Edit5")->setText("secret1");
  control("Edit6")->setText("secret1");
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_EQ(column(2).at(0), "Nö");
  EXPECT_EQ(column(3).at(0), "Yes!");
  EXPECT_EQ(column(4).at(0), "Yes!");
  ASSERT_TRUE(run("SaveExecute"));
  UserRecord adams = storedUsers().at(0);
  EXPECT_EQ(std::string({adams.enduser, adams.enduserManager, adams.systemAdministrator}), "NYY");
}

// --- closing, keys and entry fields ------------------------------------------------------

TEST_F(UsersFormTest, CancelAndEscCloseWithoutWriting) {
  // Both exits happen after an Add, so a change is pending, yet the file stays as it was and the
  // main form is shown again.
  struct Case {
    const char* name;
    bool escape;
  };
  start(kThreeUsers);
  for (const Case& c : {Case{"Cancel", false}, Case{"Esc", true}}) {
    SCOPED_TRACE(c.name);
    openFromMenu();
    enterUser("BAKKER", "secret1", "secret1");
    ASSERT_TRUE(run("AddExecute"));
    if (c.escape)
      sendKey(control("Edit1"), Qt::Key_Escape);
    else
      ASSERT_TRUE(run("CancelExecute"));
    harness_.processEvents();
    EXPECT_FALSE(form()->isVisible());
    EXPECT_TRUE(harness_.program().mainForm()->isVisible());
    EXPECT_EQ(userFile(), fileOf(kThreeUsers));
  }
}

// Return presses the button it is sent to. Image2 adds, giving 4 rows and 3 stored users. Button2
// saves, giving 4 stored users, and closes. Button3 cancels, leaving the file at 3 users; the
// hidden grid still has 4 rows.
TEST_F(UsersFormTest, EnterPressesTheFocusedButton) {
  struct Case {
    const char* name;
    const char* button;
    bool addFirst;  // the entry is in the list before the key
    bool closes;
    std::size_t storedAfter;
    int rowsAfter;
  };
  const std::vector<Case> cases = {
      {"add", "Image2", false, false, 3, 4},
      {"save", "Button2", true, true, 4, 4},
      {"cancel", "Button3", true, true, 3, 4},
  };
  start(kThreeUsers);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openFromMenu();
    enterUser("BAKKER", "secret1", "secret1");
    if (c.addFirst) {
      ASSERT_TRUE(run("AddExecute"));
    }
    sendKey(control<QPushButton>(c.button), Qt::Key_Return);
    harness_.processEvents();
    EXPECT_EQ(form()->isVisible(), !c.closes);
    EXPECT_EQ(grid()->rowCount(), c.rowsAfter);
    EXPECT_EQ(storedUsers().size(), c.storedAfter);
    if (form()->isVisible()) {
      ASSERT_TRUE(run("CancelExecute"));
    }
    // The file is rewritten after each case, so a case that saved does not change the next case's
    // start.
    testing::writeFile(harness_.path("user.vlt"), fileOf(kThreeUsers));
  }
}

// Text is typed key by key, so limits apply as they would for a user.
TEST_F(UsersFormTest, EntryFieldsHoldWhatTheRecordHolds) {
  start(kThreeUsers);
  openFromMenu();
  struct Case {
    const char* name;
    const char* field;
    QString typed;
    QString expected;
  };
  // The id is upper-cased and cut at 10, e.g. "bakker01xyz" has 11 characters and becomes
  // "BAKKER01XY". The name is cut at 30 and each password at 12.
  const std::vector<Case> cases = {
      {"id in upper case, 10 characters", "Edit1", "bakker01xyz", "BAKKER01XY"},
      {"name, 30 characters", "Edit2", QString(35, 'n'), QString(30, 'n')},
      {"password, 12 characters", "Edit5", "abcdefghijklmn", "abcdefghijkl"},
      {"re-entered password, 12 characters", "Edit6", "abcdefghijklmn", "abcdefghijkl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control(c.field)->clear();
    type(control(c.field), c.typed);
    EXPECT_EQ(control(c.field)->text(), c.expected);
  }
  EXPECT_EQ(control("Edit5")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(control("Edit6")->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(control("Edit3")->isReadOnly());
  EXPECT_TRUE(control("Edit4")->isReadOnly());

  // The memo holds 200 characters as stored, a line break counting two.
  auto* memo = control<QPlainTextEdit>("Memo2");
  // The memo limit counts a line break as two characters because it is stored as CR LF: 150
  // letters plus 25 breaks is 150 + 50 = 200, so the last 5 breaks are dropped.
  memo->setPlainText(QString(150, 'm') + QString(30, '\n'));
  EXPECT_EQ(memo->toPlainText(), QString(150, 'm') + QString(25, '\n'));
  control("Edit5")->setText("secret1");
  control("Edit6")->setText("secret1");
  ASSERT_TRUE(run("AddExecute"));
  ASSERT_TRUE(run("SaveExecute"));
  // Index 1 because BAKKER01XY sorts between ADAMS1 and CARTER. The stored memo is exactly 200
  // bytes, the same count the field enforced.
  UserRecord added = storedUsers().at(1);
  EXPECT_EQ(added.userId, "BAKKER01XY");
  EXPECT_EQ(added.userName, std::string(30, 'n'));
  EXPECT_EQ(added.memo.size(), 200u);
  EXPECT_EQ(added.digest, PasswordDigest("secret1", added.stamp));
}

}  // namespace
}  // namespace tallymoor
