/*
 * Drives the administration settings form through a harness that starts the whole program, writes
 * settings files into a per-administration directory, opens the form, edits its controls, runs its
 * named actions, and then checks both the widgets and the bytes written back. The fixture clears
 * the process-wide current settings before and after each test, so comparisons against
 * currentSettings() start from a known state. start() must run before anything touches the form:
 * it fills the session login, language and administration, applies the captions, and points the
 * record store at the test directory. The groups below cover load, period arithmetic, fiscal year
 * and profit account, save and cancel, open failures, and tabs, captions and help.
 */
#include "administrations/forms/admin_settings_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "administrations/admin_settings.h"
#include "administrations/fiscal_periods.h"
#include "platform/record_text.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "records/administration_record.h"
#include "records/byte_codec.h"
#include "records/gl_account_record.h"
#include "records/language_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/keys.h"
#include "support/program_harness.h"
#include "support/test_language.h"

namespace tallymoor {
namespace {

using testing::sendKey;

using testing::languageOf;
using testing::ProgramHarness;

// A language whose texts tell the captions apart.
const std::map<int, std::string> kTestTexts = {
    {0, "Testing"},
    {kTextEnduserManagerGroup, "Managers"},
    {kTextAdministrationSettingsTitle, "Settings"},
    {6251, "FIRM"},
    {6565, "THAW"},
    {5662, "COMPANY"},
    {5693, "BOOK YEAR"},
    {6875, "TAX YEAR"},
    {5106, "NEXT"},
    {5637, "PREVIOUS"},
    {kTextSave, "Keep"},
    {kTextCancel, "Drop"},
};

// Fifteen characters typed at login. The tests expect the stored user to hold only the first ten,
// which kStoredUser spells out for comparison.
constexpr const char* kLoginUser = "CHIEFACCOUNTANT";
constexpr const char* kStoredUser = "CHIEFACCOU";

// Turns a record into the raw bytes a settings file holds. It returns them as a std::string so
// they can go straight to writeFile or be compared with readFile output.
std::string contentsOf(const AdminSettingsRecord& record) {
  Bytes bytes = record.encode();
  return std::string(bytes.begin(), bytes.end());
}

// Settings of a company in its first book year, twelve periods, nothing closed yet.
AdminSettingsRecord stored() {
  AdminSettingsRecord s = defaultSettings();
  s.reservedText = "former name";
  s.creator = "FOUNDER";
  s.creationStamp = "01-01-2008 09:00:00";
  s.lastSavedStamp = "02-01-2008 10:00:00";
  s.lastSavedUser = "CLERK";
  s.companyName = "Acme Ltd";
  s.town = "Springfield";
  s.taxRegistration = "NL0012B01";
  s.periodCount = 12;
  // recomputePeriods reads periodCount, so it must follow the assignment above. The resulting
  // monthly starts, 01-01-2008 through 01-12-2008, are what the load test expects the form to
  // show.
  recomputePeriods(s);
  s.profitAccountNumber = "8000";
  s.profitAccountCaption = "Result";
  s.noSalesTaxAccounts = true;
  // Stored as text rather than a bool. The save test expects Save to write "false" in its place.
  s.splitJournals = "true";
  s.journalNames[3] = "Shop";
  s.journalTypeFlags[0] = "true";
  return s;
}

// The program started, a user logged in and the administration ACME chosen, with the test
// language applied.
class AdminSettingsFormTest : public ::testing::Test {
 protected:
  // Current settings live outside the form and outlast it. Clearing them on both sides of each
  // test keeps one test's load or save from leaking into the next test's currentSettings() checks.
  AdminSettingsFormTest() { resetCurrentSettings(); }
  ~AdminSettingsFormTest() override { resetCurrentSettings(); }

  // The caption routine runs after the language is set so that every caption comes from
  // kTestTexts. The administration directory is created before any opening so that the form's file
  // open finds a folder.
  void start() {
    harness_.start();
    ASSERT_TRUE(harness_.program().started());
    session().systemParameters.lastLogin = kLoginUser;
    session().language = languageOf(kTestTexts);
    session().administrationCode = "ACME";
    session().administrationName = "Acme Ltd";
    runCaptionRoutine(harness_.program().forms());
    std::filesystem::create_directories(directory());
    // The form reads and writes adminset.vlt under this directory. The open-failure test later
    // points it at a directory that does not exist.
    recordStore().administrationDirectory = directory();
  }
  // Writes the given settings before any opening, so the first load finds them rather than an
  // empty file.
  void start(const AdminSettingsRecord& settings) {
    start();
    testing::writeFile(settingsFile(), contentsOf(settings));
  }

  AdminSettingsForm* form() {
    // The harness looks forms up by their class-style name. The cast relies on that name belonging
    // to the settings form.
    return static_cast<AdminSettingsForm*>(harness_.form("Tadministrationsetting"));
  }

  // As the main menu does it: "GLA;ADS" opened and handed over, the form shown in place of
  // the menu.
  void openFromMenu() {
    // showFromMenu opens the settings set and hands it to the form. The check after it shows that
    // the form closes that set itself once it has loaded.
    ASSERT_TRUE(harness_.showFromMenu("Tadministrationsetting"));
    ASSERT_TRUE(form()->isVisible());
    EXPECT_FALSE(recordStore().isSetOpen()) << "the handed-over set is closed by the form";
  }
  // Shown without a set, as after a freeze.
  void show() {
    // Goes through the main form without the menu, so no set is opened or handed over and the form
    // must open the file on its own.
    harness_.program().mainForm()->showModalHidingCaller(form());
    harness_.processEvents();
    ASSERT_TRUE(form()->isVisible());
  }

  template <typename Control = QLineEdit>
  Control* control(const char* name) {
    return harness_.control<Control>("Tadministrationsetting", name);
  }
  QDateEdit* picker(const char* name) { return control<QDateEdit>(name); }
  QDateEdit* periodPicker(int period) {
    // Period p has the picker DateTimePicker(p+2), because DateTimePicker1 and DateTimePicker2 are
    // the start and end date. For example, period 1 is DateTimePicker3 and period 13 is
    // DateTimePicker15.
    return control<QDateEdit>(("DateTimePicker" + std::to_string(period + 2)).c_str());
  }
  // ComboBox1 holds the period count as two digits. ComboBox2 holds the profit account as
  // number{caption}.
  QComboBox* count() { return control<QComboBox>("ComboBox1"); }
  QComboBox* profit() { return control<QComboBox>("ComboBox2"); }
  // Action names used below are opslaanExecute for Save, AnnulerenExecute for Cancel and
  // ComboBox1Change for the count's change handler.
  bool run(const char* action) { return harness_.run("Tadministrationsetting", action); }

  // Dates compare as dd-MM-yyyy text, the same form the expectations are written in.
  static QString shown(const QDateEdit* picker) { return picker->date().toString("dd-MM-yyyy"); }
  // The period starts the form shows, in order.
  QStringList visiblePeriods() {
    // Hidden pickers mark slots beyond the period count, so collecting the visible ones gives both
    // the count and the starts. With twelve periods the result has twelve entries; kMaxPeriods
    // bounds the loop.
    QStringList dates;
    for (int p = 1; p <= kMaxPeriods; ++p)
      if (!periodPicker(p)->isHidden()) dates << shown(periodPicker(p));
    return dates;
  }
  void setDate(const char* name, int year, int month, int day) {
    // Setting the date fires the picker's own change handling, so dependent pickers recompute at
    // once without a separate action.
    picker(name)->setDate(QDate(year, month, day));
  }
  // Editing the text alone validates nothing. The change handler must run to check the count and
  // recompute the periods.
  void chooseCount(const QString& text) {
    count()->setEditText(text);
    ASSERT_TRUE(run("ComboBox1Change"));
  }

  // The base data directory plus the code ACME and a slash. The settings file and the ledger file
  // both live here.
  std::string directory() { return recordStore().baseDataDirectory + "ACME/"; }
  std::string settingsFile() { return directory() + "adminset.vlt"; }
  std::string settingsContents() { return testing::readFile(settingsFile()); }
  AdminSettingsRecord settingsInFile() {
    const std::string contents = settingsContents();
    // A settings file is a single fixed-size record, so any other size means the form wrote
    // something else.
    EXPECT_EQ(contents.size(), AdminSettingsRecord::kSize);
    return AdminSettingsRecord::decode(Bytes(contents.begin(), contents.end()));
  }
  // Writes GL account records in the given order. The profit account combo lists its entries in
  // this same order, each as number{caption}.
  void writeLedger(const std::vector<std::pair<const char*, const char*>>& accounts) {
    std::string contents;
    for (const auto& [number, caption] : accounts) {
      GlAccountRecord account;
      account.number = number;
      account.caption = caption;
      Bytes bytes = account.encode();
      contents.append(bytes.begin(), bytes.end());
    }
    testing::writeFile(directory() + "ledger.vlt", contents);
  }

  void expectStatus(const QString& text, StatusKind kind) {
    EXPECT_EQ(form()->statusText(), text);
    EXPECT_EQ(form()->statusKind(), kind);
  }
  // Unfreezing is reachable through a button, a tool button and a menu action. It counts as
  // offered when any one of them is enabled.
  bool unfreezeOffered() {
    return control<QPushButton>("Button4")->isEnabled() ||
           control<QToolButton>("ToolButton5")->isEnabled() ||
           form()->findChild<QAction*>("Unfreeze1")->isEnabled();
  }
  static void type(QWidget* target, const QString& text) {
    for (QChar c : text) {
      // The press carries the character as text and no key code. The field treats it as typed
      // input, so any filtering it applies to typing takes effect.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &press);
    }
  }
  static void leave(QWidget* field) {
    // A focus-out is sent directly instead of moving focus. The form checks the fiscal year and
    // the profit account when a field is left.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &focusOut);
  }

  ProgramHarness harness_;
};

// --- load ------------------------------------------------------------------------------------

TEST_F(AdminSettingsFormTest, AnEmptySettingsFileGetsTheDefaultsOnTheFirstOpen) {
  // An empty file holds no record to decode. The first open must write the defaults into it.
  start();
  testing::writeFile(settingsFile(), "");
  openFromMenu();

  AdminSettingsRecord expected = defaultSettings();
  const AdminSettingsRecord written = settingsInFile();
  // The stamp records the moment of saving and cannot be predicted, so it is copied from the file
  // and only its presence is checked.
  expected.lastSavedStamp = written.lastSavedStamp;
  expected.lastSavedUser = kStoredUser;
  EXPECT_EQ(written, expected);
  EXPECT_FALSE(written.lastSavedStamp.empty());
  // The written defaults also become the process-wide current settings.
  EXPECT_EQ(currentSettings(), expected);

  // The defaults describe one book year of 2008 with a single period, no approved year and current
  // period 00/00.
  EXPECT_EQ(shown(picker("DateTimePicker1")), "01-01-2008");
  EXPECT_EQ(shown(picker("DateTimePicker2")), "31-12-2008");
  EXPECT_EQ(count()->currentText(), "01");
  EXPECT_EQ(visiblePeriods(), QStringList{"01-01-2008"});
  EXPECT_EQ(control("Edit21")->text(), "EUR");
  EXPECT_EQ(control("Edit23")->text(), "2008");
  EXPECT_EQ(control("Edit18")->text(), "2008");
  EXPECT_EQ(control("Edit20")->text(), "00/00");
  EXPECT_EQ(control("Edit17")->text(), "");
  EXPECT_EQ(control("Edit19")->text(), "");
  EXPECT_EQ(control("Edit16")->text(), kStoredUser);
  EXPECT_EQ(profit()->currentText(), "");
  EXPECT_EQ(control<QTabWidget>("TabControl1")->currentIndex(), 0);
  EXPECT_FALSE(control<QGroupBox>("GroupBox1")->isVisible()) << "journal settings stay hidden";
  // No book year has been approved, so thawing is not offered anywhere.
  EXPECT_FALSE(unfreezeOffered());
  EXPECT_TRUE(harness_.desktop().messages.isEmpty());
}

TEST_F(AdminSettingsFormTest, StoredSettingsAreShownWithTheProfitAccountAmongTheChart) {
  start(stored());
  // Entries are deliberately out of numeric order: 1000, 8000, 0800.
  writeLedger({{"1000", "Cash"}, {"8000", "Result"}, {"0800", "Equity"}});
  const std::string before = settingsContents();
  openFromMenu();
  // Comparing the file's bytes before and after shows the load did not rewrite the file.
  EXPECT_EQ(settingsContents(), before) << "a load writes nothing";
  EXPECT_EQ(currentSettings(), stored());

  EXPECT_EQ(control("Edit1")->text(), "Acme Ltd");
  EXPECT_EQ(control("Edit4")->text(), "Springfield");
  EXPECT_EQ(control("Edit22")->text(), "NL0012B01");
  EXPECT_EQ(control("Edit15")->text(), "02-01-2008 10:00:00");
  EXPECT_EQ(control("Edit16")->text(), "CLERK");
  EXPECT_EQ(count()->currentText(), "12");
  EXPECT_EQ(visiblePeriods(),
            QStringList({"01-01-2008", "01-02-2008", "01-03-2008", "01-04-2008", "01-05-2008",
                         "01-06-2008", "01-07-2008", "01-08-2008", "01-09-2008", "01-10-2008",
                         "01-11-2008", "01-12-2008"}));
  QStringList entries;
  for (int i = 0; i < profit()->count(); ++i) entries << profit()->itemText(i);
  // The combo keeps the ledger order and joins number and caption as number{caption}.
  EXPECT_EQ(entries, QStringList({"1000{Cash}", "8000{Result}", "0800{Equity}"}));
  EXPECT_EQ(profit()->currentText(), "8000{Result}");
  EXPECT_TRUE(picker("DateTimePicker1")->isEnabled()) << "no book year approved yet";
  // In every case in these tests the first period's picker stays disabled.
  EXPECT_FALSE(periodPicker(1)->isEnabled()) << "period 1 starts on the start date";
}

TEST_F(AdminSettingsFormTest, AStoredSlotThatIsNoDateDoesNotStopTheOpening) {
  AdminSettingsRecord s = stored();
  s.periodStarts[2] = "21000229";  // no such day
  s.periodStarts[3] = "";
  start(s);
  openFromMenu();
  // Unreadable slots raise no message box, and the other slots still show their stored dates.
  EXPECT_TRUE(harness_.desktop().messages.isEmpty());
  EXPECT_EQ(shown(periodPicker(5)), "01-05-2008");
  // What the two pickers show was never stored, so recomputing is the way to a table.
  chooseCount("12");
  // Save writes the recomputed month starts: slot 2 becomes 20080301 and slot 3 becomes 20080401.
  ASSERT_TRUE(run("opslaanExecute"));
  EXPECT_EQ(settingsInFile().periodStarts[2], "20080301");
  EXPECT_EQ(settingsInFile().periodStarts[3], "20080401");
}

TEST_F(AdminSettingsFormTest, LocksFollowTheCurrentPeriodAndTheApprovedYear) {
  struct Case {
    const char* name;
    const char* approvedYear;
    const char* currentPeriod;
    bool periodsEditable;
    bool startEditable;
  };
  // Each case stores 02/12 as the last closed period. Count, end date and periods 2 to 12 stay
  // editable at 00/00 and 01/12 and lock from a third current period on. The start date locks once
  // a year is approved, whatever the period.
  const std::vector<Case> cases = {
      {"nothing closed", "", "00/00", true, true},
      {"first period current", "", "01/12", true, true},
      {"third period current", "", "03/12", false, true},
      {"year approved, first period", "2007", "01/12", true, false},
      {"year approved, last period", "2007", "12/12", false, false},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdminSettingsRecord s = stored();
    s.approvedYear = c.approvedYear;
    s.lastClosedPeriod = "02/12";
    s.currentPeriod = c.currentPeriod;
    testing::writeFile(settingsFile(), contentsOf(s));
    // Each round rewrites the file and reopens the form, so every case loads fresh. Cancel at the
    // end of the round closes the form for the next case.
    openFromMenu();
    EXPECT_EQ(count()->isEnabled(), c.periodsEditable);
    EXPECT_EQ(picker("DateTimePicker2")->isEnabled(), c.periodsEditable);
    for (int p = 2; p <= 12; ++p) EXPECT_EQ(periodPicker(p)->isEnabled(), c.periodsEditable) << p;
    EXPECT_FALSE(periodPicker(1)->isEnabled());
    EXPECT_EQ(picker("DateTimePicker1")->isEnabled(), c.startEditable);
    // Locking changes only whether the pickers are enabled; all twelve periods stay visible.
    EXPECT_EQ(visiblePeriods().size(), 12);
    ASSERT_TRUE(run("AnnulerenExecute"));
  }
}

TEST_F(AdminSettingsFormTest, ALoginLoadsTheSettingsAndLocksThePeriods) {
  struct Case {
    const char* name;
    bool stored;  // else an empty settings file
    const char* currentPeriod;
    bool locked;
  };
  const std::vector<Case> cases = {
      {"empty file gets the defaults", false, "", false},
      {"stored, third period current", true, "03/12", true},
  };
  // Each case builds its own harness and data directory, so the login runs the real start screen
  // against the single administration DEMO.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness harness;
    resetCurrentSettings();
    std::filesystem::create_directories(harness.path("data/DEMO"));
    // The administration list names only DEMO, so logging in chooses it.
    const Bytes administration = AdministrationRecord{"DEMO", "Demo", "", "", ""}.encode();
    testing::writeFile(harness.path("data/admin.vlt"),
                       std::string(administration.begin(), administration.end()));
    AdminSettingsRecord s = stored();
    s.lastClosedPeriod = "02/12";
    s.currentPeriod = c.currentPeriod;
    testing::writeFile(harness.path("data/DEMO/adminset.vlt"), c.stored ? contentsOf(s) : "");
    harness.installShippedFiles();
    harness.start();
    // Button1Click on the start screen logs in. The checks after it show that the settings were
    // loaded and the count combo locked during the login, before any menu opening.
    ASSERT_TRUE(harness.run("TStartscherm", "Button1Click"));
    ASSERT_EQ(session().administrationCode, "DEMO");

    const std::string contents = testing::readFile(harness.path("data/DEMO/adminset.vlt"));
    ASSERT_EQ(contents.size(), AdminSettingsRecord::kSize);
    const AdminSettingsRecord inFile =
        AdminSettingsRecord::decode(Bytes(contents.begin(), contents.end()));
    // The login leaves the current settings equal to what the file holds, whether the file was
    // stored or just filled with defaults.
    EXPECT_EQ(currentSettings(), inFile);
    if (c.stored) {
      EXPECT_EQ(inFile, s) << "a login writes nothing over stored settings";
    } else {
      EXPECT_EQ(inFile.startDate, "20080101");
      EXPECT_EQ(inFile.lastSavedUser, "UNKNOWN") << "user identification is off";
    }
    auto* count = harness.control<QComboBox>("Tadministrationsetting", "ComboBox1");
    // A third current period locks the count even though the form was never opened from the menu.
    EXPECT_EQ(count->isEnabled(), !c.locked);
    EXPECT_FALSE(recordStore().isSetOpen());
  }
}

// --- book year and periods ---------------------------------------------------------------------

TEST_F(AdminSettingsFormTest, ANewStartDateMovesTheWholeBookYear) {
  AdminSettingsRecord s = stored();
  s.approvedYear = "2007";
  start(s);
  openFromMenu();
  // Moving the start to 1 July 2008 moves the end to the day before one year later, 30 June 2009.
  // The end picker's minimum becomes the day after the start.
  setDate("DateTimePicker1", 2008, 7, 1);
  EXPECT_EQ(shown(picker("DateTimePicker2")), "30-06-2009");
  EXPECT_EQ(picker("DateTimePicker2")->minimumDate(), QDate(2008, 7, 2));
  // A year that spans two calendar years shows the last two digits of each, so 2008 and 2009 give
  // 0809.
  EXPECT_EQ(control("Edit18")->text(), "0809");
  EXPECT_EQ(control("Edit17")->text(), "") << "the approved year is cleared";
  EXPECT_EQ(control("Edit20")->text(), "00/00");
  // Twelve periods on a 1 July year: equal steps, not month starts.
  EXPECT_EQ(visiblePeriods(),
            QStringList({"01-07-2008", "31-07-2008", "30-08-2008", "30-09-2008", "30-10-2008",
                         "29-11-2008", "30-12-2008", "29-01-2009", "28-02-2009", "31-03-2009",
                         "30-04-2009", "30-05-2009"}));
  // Slot 13, the one after the last period, holds the day after the year: 1 July 2009.
  EXPECT_EQ(shown(periodPicker(13)), "01-07-2009");
  EXPECT_FALSE(unfreezeOffered());

  // Save stores dates as yyyyMMdd. periodStarts is zero-based, so index 1 is period 2 and index 12
  // is the slot after twelve periods.
  ASSERT_TRUE(run("opslaanExecute"));
  const AdminSettingsRecord written = settingsInFile();
  EXPECT_EQ(written.startDate, "20080701");
  EXPECT_EQ(written.endDate, "20090630");
  EXPECT_EQ(written.currentYear, "0809");
  EXPECT_EQ(written.approvedYear, "");
  EXPECT_EQ(written.periodStarts[1], "20080731");
  EXPECT_EQ(written.periodStarts[12], "20090701");
}

TEST_F(AdminSettingsFormTest, ThePeriodCountRecomputesThePeriods) {
  struct Case {
    const char* name;
    QString typed;
    QString count;
    QStringList periods;
    QString afterLast;  // the picker of the slot after the last period; empty for 15
  };
  // Counts 02, 04, 13 and 15 are kept. 16, 00, a single digit and letters are replaced by 01
  // without a message. Thirteen periods on the 366 days of 2008 step 28 days: 1 January, 29
  // January, 26 February, and so on.
  const std::vector<Case> cases = {
      {"thirteen",
       "13",
       "13",
       {"01-01-2008", "29-01-2008", "26-02-2008", "25-03-2008", "22-04-2008", "20-05-2008",
        "17-06-2008", "15-07-2008", "12-08-2008", "09-09-2008", "07-10-2008", "04-11-2008",
        "02-12-2008"},
       "01-01-2009"},
      {"quarters",
       "04",
       "04",
       {"01-01-2008", "01-04-2008", "01-07-2008", "01-10-2008"},
       "01-01-2009"},
      {"two", "02", "02", {"01-01-2008", "01-07-2008"}, "01-01-2009"},
      {"sixteen becomes one", "16", "01", {"01-01-2008"}, "01-01-2009"},
      {"zero becomes one", "00", "01", {"01-01-2008"}, "01-01-2009"},
      {"one digit becomes one", "5", "01", {"01-01-2008"}, "01-01-2009"},
      {"letters become one", "ab", "01", {"01-01-2008"}, "01-01-2009"},
  };
  start(stored());
  openFromMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chooseCount(c.typed);
    EXPECT_EQ(count()->currentText(), c.count);
    EXPECT_EQ(visiblePeriods(), c.periods);
    // In every case the slot after the last period shows the day after the book year, 1 January
    // 2009.
    EXPECT_EQ(shown(periodPicker(static_cast<int>(c.periods.size()) + 1)), c.afterLast);
    EXPECT_EQ(form()->statusText(), "") << "no message for a replaced count";
  }
}

TEST_F(AdminSettingsFormTest, FifteenPeriodsAreSavedWithoutASlotAfterTheYear) {
  start(stored());
  openFromMenu();
  // Fifteen periods on 2008 are all visible.
  chooseCount("15");
  EXPECT_EQ(visiblePeriods().size(), 15);
  ASSERT_TRUE(run("opslaanExecute"));
  const AdminSettingsRecord written = settingsInFile();
  EXPECT_EQ(written.periodCount, 15);
  // periodStarts[14] is the start of the fifteenth period, 6 December 2008. An empty
  // periodTableProblem result means the table is accepted.
  EXPECT_EQ(written.periodStarts[14], "20081206");
  EXPECT_EQ(periodTableProblem(written), "");
}

TEST_F(AdminSettingsFormTest, TheEndDateRecomputesAndCannotComeBeforeTheDayAfterTheStart) {
  start(stored());
  openFromMenu();
  chooseCount("02");
  // Two periods on a year ending 30 June: the second starts on 31 March, and the slot after them
  // shows 1 July, the day after the end.
  setDate("DateTimePicker2", 2008, 6, 30);
  EXPECT_EQ(visiblePeriods(), QStringList({"01-01-2008", "31-03-2008"}));
  EXPECT_EQ(shown(periodPicker(3)), "01-07-2008");

  setDate("DateTimePicker2", 2007, 12, 1);
  // An end before the start is raised to the day after the start, 2 January 2008.
  EXPECT_EQ(shown(picker("DateTimePicker2")), "02-01-2008");
  // Two periods on a book year of two days would both start on the first day: the form
  // offers one period instead, a table that Save accepts.
  EXPECT_EQ(count()->currentText(), "01");
  EXPECT_EQ(visiblePeriods(), QStringList({"01-01-2008"}));
  // Slot 2 shows 3 January, the day after the two-day year.
  EXPECT_EQ(shown(periodPicker(2)), "03-01-2008");
  ASSERT_TRUE(run("opslaanExecute"));
  EXPECT_FALSE(form()->isVisible()) << form()->statusText().toStdString();
  EXPECT_EQ(settingsInFile().periodCount, 1);
  EXPECT_EQ(periodTableProblem(settingsInFile()), "");
}

TEST_F(AdminSettingsFormTest, EveryTableTheFormComputesIsOneSaveAccepts) {
  struct Case {
    const char* name;
    QDate end;
    const char* count;
  };
  const Case cases[] = {
      {"12 periods on a half year from 1 January", QDate(2008, 6, 30), "12"},
      {"4 periods on a half year from 1 January", QDate(2008, 6, 30), "04"},
      {"12 periods on a year that ends on 15 December", QDate(2008, 12, 15), "12"},
      {"15 periods on a year of ten days", QDate(2008, 1, 10), "15"},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::writeFile(settingsFile(), contentsOf(stored()));
    openFromMenu();
    chooseCount(c.count);
    picker("DateTimePicker2")->setDate(c.end);
    // No start the form shows may fall after the chosen end.
    for (const QString& shownStart : visiblePeriods())
      EXPECT_LE(QDate::fromString(shownStart, "dd-MM-yyyy"), c.end) << shownStart.toStdString();
    ASSERT_TRUE(run("opslaanExecute"));
    EXPECT_FALSE(form()->isVisible()) << form()->statusText().toStdString();
    EXPECT_EQ(periodTableProblem(settingsInFile()), "");
    // The form stays open only if Save refused. Cancel then closes it so the next case opens
    // fresh.
    if (form()->isVisible()) {
      ASSERT_TRUE(run("AnnulerenExecute"));
    }
  }
}

TEST_F(AdminSettingsFormTest, AStoredTableThatDisagreesStillLetsTheCompanyDataBeSaved) {
  struct Case {
    const char* name;
    AdminSettingsRecord stored;
  };
  AdminSettingsRecord pastTheEnd = stored();
  pastTheEnd.endDate = "20080630";  // month starts past the end, as an older computation left
  AdminSettingsRecord unreadable = stored();
  unreadable.periodStarts[3] = "";  // no date for the pickers to show
  unreadable.periodStarts[4] = "20080230";
  const Case cases[] = {{"month starts past the end of a half year", pastTheEnd},
                        {"slots that are no dates", unreadable}};
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each stored table must already be one periodTableProblem objects to, or the case would not
    // test a disagreeing table.
    ASSERT_NE(periodTableProblem(c.stored), "");
    testing::writeFile(settingsFile(), contentsOf(c.stored));
    openFromMenu();
    control("Edit1")->setText("Acme Holding");
    ASSERT_TRUE(run("opslaanExecute"));
    EXPECT_FALSE(form()->isVisible()) << form()->statusText().toStdString();
    EXPECT_EQ(settingsInFile().companyName, "Acme Holding");
    // A stored table the user did not touch is neither rewritten nor rejected: slots and end date
    // come back exactly as stored.
    EXPECT_EQ(settingsInFile().periodStarts, c.stored.periodStarts);
    EXPECT_EQ(settingsInFile().endDate, c.stored.endDate);
    if (form()->isVisible()) {
      ASSERT_TRUE(run("AnnulerenExecute"));
    }
  }
}

TEST_F(AdminSettingsFormTest, AClosedPeriodMakesTheRecomputedCurrentPeriodTheFirst) {
  AdminSettingsRecord s = stored();
  s.lastClosedPeriod = "12/12";
  s.currentPeriod = "01/12";
  start(s);
  openFromMenu();
  // With 12/12 closed, recomputing to four periods makes the current period the first of four,
  // 01/04.
  chooseCount("04");
  EXPECT_EQ(control("Edit20")->text(), "01/04");
}

// --- fiscal year and profit account ----------------------------------------------------------

TEST_F(AdminSettingsFormTest, TheFiscalYearKeepsDigitsAndRefusesYearsBefore1990) {
  start(stored());
  openFromMenu();
  const std::string before = settingsContents();
  QLineEdit* fiscal = control("Edit23");
  fiscal->clear();
  // Typed letters are dropped, so 20a9 leaves 209.
  type(fiscal, "20a9");
  EXPECT_EQ(fiscal->text(), "209");
  leave(fiscal);
  // The check runs on leaving the field and switches to the second tab.
  expectStatus("Fiscal year is not > 1989, please change", StatusKind::Error);
  EXPECT_EQ(control<QTabWidget>("TabControl1")->currentIndex(), 1);

  // Save does not store a refused year either.
  ASSERT_TRUE(run("opslaanExecute"));
  expectStatus("Fiscal year is not > 1989, please change", StatusKind::Error);
  EXPECT_EQ(settingsContents(), before);
  EXPECT_TRUE(form()->isVisible());

  fiscal->clear();
  // A leading minus is kept, the letter is dropped and the fifth character is not taken, so -1995x
  // ends as -199.
  type(fiscal, "-1995x");
  EXPECT_EQ(fiscal->text(), "-199");
  fiscal->clear();
  type(fiscal, "1990");
  leave(fiscal);
  expectStatus("", StatusKind::Plain);

  // An empty fiscal year is stored as 2007.
  fiscal->clear();
  leave(fiscal);
  EXPECT_EQ(form()->statusKind(), StatusKind::Plain);
  ASSERT_TRUE(run("opslaanExecute"));
  EXPECT_EQ(settingsInFile().fiscalYear, "2007");
}

TEST_F(AdminSettingsFormTest, TheProfitAccountIsOneOfTheChartOrNothing) {
  struct Case {
    const char* name;
    QString typed;
    QString kept;
  };
  // On leaving the field, text matching an entry regardless of letter case becomes that entry.
  // Anything else, including a bare number, empties the field.
  const std::vector<Case> cases = {
      {"an entry", "8000{Result}", "8000{Result}"},
      {"an entry in other letter case becomes the entry", "1000{CASH}", "1000{Cash}"},
      {"no entry", "9999{Nothing}", ""},
      {"a number alone", "8000", ""},
      {"empty", "", ""},
  };
  start(stored());
  writeLedger({{"1000", "Cash"}, {"8000", "Result"}});
  openFromMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profit()->setEditText(c.typed);
    leave(profit()->lineEdit());
    EXPECT_EQ(profit()->currentText(), c.kept);
  }
  profit()->setEditText("8000{Result}");
  ASSERT_TRUE(run("opslaanExecute"));
  EXPECT_EQ(settingsInFile().profitAccountNumber, "8000");
  EXPECT_EQ(settingsInFile().profitAccountCaption, "Result");
}

TEST_F(AdminSettingsFormTest, AStoredProfitAccountMissingFromTheChartIsKeptUntilChanged) {
  start(stored());
  writeLedger({{"1000", "Cash"}});
  openFromMenu();
  // The stored pair still shows although the chart lacks 8000, and Save writes it back unchanged.
  EXPECT_EQ(profit()->currentText(), "8000{Result}");
  ASSERT_TRUE(run("opslaanExecute"));
  EXPECT_EQ(settingsInFile().profitAccountNumber, "8000");
  EXPECT_EQ(settingsInFile().profitAccountCaption, "Result");
}

// --- save and cancel -----------------------------------------------------------------------------

TEST_F(AdminSettingsFormTest, SaveStoresTheFormKeepsWhatItDoesNotShowAndCloses) {
  start(stored());
  openFromMenu();
  control("Edit1")->setText("Acme Holding");
  control("Edit8")->setText("books@acme.example");
  control("Edit21")->setText("USD");
  chooseCount("04");
  // The two timestamps bracket the save. The written stamp must equal one of them, which allows
  // for the clock moving on during the save.
  const std::string before = currentTimestamp();
  ASSERT_TRUE(run("opslaanExecute"));
  const std::string after = currentTimestamp();
  EXPECT_FALSE(form()->isVisible());
  EXPECT_FALSE(recordStore().isSetOpen());

  // The expected record starts from the stored one with the three typed fields and the count of
  // four applied.
  AdminSettingsRecord expected = stored();
  expected.companyName = "Acme Holding";
  expected.email = "books@acme.example";
  expected.currencyCode = "USD";
  expected.periodCount = 4;
  recomputePeriods(expected);
  // Slots beyond the day after the year keep what they held.
  for (int p = 5; p < kMaxPeriods; ++p) expected.periodStarts[p] = stored().periodStarts[p];
  expected.splitJournals = "false";  // this form does not offer split journals
  // The stored user is the login cut to ten characters, not the CLERK read from the file.
  expected.lastSavedUser = kStoredUser;
  const AdminSettingsRecord written = settingsInFile();
  EXPECT_TRUE(written.lastSavedStamp == before || written.lastSavedStamp == after)
      << written.lastSavedStamp;
  expected.lastSavedStamp = written.lastSavedStamp;
  EXPECT_EQ(written, expected);
  EXPECT_EQ(currentSettings(), expected);
}

TEST_F(AdminSettingsFormTest, SaveRefusesAPeriodTableThatDisagreesWithTheBookYear) {
  start(stored());
  openFromMenu();
  const std::string before = settingsContents();
  // Period 3 on 15 January falls before period 2 on 1 February, so the table is out of order.
  periodPicker(3)->setDate(QDate(2008, 1, 15));  // before period 2 on 1 February
  ASSERT_TRUE(run("opslaanExecute"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  // The refusal names the first offending period. The file and current settings stay as loaded,
  // and the form stays open.
  EXPECT_TRUE(form()->statusText().startsWith("The settings were not saved: Period 3"))
      << form()->statusText().toStdString();
  EXPECT_EQ(settingsContents(), before);
  EXPECT_EQ(currentSettings(), stored());
  EXPECT_TRUE(form()->isVisible());
}

TEST_F(AdminSettingsFormTest, CancelAndEscDropTheEditsAndClose) {
  start(stored());
  const std::string before = settingsContents();
  // The same edits are dropped once through the Cancel action and once through the Esc key.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Esc" : "Cancel");
    openFromMenu();
    control("Edit1")->setText("Changed");
    chooseCount("04");
    // A status set before closing must be cleared, so the next opening starts plain.
    form()->setStatus("something", StatusKind::Error);
    if (byKey)
      sendKey(control("Edit1"), Qt::Key_Escape);
    else
      ASSERT_TRUE(run("AnnulerenExecute"));
    // The close that Esc triggers completes through the event loop, so pending events are
    // processed before the checks.
    harness_.processEvents();
    EXPECT_FALSE(form()->isVisible());
    EXPECT_EQ(settingsContents(), before);
    // After closing, the controls are back at the stored values, not the typed ones.
    EXPECT_EQ(control("Edit1")->text(), "Acme Ltd");
    EXPECT_EQ(count()->currentText(), "12");
    expectStatus("", StatusKind::Plain);
  }
}

// --- open failures
// ---------------------------------------------------------------------------------

TEST_F(AdminSettingsFormTest, AFailedLoadKeepsTheFormAndSaveWritesNothing) {
  start(stored());
  openFromMenu();
  ASSERT_TRUE(run("AnnulerenExecute"));
  harness_.desktop().messages.clear();

  // Another administration whose directory is gone.
  const std::string missing = recordStore().baseDataDirectory + "GONE/";
  // Pointing the store at a directory that does not exist makes the form's open fail with path not
  // found.
  recordStore().administrationDirectory = missing;
  show();
  EXPECT_EQ(harness_.desktop().messages,
            QStringList{QString::fromStdString(systemErrorText(kPathNotFound))});
  // A failed load leaves the controls as they were, without clearing them.
  EXPECT_EQ(control("Edit1")->text(), "Acme Ltd") << "the form keeps what it showed";
  EXPECT_FALSE(recordStore().isSetOpen());

  // Save after a failed load must not create the missing directory or change the current settings.
  ASSERT_TRUE(run("opslaanExecute"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_TRUE(form()->isVisible());
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(currentSettings(), stored());
}

TEST_F(AdminSettingsFormTest, AFailedOpenOnSaveShowsBothTextsAndWritesNothing) {
  start(stored());
  openFromMenu();
  const std::string before = settingsContents();
  control("Edit1")->setText("Changed");
  ::chmod(settingsFile().c_str(), 0444);
  {
    // The file is read-only and this scope runs unprivileged, so opening it for writing fails with
    // access denied.
    testing::AsUnprivilegedUser unprivileged;
    ASSERT_TRUE(run("opslaanExecute"));
  }
  // The message joins the error code text of this save with the system's text for access denied.
  EXPECT_EQ(
      harness_.desktop().messages,
      QStringList{"IO errorcode: ads5  " + QString::fromStdString(systemErrorText(kAccessDenied))});
  EXPECT_EQ(settingsContents(), before);
  EXPECT_TRUE(form()->isVisible());
  EXPECT_EQ(currentSettings(), stored());
}

// --- tabs, captions, help
// --------------------------------------------------------------------------

TEST_F(AdminSettingsFormTest, TabsSwitchAndACallerMayAskForTheSecondTab) {
  start(stored());
  openFromMenu();
  QTabWidget* tabs = control<QTabWidget>("TabControl1");
  // Tab captions come from the language as well.
  EXPECT_EQ(tabs->tabText(0), "COMPANY");
  EXPECT_EQ(tabs->tabText(1), "BOOK YEAR");
  EXPECT_EQ(tabs->widget(0)->objectName(), "Panel2");
  EXPECT_EQ(tabs->widget(1)->objectName(), "Panel3");
  // Button6 and ToolButton7 go to the next tab. Button7 and the prevtab1 action go back to the
  // previous one.
  control<QPushButton>("Button6")->click();
  EXPECT_EQ(tabs->currentIndex(), 1);
  control<QPushButton>("Button7")->click();
  EXPECT_EQ(tabs->currentIndex(), 0);
  control<QToolButton>("ToolButton7")->click();
  EXPECT_EQ(tabs->currentIndex(), 1);
  form()->findChild<QAction*>("prevtab1")->trigger();
  EXPECT_EQ(tabs->currentIndex(), 0);
  ASSERT_TRUE(run("AnnulerenExecute"));

  // The request is made while the form is closed and takes effect on the next opening.
  form()->requestSecondTab();
  openFromMenu();
  EXPECT_EQ(tabs->currentIndex(), 1);
  ASSERT_TRUE(run("AnnulerenExecute"));
  openFromMenu();
  EXPECT_EQ(tabs->currentIndex(), 0) << "the request holds for one opening";
}

TEST_F(AdminSettingsFormTest, CaptionsComeFromTheLanguage) {
  start(stored());
  // The title joins the program title with the manager group and settings texts, separated by " :
  // " and " / ".
  EXPECT_EQ(form()->windowTitle(), QString(kProgramTitle) + " : Managers / Settings");
  EXPECT_EQ(control<QLabel>("Label1")->text(), "FIRM");
  EXPECT_EQ(control<QLabel>("Label25")->text(), "TAX YEAR");
  EXPECT_EQ(control<QPushButton>("Button4")->text(), "THAW");
  EXPECT_EQ(control<QPushButton>("Button6")->text(), "NEXT");
  EXPECT_EQ(control<QPushButton>("Button7")->text(), "PREVIOUS");
  // The two Save buttons and the two Cancel buttons share the same language texts.
  for (const char* name : {"Button1", "Button2"})
    EXPECT_EQ(control<QPushButton>(name)->text(), "Keep") << name;
  for (const char* name : {"Button3", "Button5"})
    EXPECT_EQ(control<QPushButton>(name)->text(), "Drop") << name;
  EXPECT_EQ(form()->findChild<QAction*>("Save1")->text(), "Keep");
  EXPECT_EQ(form()->findChild<QAction*>("Unfreeze1")->text(), "THAW");
}

TEST_F(AdminSettingsFormTest, ComingBackFromHelpKeepsTheEdits) {
  start(stored());
  openFromMenu();
  control("Edit1")->setText("Typed before help");
  chooseCount("04");
  // F1 hides the form and shows the help form. Closing help brings the form back without a reload.
  sendKey(control("Edit1"), Qt::Key_F1);
  harness_.processEvents();
  Form* help = harness_.form("Thelpform");
  ASSERT_TRUE(help->isVisible());
  EXPECT_FALSE(form()->isVisible());
  help->close();
  harness_.processEvents();
  ASSERT_TRUE(form()->isVisible());
  EXPECT_EQ(control("Edit1")->text(), "Typed before help");
  EXPECT_EQ(count()->currentText(), "04");

  // The next opening from the menu loads the stored settings again.
  ASSERT_TRUE(run("AnnulerenExecute"));
  // Text typed into the closed form is overwritten by the reload on the next menu opening.
  control("Edit1")->setText("left over");
  openFromMenu();
  EXPECT_EQ(control("Edit1")->text(), "Acme Ltd");
}

}  // namespace
}  // namespace tallymoor
