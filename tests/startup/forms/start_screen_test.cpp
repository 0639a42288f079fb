/*
 * Tests the start screen, the program's main form, by writing record files into a fresh start
 * directory through ProgramHarness, starting the program and then reading controls of the
 * "TStartscherm" form by their object names. The StartScreenTest fixture's install writes one
 * system-parameters record, so the settings form is skipped and the start screen comes up at once;
 * tests that need other records build their own record or their own harness. Event handlers are
 * run by name through harness.run, so each test goes through the same handler a click would. Tip
 * checks compare against tipText and nextTip from the tips module.
 */
#include "startup/forms/start_screen_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/record_text.h"
#include "record-store/conversions.h"
#include "record-store/password_digest.h"
#include "records/administration_record.h"
#include "records/system_parameters_record.h"
#include "records/user_record.h"
#include "startup/session.h"
#include "startup/tips.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/user_with_password.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

using testing::writeRecords;

// Builds a user record carrying the given password through the shared support helper, so the case
// table below can state each user as an id and a plain password.
UserRecord user(const std::string& id, const std::string& password) {
  return testing::userWithPassword(id, password);
}

// Each test gets its own harness and so its own start directory; nothing written by one test is
// seen by another.
class StartScreenTest : public ::testing::Test {
 protected:
  // An installation with settings, so the start screen comes up at once.
  void install(const std::string& tips, bool identification = true, bool password = true) {
    SystemParametersRecord sys;
    sys.languageName = "English";
    // The data directory lies under the harness's start directory, so saving and moving files
    // never touches a shared location.
    sys.directory = harness.path("data/");
    sys.tipsAndNews = tips;
    // A news date of today means no news check is due at start, which would otherwise add a
    // message and open a page.
    sys.newsDate = DateToText(today());
    // These two flags decide which login fields the start screen shows; both default to true, so
    // user and password fields appear unless a test says otherwise.
    sys.userIdentification = identification;
    sys.passwordProtection = password;
    writeRecords(harness.path("sysparm010000.vlt"), std::vector{sys});
  }
  // The cast holds only because the program's main form is the start screen; if the main form were
  // of another type, the static_cast would be undefined behaviour.
  StartScreenForm* startScreen() {
    return static_cast<StartScreenForm*>(harness.program().mainForm());
  }
  QString field(const char* name) {
    return harness.control<QLineEdit>("TStartscherm", name)->text();
  }

  ProgramHarness harness;
};

TEST_F(StartScreenTest, AFirstRunOffersTheSystemUserAndTheFirstAdministrationOnceSettingsExist) {
  std::filesystem::create_directories(harness.path("data"));
  writeRecords(harness.path("data/admin.vlt"),
               std::vector{AdministrationRecord{"ACME", "Acme Ltd", "", "", ""},
                           AdministrationRecord{"BETA", "Beta BV", "", "", ""}});
  // The settings form is left open and unanswered, so the test can save it itself and watch the
  // start screen appear only afterwards.
  harness.startWithoutAnswering();
  EXPECT_FALSE(startScreen()->isVisible()) << "the settings come first";
  harness.run("Tsystemscherm", "opslaanExecute");
  ASSERT_TRUE(startScreen()->isVisible());
  EXPECT_EQ(field("Edit2"), "SYSTEM");
  EXPECT_EQ(field("Edit3"), "plover");
  auto* choice = harness.control<QComboBox>("TStartscherm", "ComboBox1");
  // Three entries: an empty first one, then the two administrations from admin.vlt; the first real
  // administration is preselected, and administrations() holds only the two real ones.
  ASSERT_EQ(choice->count(), 3);
  EXPECT_EQ(choice->itemText(0), "");
  EXPECT_EQ(choice->currentText(), "Acme Ltd");
  EXPECT_EQ(startScreen()->administrations().size(), 2u);
  EXPECT_FALSE(harness.control<QFrame>("TStartscherm", "Panel2")->isVisible());
  EXPECT_TRUE(harness.control<QFrame>("TStartscherm", "Panel1")->isVisible());
}

TEST_F(StartScreenTest, TheDefaultUserIsOfferedOnlyToAFreshInstallation) {
  struct Case {
    const char* name;
    std::vector<UserRecord> users;
    const char* offered;
  };
  const Case cases[] = {
      {"the single SYSTEM user with the default password", {user("SYSTEM", "plover")}, "SYSTEM"},
      {"a changed default password", {user("SYSTEM", "secret")}, ""},
      {"two users", {user("SYSTEM", "plover"), user("ADAMS1", "plover")}, ""},
      {"a single user of another name", {user("ADAMS1", "plover")}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate harness per case gives each case a fresh start directory; the fixture's own
    // harness is not used here.
    ProgramHarness own;
    SystemParametersRecord sys;
    sys.directory = own.path("data/");
    sys.tipsAndNews = "G";
    // Both login fields are switched on, so Edit2 is visible and its text depends only on whether
    // the default user is offered.
    sys.userIdentification = sys.passwordProtection = true;
    writeRecords(own.path("sysparm010000.vlt"), std::vector{sys});
    writeRecords(own.path("user.vlt"), c.users);
    own.start();
    // Only the first case fills the field: a changed password, a second user or a single user of
    // another name each leave it empty.
    EXPECT_EQ(own.control<QLineEdit>("TStartscherm", "Edit2")->text(), c.offered);
  }
}

TEST_F(StartScreenTest, LoginFieldsFollowTheSystemSettings) {
  install("G", /*identification=*/false, /*password=*/false);
  harness.start();
  EXPECT_FALSE(harness.control<QLineEdit>("TStartscherm", "Edit2")->isVisible());
  EXPECT_FALSE(harness.control<QLineEdit>("TStartscherm", "Edit3")->isVisible());
  EXPECT_TRUE(harness.control<QComboBox>("TStartscherm", "ComboBox1")->isVisible());
}

TEST_F(StartScreenTest, TipsCycleAndCanBeSwitchedOff) {
  install("T");
  harness.start();
  ASSERT_TRUE(harness.control<QFrame>("TStartscherm", "Panel3")->isVisible());
  auto* memo = harness.control<QPlainTextEdit>("TStartscherm", "Memo1");
  int first = startScreen()->tipIndex();
  EXPECT_EQ(memo->toPlainText(), fromRecordText(tipText("English", first)));

  // Next Tip from tip 1, four times: 2, 0, 1, 2; from the last tip on to the first.
  startScreen()->setTipSource([] { return 1; });
  startScreen()->hide();
  startScreen()->show();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    harness.run("TStartscherm", "Button5Click");
    seen.push_back(startScreen()->tipIndex());
  }
  // From tip 1 the sequence 2, 0, 1, 2 passes through three tips, going from index 2 back to 0.
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 1, 2}));
  // nextTip also maps 3, one past the three tips cycled above, to 0.
  EXPECT_EQ(nextTip(3), 0);

  // "Don't show tips" stores tips off and hides the panel.
  harness.control<QCheckBox>("TStartscherm", "CheckBox1")->setChecked(true);
  // Button4 stores the checkbox state: tipsAndNews becomes "U" both in the session and, as decoded
  // from the file below, on disk.
  harness.run("TStartscherm", "Button4Click");
  EXPECT_FALSE(harness.control<QFrame>("TStartscherm", "Panel3")->isVisible());
  EXPECT_EQ(session().systemParameters.tipsAndNews, "U");
  std::string stored = testing::readFile(harness.path("sysparm010000.vlt"));
  EXPECT_EQ(SystemParametersRecord::decode(Bytes(stored.begin(), stored.end())).tipsAndNews, "U");
  startScreen()->hide();
  // After reactivation the panel stays hidden, because the setting is now read as off.
  startScreen()->show();
  EXPECT_FALSE(harness.control<QFrame>("TStartscherm", "Panel3")->isVisible());
}

TEST_F(StartScreenTest, TipsAreInTheLanguageOfTheSettings) {
  struct Case {
    const char* language;
    const char* start;
  };
  // The French literal is split after the escape because a following 'a' is a hex digit and would
  // otherwise become part of \xE7; the French case expects the English tip.
  for (const Case& c : {Case{"Nederlands", "Tallymoor laat"}, Case{"Deutsch", "Tallymoor zeigt"},
                        Case{"English", "Tallymoor shows"},
                        Case{"Fran\xE7"
                             "ais",
                             "Tallymoor shows"}}) {
    SCOPED_TRACE(c.language);
    // rfind with position 0 can only match at 0, so a result of 0 is a prefix test.
    EXPECT_EQ(tipText(c.language, 0).rfind(c.start, 0), 0u);
  }
}

}  // namespace
}  // namespace tallymoor
