/*
 * Tests the start screen's login, menu, password and tips panels by driving handlers by name
 * through a ProgramHarness. install writes an English system parameters record, the given users
 * and two administrations, of which only DEMO gets a directory, and then starts the program.
 * StartScreen wraps control lookups and the login steps. Tests assert on session(), recordStore(),
 * files on disk and the desktop's captured messages. Each test or case builds its own harness, so
 * files written by one case never reach the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "administrations/administration_list.h"
#include "platform/record_text.h"
#include "record-store/conversions.h"
#include "record-store/password_digest.h"
#include "record-store/record_store.h"
#include "records/administration_record.h"
#include "records/system_parameters_record.h"
#include "records/user_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/forms/start_screen_form.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/user_with_password.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

using testing::writeRecords;

// Rights are a string of three Y/N letters. The menu cases show that the third letter decides the
// system settings entry.
UserRecord user(const std::string& id, const std::string& password, const char* rights) {
  return testing::userWithPassword(id, password, rights);
}

std::vector<UserRecord> readUsers(const std::string& path) {
  std::string bytes = testing::readFile(path);
  std::vector<UserRecord> users;
  // The loop reads only whole records. A file of two and a half records yields two, and the
  // partial tail is ignored.
  for (std::size_t at = 0; at + UserRecord::kSize <= bytes.size(); at += UserRecord::kSize)
    users.push_back(
        UserRecord::decode(Bytes(bytes.begin() + at, bytes.begin() + at + UserRecord::kSize)));
  return users;
}

// An installation in English with the given users and two administrations, started.
void install(ProgramHarness& harness, const std::vector<UserRecord>& users,
             bool identification = true, bool password = true, const char* tips = "G") {
  // The shipped files are laid down first, so the parameters, users and administrations written
  // next replace any shipped versions.
  harness.installShippedFiles();
  SystemParametersRecord sys;
  sys.languageName = "English";
  sys.directory = harness.path("data/");
  sys.tipsAndNews = tips;
  sys.newsDate = DateToText(today());
  sys.userIdentification = identification;
  sys.passwordProtection = password;
  writeRecords(harness.path("sysparm010000.vlt"), std::vector{sys});
  // With no users given, no user file is written and whatever was shipped stays.
  if (!users.empty()) writeRecords(harness.path("user.vlt"), users);
  // Only DEMO gets a directory. GONE has none, which lets a test reach the failure to open an
  // administration.
  std::filesystem::create_directories(harness.path("data/DEMO"));
  writeRecords(harness.path("data/admin.vlt"),
               std::vector{AdministrationRecord{"DEMO", "Demo", "", "", ""},
                           AdministrationRecord{"GONE", "Gone Ltd", "", "", ""}});
  // The program starts last, so it reads the files written above.
  harness.start();
}

// Reaches the start screen of one started program.
struct StartScreen {
  // The struct holds a reference, so a StartScreen must not outlive the harness it wraps.
  ProgramHarness& harness;
  StartScreenForm* form() { return static_cast<StartScreenForm*>(harness.program().mainForm()); }
  QLineEdit* edit(const char* name) { return harness.control<QLineEdit>("TStartscherm", name); }
  QComboBox* choice() { return harness.control<QComboBox>("TStartscherm", "ComboBox1"); }
  bool panelShows(const char* name) {
    // isVisible is false when the form itself is hidden, not only when the panel is.
    return harness.control<QFrame>("TStartscherm", name)->isVisible();
  }
  void login(const QString& id, const QString& password, const QString& administration) {
    edit("Edit2")->setText(id);
    edit("Edit3")->setText(password);
    choice()->setEditText(administration);
    // The login handler runs directly after the three fields are filled, without any key or click
    // events.
    harness.run("TStartscherm", "Button1Click");
  }
  QStringList menu() { return form()->menuTexts(); }
  // Double-clicks the menu entry with the language text at `offset`.
  void choose(int offset) {
    // A failed ASSERT in this void helper only returns from choose. The calling test goes on, so
    // its later expectations report what went wrong next.
    ASSERT_TRUE(form()->selectMenuEntry(text(offset)));
    harness.run("TStartscherm", "TreeView1DblClick");
  }
  static QString text(int offset) { return fromRecordText(session().text(offset)); }
};

// Menu texts as menuTexts() lists them: entries of a group indented by two blanks.
using MenuEntries = std::vector<std::pair<int, bool>>;
QStringList entries(const MenuEntries& offsets) {
  QStringList result;
  // Entries inside a group carry a two-blank indent, which is the way menuTexts() writes them.
  for (auto [offset, inGroup] : offsets)
    result << (inGroup ? "  " : "") + StartScreen::text(offset);
  return result;
}

TEST(Login, AFreshInstallationLogsInOnOkAndCreatesTheAdministrationsFiles) {
  ProgramHarness harness;
  std::filesystem::create_directories(harness.path("data/DEMO"));
  writeRecords(harness.path("data/admin.vlt"),
               std::vector{AdministrationRecord{"DEMO", "Demo", "", "", ""}});
  harness.installShippedFiles();
  harness.start();
  StartScreen screen{harness};
  // A new installation fills in SYSTEM as the user and preselects the only administration.
  EXPECT_EQ(screen.edit("Edit2")->text(), "SYSTEM");
  EXPECT_EQ(screen.choice()->currentText(), "Demo");
  harness.run("TStartscherm", "Button1Click");
  EXPECT_FALSE(screen.panelShows("Panel1"));
  EXPECT_EQ(session().administrationCode, "DEMO");
  // The administration directory ends in a slash, so file names can be appended to it directly.
  EXPECT_EQ(recordStore().administrationDirectory, harness.path("data/DEMO/"));
  for (const char* name :
       {"adminset.vlt", "releaseflag.vlt", "invsum.vlt", "payment.vlt", "customer.vlt",
        "supplier.vlt", "book.vlt", "ledger.vlt", "ledgerct.vlt", "freeze.vlt"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::exists(harness.path(std::string("data/DEMO/") + name)));
  }
  // The administration's files are created, and no record set is left open afterwards.
  EXPECT_FALSE(recordStore().isSetOpen());
  // User identification is off in a fresh installation: all rights, no users entry.
  EXPECT_EQ(session().userId(), "UNKNOWN");
  QStringList menu = screen.menu();
  for (int group : {kTextEnduserGroup, kTextEnduserManagerGroup, kTextSystemAdministratorGroup})
    EXPECT_TRUE(menu.contains(StartScreen::text(group)));
  // With identification off, neither the users entry nor the change-password entry appears in the
  // menu.
  EXPECT_FALSE(menu.contains("  " + StartScreen::text(kTextUsers)));
  EXPECT_FALSE(menu.contains(StartScreen::text(kTextChangePassword)));
}

TEST(Login, TheMenuFollowsTheRightsAndTheAdministrationChoice) {
  struct Case {
    const char* name;
    const char* rights;
    const char* administration;
    MenuEntries menu;  // offsets of the texts, and whether the entry lies in a group
  };
  const Case cases[] = {
      {"only right 1",
       "YNN",
       "Demo",
       {{kTextChooseAdministration, false},
        {kTextChangePassword, false},
        {kTextEnduserGroup, false},
        {kTextJournalizing, true},
        {kTextPartners, true},
        {kTextReports, true}}},
      {"rights 2 and 3",
       "NYY",
       "Demo",
       {{kTextChooseAdministration, false},
        {kTextChangePassword, false},
        {kTextEnduserManagerGroup, false},
        {kTextAdministrationSettings, true},
        {kTextGlCategories, true},
        {kTextGlAccounts, true},
        {kTextSystemAdministratorGroup, false},
        {kTextSystemSettings, true},
        {kTextAdministrations, true},
        {kTextUsers, true}}},
      {"no administration: right 3 only",
       "YYY",
       "",
       {{kTextChooseAdministration, false},
        {kTextChangePassword, false},
        {kTextSystemAdministratorGroup, false},
        {kTextSystemSettings, true},
        {kTextAdministrations, true},
        {kTextUsers, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness harness;
    // SYSTEM always has all rights. CLERK1 gets the rights of the case, so only its menu varies
    // between cases.
    install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", c.rights)});
    StartScreen screen{harness};
    screen.login("CLERK1", "secret1", c.administration);
    ASSERT_FALSE(screen.panelShows("Panel1"));
    QStringList menu = screen.menu();
    // Entries of forms that come later are left out; compare what is there.
    QStringList expected;
    for (const QString& entry : entries(c.menu))
      if (!entry.startsWith("  ") || menu.contains(entry)) expected << entry;
    EXPECT_EQ(menu.join("|").toStdString(), expected.join("|").toStdString());
    // This check does not depend on which forms exist: the system settings entry appears exactly
    // when the third right is Y.
    EXPECT_TRUE(menu.contains("  " + StartScreen::text(kTextSystemSettings)) ==
                (c.rights[2] == 'Y'));
  }
}

TEST(Login, RefusalsShowTheMessageAndKeepThePanel) {
  struct Case {
    const char* name;
    const char* id;
    const char* password;
    const char* administration;
  };
  const Case cases[] = {
      {"wrong password with an administration", "CLERK1", "wrong1", "Demo"},
      {"wrong password without one", "CLERK1", "wrong1", ""},
      {"unknown user", "NOBODY", "secret1", "Demo"},
      {"an administration in other capitals", "CLERK1", "secret1", "demo"},
      {"an administration that does not exist", "CLERK1", "secret1", "Nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness harness;
    install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")});
    StartScreen screen{harness};
    screen.login(c.id, c.password, c.administration);
    EXPECT_TRUE(screen.panelShows("Panel1"));
    EXPECT_TRUE(screen.edit("Edit4")->isVisible());
    EXPECT_EQ(screen.edit("Edit4")->text(), StartScreen::text(kTextWrongLogin));
    // A refused login chooses no administration, so the session's code stays empty.
    EXPECT_EQ(session().administrationCode, "");
  }
}

TEST(Login, ATypedNameInOtherCapitalsSurvivesLeavingTheFieldButNotTheLogin) {
  ProgramHarness harness;
  install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")});
  StartScreen screen{harness};
  screen.choice()->setEditText("demo");
  harness.run("TStartscherm", "ComboBox1Exit");
  // Leaving the field keeps a name that differs only in capitals as typed, although logging in
  // with it is refused. A name matching nothing is cleared.
  EXPECT_EQ(screen.choice()->currentText(), "demo");
  screen.choice()->setEditText("nothing");
  harness.run("TStartscherm", "ComboBox1Exit");
  EXPECT_EQ(screen.choice()->currentText(), "");
}

TEST(Login, AnAdministrationThatCannotBeOpenedLeavesTheUserLoggedInWithoutOne) {
  ProgramHarness harness;
  install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")});
  StartScreen screen{harness};
  screen.login("CLERK1", "secret1", "Gone Ltd");  // its directory does not exist
  EXPECT_FALSE(screen.panelShows("Panel1"));
  ASSERT_EQ(harness.desktop().messages.size(), 1);
  // The user is logged in, but the failed open shows one message and clears both end-user rights.
  // This removes the end-user group from the menu.
  EXPECT_TRUE(harness.desktop().messages[0].startsWith("IO errorcode: FLG3 "));
  EXPECT_FALSE(session().enduser);
  EXPECT_FALSE(session().enduserManager);
  EXPECT_FALSE(screen.menu().contains(StartScreen::text(kTextEnduserGroup)));
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST(Login, ChoosingAnotherAdministrationAsksOnlyForTheAdministration) {
  ProgramHarness harness;
  install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YNY")});
  StartScreen screen{harness};
  screen.login("CLERK1", "secret1", "");
  screen.choose(kTextChooseAdministration);
  EXPECT_TRUE(screen.panelShows("Panel1"));
  // Choosing another administration hides the user, password and second button fields, so only the
  // administration can be changed.
  EXPECT_FALSE(screen.edit("Edit2")->isVisible());
  EXPECT_FALSE(screen.edit("Edit3")->isVisible());
  EXPECT_FALSE(harness.control<QPushButton>("TStartscherm", "Button2")->isVisible());
  // The user and the rights stay; only the administration changes.
  screen.edit("Edit3")->setText("wrong password does not matter now");
  screen.choice()->setEditText("Demo");
  harness.run("TStartscherm", "Button1Click");
  EXPECT_FALSE(screen.panelShows("Panel1"));
  EXPECT_EQ(session().administrationCode, "DEMO");
  EXPECT_TRUE(session().enduser);
  // Right 2 is N for this user, so switching administration grants no manager rights.
  EXPECT_FALSE(session().enduserManager);
  EXPECT_EQ(session().userId(), "CLERK1");
  // Reactivation keeps the panel's own caption.
  screen.form()->hide();
  screen.form()->show();
  EXPECT_EQ(harness.control<QLabel>("TStartscherm", "Label4")->text(),
            StartScreen::text(kTextAdministrationOnlyCaption));
}

TEST(Login, ThePasswordIsChangedThroughItsPanel) {
  ProgramHarness harness;
  install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")});
  StartScreen screen{harness};
  screen.login("CLERK1", "secret1", "Demo");
  screen.choose(kTextChangePassword);
  ASSERT_TRUE(screen.panelShows("Panel2"));
  QLineEdit* message = screen.edit("Edit7");
  EXPECT_FALSE(message->isVisible());

  screen.edit("Edit5")->setText("short");
  // Leaving the first field with fewer than six characters shows a fixed English message and
  // clears the field.
  harness.run("TStartscherm", "Edit5Exit");
  EXPECT_EQ(message->text(), "Minimal 6 characters");
  EXPECT_EQ(screen.edit("Edit5")->text(), "");
  screen.edit("Edit5")->setText("newpass1");
  screen.edit("Edit6")->setText("newpass2");
  harness.run("TStartscherm", "Edit6Exit");
  EXPECT_EQ(message->text(), "Passwords not identical");
  // Pressing the button with differing passwords shows the language text, which differs from the
  // fixed message shown on leaving the field.
  harness.run("TStartscherm", "Button3Click");
  EXPECT_EQ(message->text(), StartScreen::text(kTextPasswordsDiffer));
  // The stored digest still equals the one built for the old password, so the refused change wrote
  // nothing.
  EXPECT_EQ(readUsers(harness.path("user.vlt"))[1].digest, user("C", "secret1", "YYY").digest);

  screen.edit("Edit5")->setText("newpass1");
  screen.edit("Edit6")->setText("newpass1");
  harness.run("TStartscherm", "Button3Click");
  EXPECT_FALSE(screen.panelShows("Panel2"));
  UserRecord stored = readUsers(harness.path("user.vlt"))[1];
  EXPECT_EQ(stored.userId, "CLERK1");
  // The new digest is computed from the new password and the record's own stamp.
  EXPECT_EQ(stored.digest, PasswordDigest("newpass1", stored.stamp));
  // The changed user record is rewritten in place, and no record is appended.
  EXPECT_EQ(readUsers(harness.path("user.vlt")).size(), 2u);
}

TEST(Login, APasswordForAUserNoLongerInTheFileIsRefusedWhereItCanBeRead) {
  ProgramHarness harness;
  install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")});
  StartScreen screen{harness};
  screen.login("CLERK1", "secret1", "Demo");
  // Another copy of the program removed CLERK1 meanwhile.
  writeRecords(harness.path("user.vlt"), std::vector{user("SYSTEM", "plover", "YYY")});
  const std::string before = testing::readFile(harness.path("user.vlt"));
  screen.choose(kTextChangePassword);
  screen.edit("Edit5")->setText("newpass1");
  screen.edit("Edit6")->setText("newpass1");
  harness.run("TStartscherm", "Button3Click");
  EXPECT_TRUE(screen.panelShows("Panel2"));
  EXPECT_TRUE(screen.edit("Edit7")->isVisible());
  EXPECT_EQ(screen.edit("Edit7")->text(), StartScreen::text(kTextWrongLogin));
  // A refusal must leave the user file byte for byte as it was, and no record set may stay open.
  EXPECT_EQ(testing::readFile(harness.path("user.vlt")), before);
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST(Login, SwitchingTipsOffKeepsTheChosenAdministrationsFiles) {
  ProgramHarness harness;
  install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")}, true, true,
          "T");
  StartScreen screen{harness};
  screen.login("CLERK1", "secret1", "Demo");
  // Tips setting "T" makes the tips panel appear right after login.
  ASSERT_TRUE(screen.panelShows("Panel3"));
  harness.control<QCheckBox>("TStartscherm", "CheckBox1")->setChecked(true);
  // Switching tips off saves the system parameters. The directory in memory must still point at
  // the chosen administration.
  harness.run("TStartscherm", "Button4Click");
  EXPECT_FALSE(screen.panelShows("Panel3"));
  EXPECT_EQ(recordStore().administrationDirectory, harness.path("data/DEMO/"));
  EXPECT_EQ(session().systemParameters.directory, harness.path("data/DEMO/"));
  // The file keeps the base data directory; only memory holds the administration's.
  std::string stored = testing::readFile(harness.path("sysparm010000.vlt"));
  EXPECT_EQ(SystemParametersRecord::decode(Bytes(stored.begin(), stored.end())).directory,
            harness.path("data/"));

  // The GL categories are those of the administration; nothing appears beside admin.vlt.
  screen.choose(kTextGlCategories);
  ASSERT_TRUE(harness.form("TLedgercategory")->isVisible());
  harness.form("TLedgercategory")->close();
  // The GL categories form opens its file in the administration's directory, so nothing is created
  // under the base data directory.
  EXPECT_FALSE(std::filesystem::exists(harness.path("data/ledgerct.vlt")));
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST(Login, AnAdministrationWhoseFilesWouldLieElsewhereIsRefusedAndNothingIsMade) {
  ProgramHarness harness;
  install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")});
  std::filesystem::create_directories(harness.path("data/A"));
  writeRecords(harness.path("data/admin.vlt"),
               std::vector{AdministrationRecord{"../../ESC", "Escape", "", "", ""},
                           AdministrationRecord{"..", "Parent", "", "", ""},
                           AdministrationRecord{".", "Base", "", "", ""},
                           AdministrationRecord{"A/B", "Below", "", "", ""},
                           AdministrationRecord{"DEMO", "Demo", "", "", ""}});
  StartScreen screen{harness};
  screen.form()->hide();
  // The hide and show pair triggers the activation that reloads the administration list.
  // processEvents then lets queued events run before the logins.
  screen.form()->show();  // the activation reloads the list
  harness.processEvents();
  struct Case {
    const char* name;
    const char* code;
  };
  const Case cases[] = {{"Escape", "../../ESC"}, {"Parent", ".."}, {"Base", "."}, {"Below", "A/B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.desktop().messages.clear();
    screen.login("CLERK1", "secret1", c.name);
    // Each unusable code gives exactly one message, the one unusableCodeMessage builds for that
    // code.
    EXPECT_EQ(harness.desktop().messages, QStringList{fromRecordText(unusableCodeMessage(c.code))});
    EXPECT_TRUE(screen.panelShows("Panel1"));
    EXPECT_EQ(session().administrationCode, "");
    EXPECT_FALSE(recordStore().isSetOpen());
  }
  // Not one data file outside the administrations' own directories.
  for (const std::string& path : {harness.path("../../ESC"), harness.path("adminset.vlt"),
                                  harness.path("data/adminset.vlt"), harness.path("data/A/B")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  // A valid code still works after the refusals, so they left no state that blocks a later login.
  screen.login("CLERK1", "secret1", "Demo");
  EXPECT_EQ(session().administrationCode, "DEMO");
  EXPECT_EQ(recordStore().administrationDirectory, harness.path("data/DEMO/"));
}

TEST(Login, AnAdministrationWhoseDirectoryDoesNotFitIsRefused) {
  ProgramHarness harness;
  harness.installShippedFiles();
  // A base data directory of 96 characters: "AB" fits (99), "ALPHA1" would need 103.
  const std::size_t room = 96 - harness.startDirectory().size() - 2;
  // Keeping the start directory under 90 characters leaves room at least 5, so the unsigned
  // subtraction above cannot wrap.
  ASSERT_LT(harness.startDirectory().size(), 90u);
  const std::string base = harness.path(std::string(room, 'd') + "/");
  ASSERT_EQ(base.size(), 96u);
  std::filesystem::create_directories(base);
  SystemParametersRecord sys;
  sys.languageName = "English";
  sys.directory = base;
  sys.tipsAndNews = "G";
  sys.newsDate = DateToText(today());
  writeRecords(harness.path("sysparm010000.vlt"), std::vector{sys});
  writeRecords(base + "admin.vlt", std::vector{AdministrationRecord{"ALPHA1", "Alpha", "", "", ""},
                                               AdministrationRecord{"AB", "Ab", "", "", ""}});
  harness.start();
  StartScreen screen{harness};
  screen.login("", "", "Alpha");
  ASSERT_EQ(harness.desktop().messages.size(), 1);
  // The refusal names the 100-character limit in its single message, and the login panel stays
  // open.
  EXPECT_TRUE(harness.desktop().messages[0].contains("longer than the 100 characters"))
      << harness.desktop().messages[0].toStdString();
  EXPECT_TRUE(screen.panelShows("Panel1"));
  std::vector<std::string> inBase;
  for (const auto& entry : std::filesystem::directory_iterator(base))
    inBase.push_back(entry.path().filename().string());
  // Only admin.vlt may be in the base directory, so no shortened directory was made for the code
  // that did not fit.
  EXPECT_EQ(inBase, std::vector<std::string>{"admin.vlt"}) << "no cut directory such as ALPH";

  screen.login("", "", "Ab");
  EXPECT_EQ(session().administrationCode, "AB");
  EXPECT_EQ(recordStore().administrationDirectory, base + "AB/");
}

TEST(Login, EnterLogsInAndEscEndsTheProgram) {
  ProgramHarness harness;
  install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")});
  StartScreen screen{harness};
  screen.edit("Edit2")->setText("CLERK1");
  screen.edit("Edit3")->setText("secret1");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Return in the password field logs in like the OK button.
  QApplication::sendEvent(screen.edit("Edit3"), &enter);
  EXPECT_FALSE(screen.panelShows("Panel1"));
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape in the menu tree ends the program, which here shows as the start screen being hidden.
  QApplication::sendEvent(harness.control<QTreeWidget>("TStartscherm", "TreeView1"), &escape);
  EXPECT_FALSE(screen.form()->isVisible());
}

TEST(Menu, EntriesShowTheirFormsWithTheirSetsAndComeBack) {
  ProgramHarness harness;
  install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")});
  StartScreen screen{harness};
  screen.login("CLERK1", "secret1", "Demo");

  screen.choose(kTextUsers);  // users: the form reads the handed-over set and closes it
  Form* users = harness.form("TUsers");
  ASSERT_TRUE(users->isVisible());
  // The chosen form takes the start screen's place. The users form reads the set handed over to it
  // and closes it.
  EXPECT_FALSE(screen.form()->isVisible());
  EXPECT_FALSE(recordStore().isSetOpen());
  users->close();
  // Closing the form brings the start screen back.
  EXPECT_TRUE(screen.form()->isVisible());

  screen.choose(
      kTextSystemSettings);  // system settings: afterwards only the administration is asked
  ASSERT_TRUE(harness.form("Tsystemscherm")->isVisible());
  harness.form("Tsystemscherm")->close();
  EXPECT_TRUE(screen.form()->isVisible());
  // After system settings, the login panel returns with only the administration field shown.
  EXPECT_TRUE(screen.panelShows("Panel1"));
  EXPECT_FALSE(screen.edit("Edit2")->isVisible());
  EXPECT_FALSE(recordStore().isSetOpen());
}

// Puts `text` at `offset` of the current language record, as an edited language file would.
void setLanguageText(int offset, const std::string& text) {
  Bytes bytes = session().language.encode();
  // The text is stored as one length byte followed by its characters, so callers must pass texts
  // shorter than 256 bytes.
  bytes[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + offset + 1);
  // The record is decoded again from the edited bytes, the same path a loaded language file takes.
  session().language = LanguageRecord::decode(bytes);
}

TEST(Menu, EntriesWithEqualOrEmptyCaptionsEachOpenTheirOwnForm) {
  struct Opened {
    int entry;
    const char* form;
  };
  struct Case {
    const char* name;
    const char* sharedCaption;  // nullptr: the caption of the first entry
    std::vector<Opened> entries;
  };
  const Case cases[] = {
      {"users captioned like GL categories",
       nullptr,
       {{kTextGlCategories, "TLedgercategory"}, {kTextUsers, "TUsers"}}},
      {"GL accounts captioned like GL categories",
       nullptr,
       {{kTextGlAccounts, "TLedger"}, {kTextGlCategories, "TLedgercategory"}}},
      {"users and administrations with one caption",
       "Same",
       {{kTextUsers, "TUsers"}, {kTextAdministrations, "TAdministrations"}}},
      {"users and administrations without a caption",
       "",
       {{kTextAdministrations, "TAdministrations"}, {kTextUsers, "TUsers"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness harness;
    install(harness, {user("SYSTEM", "plover", "YYY"), user("CLERK1", "secret1", "YYY")});
    StartScreen screen{harness};
    screen.login("CLERK1", "secret1", "Demo");
    // With no shared caption given, the first entry's current text becomes every entry's caption.
    const std::string caption =
        c.sharedCaption ? c.sharedCaption : session().text(c.entries.front().entry);
    for (const Opened& opened : c.entries) setLanguageText(opened.entry, caption);
    // The caption routine is rerun so the menu shows the edited texts.
    runCaptionRoutine(harness.program().forms());
    // Exactly two indented entries must now carry the same caption, which proves the edit reached
    // both.
    ASSERT_EQ(screen.menu().count("  " + fromRecordText(caption)), 2);

    for (const Opened& opened : c.entries) {
      SCOPED_TRACE(opened.form);
      // The entry is selected by its text number, not its caption, so equal or empty captions
      // still pick the right entry.
      ASSERT_TRUE(screen.form()->selectMenuEntryOf(opened.entry));
      harness.run("TStartscherm", "TreeView1DblClick");
      for (const Opened& other : c.entries)
        EXPECT_EQ(harness.form(other.form)->isVisible(), other.form == opened.form);
      harness.form(opened.form)->close();
      EXPECT_TRUE(screen.form()->isVisible());
      // Each closed form must return to the start screen and leave no record set open before the
      // next entry is tried.
      EXPECT_FALSE(recordStore().isSetOpen());
    }
  }
}

}  // namespace
}  // namespace tallymoor
