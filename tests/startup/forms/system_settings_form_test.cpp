/*
 * Tests the system settings form ("Tsystemscherm"): a first run writes a default system-parameters
 * record and shows the form before the start screen, saving checks the fields and writes the one
 * fixed-size record to sysparm010000.vlt and into the session, and cancel, Esc and closing drop
 * what was typed. storedParameters and storeParameters read and write that file directly through
 * the record's decode and encode, so the assertions check what is on disk and not only what the
 * form shows. Several tests check that recordStore().isSetOpen() is false whenever the form or a
 * message waits for a person, so that another copy of the program is not blocked. File permission
 * failures are provoked with chmod together with AsUnprivilegedUser.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>
#include <filesystem>

#include "platform/record_text.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "records/installation_language_record.h"
#include "records/system_parameters_record.h"
#include "startup/forms/start_screen_form.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/program_harness.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

// The file must hold exactly one record of kSize bytes; a second record or a short write fails the
// size check before decoding.
SystemParametersRecord storedParameters(ProgramHarness& harness) {
  std::string bytes = testing::readFile(harness.path("sysparm010000.vlt"));
  EXPECT_EQ(bytes.size(), SystemParametersRecord::kSize);
  return SystemParametersRecord::decode(Bytes(bytes.begin(), bytes.end()));
}

// Overwrites the file with exactly one encoded record, so a test can start from an existing
// installation of its own choosing.
void storeParameters(ProgramHarness& harness, const SystemParametersRecord& record) {
  Bytes bytes = record.encode();
  testing::writeFile(harness.path("sysparm010000.vlt"), std::string(bytes.begin(), bytes.end()));
}

class SystemSettingsFormTest : public ::testing::Test {
 protected:
  // Looks a control up on the settings form by object name; the type defaults to QWidget for
  // checks that need no particular control type.
  template <typename Control = QWidget>
  Control* control(const char* name) {
    return harness.control<Control>("Tsystemscherm", name);
  }
  ProgramHarness harness;
};

TEST_F(SystemSettingsFormTest, AFirstRunWritesTheDefaultRecordAndAsksForTheSettingsFirst) {
  harness.startWithoutAnswering();
  Form* settings = harness.form("Tsystemscherm");
  EXPECT_TRUE(settings->isVisible());
  EXPECT_FALSE(harness.program().mainForm()->isVisible());
  // A first run puts the form's status line in the error kind with this request; it becomes Plain
  // only after a save.
  EXPECT_EQ(settings->statusText(), "Please, first insert systemsettings");
  EXPECT_EQ(settings->statusKind(), StatusKind::Error);
  SystemParametersRecord stored = storedParameters(harness);
  // These are the defaults of the first record: the data directory under the start directory,
  // English, 2 decimals, tips "T", amount format 'F', user identification off and today's news
  // date.
  EXPECT_EQ(stored.directory, harness.path("data/"));
  EXPECT_EQ(stored.languageName, "English");
  EXPECT_EQ(stored.decimals, 2);
  EXPECT_EQ(stored.tipsAndNews, "T");
  EXPECT_EQ(stored.amountFormat, 'F');
  EXPECT_FALSE(stored.userIdentification);
  EXPECT_EQ(stored.newsDate, DateToText(today()));
  EXPECT_EQ(control<QLineEdit>("Edit9")->text().toStdString(), harness.path("data/"));

  // Once they are saved, the start screen is back and its status line is plain again.
  harness.run("Tsystemscherm", "opslaanExecute");
  EXPECT_TRUE(harness.program().mainForm()->isVisible());
  EXPECT_EQ(settings->statusKind(), StatusKind::Plain);
  // Saving clears the first-run flag, so later activations no longer treat the installation as
  // new.
  EXPECT_FALSE(session().noSystemRecordYet);
}

TEST_F(SystemSettingsFormTest, TheFirstRunShowsTheLanguagesCaptionsAndItsMessageOnlyOnce) {
  // The shipped language file is installed, so the captions are real texts and differ from the
  // placeholders the form was built with.
  harness.installShippedFiles();
  harness.startWithoutAnswering();
  Form* settings = harness.form("Tsystemscherm");
  ASSERT_TRUE(settings->isVisible());
  // Reads the session's language text at an offset and converts it from record text; offset 0
  // holds the language name.
  auto text = [](int offset) { return fromRecordText(session().text(offset)); };
  ASSERT_EQ(text(0), "English");
  // The captions of the language file, not the placeholders the form was built with.
  struct Case {
    const char* control;
    int offset;
    const char* placeholder;
  };
  const Case cases[] = {{"File1", 21, "file"}, {"Edit13", 247, "Run"}, {"Label31", 1926, "Valuta"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QObject* control = settings->findChild<QObject*>(c.control);
    ASSERT_NE(control, nullptr);
    // A QMenu shows its caption as a title; any other control is read here as a QLabel.
    QString shown = qobject_cast<QMenu*>(control) ? qobject_cast<QMenu*>(control)->title()
                                                  : qobject_cast<QLabel*>(control)->text();
    EXPECT_EQ(shown, text(c.offset));
    EXPECT_NE(shown, c.placeholder);
  }
  // The title joins the product name with two language texts, the administrator group and the
  // settings entry.
  EXPECT_EQ(settings->windowTitle(),
            "Tallymoor Lite 2.0.4 : " + text(kTextSystemAdministratorGroup) + " / " +
                text(kTextSystemSettings));

  // Saved: the start screen shows its login panel, which asks only for an administration,
  // because user identification starts switched off.
  harness.run("Tsystemscherm", "opslaanExecute");
  auto* start = static_cast<StartScreenForm*>(harness.program().mainForm());
  ASSERT_TRUE(start->isVisible());
  auto shows = [&](const char* name) {
    QWidget* widget = harness.control("TStartscherm", name);
    // isVisibleTo counts a control as shown only if it and every parent up to the start screen are
    // not hidden; a control that is not found counts as hidden.
    return widget && widget->isVisibleTo(start);
  };
  for (const char* shown : {"Panel1", "Label4", "Label3", "ComboBox1", "Button1"}) {
    SCOPED_TRACE(shown);
    EXPECT_TRUE(shows(shown));
  }
  // With identification off, the user and password labels and fields are hidden, and Panel2 as
  // well.
  for (const char* hidden : {"Label1", "Edit2", "Label2", "Edit3", "Panel2"}) {
    SCOPED_TRACE(hidden);
    EXPECT_FALSE(shows(hidden));
  }
  EXPECT_EQ(harness.control<QLabel>("TStartscherm", "Label4")->text(), text(kTextLoginCaption));

  // Opened again from the menu, the settings form has no message.
  ASSERT_TRUE(start->selectMenuEntry(text(kTextSystemSettings)));
  harness.run("TStartscherm", "TreeView1DblClick");
  ASSERT_TRUE(settings->isVisible());
  EXPECT_EQ(settings->statusText(), "");
  EXPECT_EQ(settings->statusKind(), StatusKind::Plain);
}

TEST_F(SystemSettingsFormTest, WhileAFirstRunAsksForTheSettingsNoFileIsLocked) {
  harness.startWithoutAnswering();
  ASSERT_TRUE(harness.form("Tsystemscherm")->isVisible());
  EXPECT_FALSE(recordStore().isSetOpen());
  // A second copy of the program, started meanwhile, opens the start-up set at once.
  RecordStore second(harness.startDirectory());
  const auto begin = std::chrono::steady_clock::now();
  // OpenFileSet takes the file codes as a semicolon-separated list; FileErrorText is printed only
  // if it fails.
  EXPECT_EQ(second.OpenFileSet("USE;SYS;ADM;LAN;INS"), RecordStore::kOk) << second.FileErrorText;
  // A return within one second shows the second copy did not wait on a lock held by the first.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
  // The set is closed so that this copy holds no files when the harness is torn down.
  second.CloseFileSet();
}

TEST_F(SystemSettingsFormTest, TheInstallersLanguageIsShownAndTakenOver) {
  SystemParametersRecord record;
  record.languageName = "English";
  record.newsDate = DateToText(today());
  record.tipsAndNews = "T";
  storeParameters(harness, record);
  // ins.vlt holds the installer's language code; at start the settings take over the matching
  // language name.
  Bytes ins = InstallationLanguageRecord{"NL"}.encode();
  testing::writeFile(harness.path("ins.vlt"), std::string(ins.begin(), ins.end()));
  harness.start();
  EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), "Nederlands");
  // After the takeover the file no longer holds the encoded "NL" record but the three bytes
  // compared here.
  EXPECT_EQ(testing::readFile(harness.path("ins.vlt")), std::string("\x02XX", 3));
  EXPECT_FALSE(session().noSystemRecordYet);
  // The stored news date is today, so no news message is expected.
  EXPECT_TRUE(harness.desktop().messages.isEmpty()) << "no news check is due";

  harness.run("Tsystemscherm", "opslaanExecute");
  EXPECT_EQ(storedParameters(harness).languageName, "Nederlands");
}

TEST_F(SystemSettingsFormTest, AnOverdueNewsCheckOpensTheNewsPageAndSavesTheNewDate) {
  SystemParametersRecord record;
  record.languageName = "Deutsch";
  record.tipsAndNews = "T";
  record.directory = harness.path("data/");
  // A news date 100 days in the past makes the news check overdue at start.
  std::chrono::sys_days longAgo = std::chrono::sys_days{today()} - std::chrono::days{100};
  record.newsDate = DateToText(Date{longAgo});
  storeParameters(harness, record);
  harness.installShippedFiles();
  // The message waits for a person: no file may stay locked meanwhile.
  QStringList openWhileShown;
  // The hook runs while each message is shown and records the message if the start-up set is open
  // at that moment.
  harness.desktop().whileShown = [&](const QString& text) {
    if (recordStore().isSetOpen()) openWhileShown << text;
  };
  harness.start();
  // The hook is removed, so later messages are not checked against the set's state.
  harness.desktop().whileShown = {};
  EXPECT_EQ(openWhileShown, QStringList{});
  ASSERT_EQ(harness.desktop().messages,
            QStringList{"Tallymoor calls the newspage of our website to show relevant messages"});
  ASSERT_EQ(harness.desktop().openedUrls.size(), 1);
  // The page opened follows the settings language: Deutsch gives a URL containing "/de/".
  EXPECT_TRUE(harness.desktop().openedUrls[0].contains("/de/"));
  // The new date is the old date plus 180 days, which is 80 days after today, not today plus 180.
  EXPECT_EQ(storedParameters(harness).newsDate, DateToText(Date{longAgo + std::chrono::days{180}}));
}

TEST_F(SystemSettingsFormTest, SavingStoresTheFieldsAndCreatesTheDirectoryTree) {
  harness.start();
  control<QLineEdit>("Edit1")->setText("Bakery Jansen");
  control<QLineEdit>("Edit17")->setText("www.example.org");
  control<QLineEdit>("Edit9")->setText(QString::fromStdString(harness.path("Acct/Data/")));
  // Index 3 of the decimals list is stored as 3 decimals.
  control<QComboBox>("ComboBox2")->setCurrentIndex(3);
  control<QComboBox>("ComboBox3")->setCurrentIndex(2);  // euro
  control<QRadioButton>("RadioButton1")->setChecked(true);
  // Clicking runs the rule between the two boxes, which the password box depends on.
  control<QCheckBox>("CheckBox1")->click();
  control<QCheckBox>("CheckBox2")->click();
  control<QCheckBox>("CheckBox4")->setChecked(true);
  control<QLineEdit>("Edit18")->setText("Low");
  // The rate is typed with a decimal comma and stored as the number 9.5.
  control<QLineEdit>("Edit19")->setText("9,5");
  control<QCheckBox>("CheckBox5")->setChecked(true);
  control<QLineEdit>("Edit24")->setText("Export");
  // Group 2 is switched on, given a name, then switched off; the save below writes every group-2
  // entry empty and zero, so the typed name is dropped.
  control<QCheckBox>("CheckBox5")->setChecked(false);  // group 2 off again
  control<QCheckBox>("CheckBox6")->setChecked(false);
  // The form is shown before saving, because saving closes it and the test checks that afterwards.
  harness.form("Tsystemscherm")->show();
  harness.run("Tsystemscherm", "opslaanExecute");

  SystemParametersRecord stored = storedParameters(harness);
  EXPECT_EQ(stored.buyerName, "Bakery Jansen");
  EXPECT_EQ(stored.website, "www.example.org");
  EXPECT_EQ(stored.directory, harness.path("Acct/Data/"));
  EXPECT_EQ(stored.decimals, 3);
  EXPECT_EQ(stored.currencySymbol, '\x80');
  EXPECT_EQ(stored.amountFormat, 'T');
  EXPECT_TRUE(stored.userIdentification);
  EXPECT_TRUE(stored.passwordProtection);
  EXPECT_EQ(stored.tipsAndNews, "F");
  EXPECT_EQ(stored.taxGroup1[0].name, "Low");
  EXPECT_EQ(stored.taxGroup1[0].rate, 9.5);
  for (const TaxRate& tax : stored.taxGroup2) {
    EXPECT_EQ(tax.name, "");
    EXPECT_EQ(tax.rate, 0.0);
  }
  // The save fills savedAt with a 19-character text.
  EXPECT_EQ(stored.savedAt.size(), 19u);
  // The whole directory tree is created, not only the last level.
  EXPECT_TRUE(std::filesystem::is_directory(harness.path("Acct/Data")));
  EXPECT_FALSE(harness.form("Tsystemscherm")->isVisible()) << "saving closes the form";
  EXPECT_EQ(session().baseDataDirectory, harness.path("Acct/Data/"));
}

TEST_F(SystemSettingsFormTest, FieldRulesKeepTheFieldsConsistent) {
  harness.start();
  auto* identification = control<QCheckBox>("CheckBox1");
  auto* password = control<QCheckBox>("CheckBox2");
  harness.form("Tsystemscherm")->show();
  // The password box stays hidden while user identification is off.
  EXPECT_FALSE(password->isVisible());
  identification->click();
  EXPECT_TRUE(password->isVisible());
  password->click();
  identification->click();
  EXPECT_FALSE(password->isVisible());
  EXPECT_FALSE(password->isChecked()) << "unticking identification unticks the password";
  EXPECT_FALSE(control<QCheckBox>("CheckBox3")->isVisible());

  // A rate only ever holds a decimal number with the system decimals.
  auto* rate = control<QLineEdit>("Edit19");
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Letters and the dot are dropped and one comma kept ("12a,5.3" gives "12,53"), a leading comma
  // is dropped (",5" gives "5"), and the decimals are cut to the system's two ("7,125" gives
  // "7,12").
  for (const Case& c : {Case{"12a,5.3", "12,53"}, Case{",5", "5"}, Case{"7,125", "7,12"}}) {
    SCOPED_TRACE(c.typed);
    rate->setText(c.typed);
    EXPECT_EQ(rate->text(), c.kept);
  }

  // The language field only ever leaves one of the four languages.
  auto* language = control<QComboBox>("ComboBox1");
  struct LanguageCase {
    const char* typed;
    const char* left;
  };
  for (const LanguageCase& c :
       {LanguageCase{"ned", "Nederlands"}, LanguageCase{"x", "Deutsch"},
        LanguageCase{"FRAN", "Fran\u00e7ais"}, LanguageCase{"english", "English"}}) {
    SCOPED_TRACE(c.typed);
    language->setEditText(c.typed);
    // Leaving the field completes the typed text to a language: a case-insensitive prefix picks
    // the matching one, and text matching none still leaves one of the four, Deutsch here.
    harness.run("Tsystemscherm", "ComboBox1Exit");
    EXPECT_EQ(language->currentText(), QString::fromUtf8(c.left));
  }
  language->setEditText("");
  harness.run("Tsystemscherm", "ComboBox1Exit");
  // Only an empty field is left empty.
  EXPECT_EQ(language->currentText(), "") << "an empty field names no language";

  // The samples follow the decimals and the currency.
  control<QComboBox>("ComboBox3")->setCurrentIndex(2);
  control<QComboBox>("ComboBox2")->setCurrentIndex(3);
  QString sample = control<QRadioButton>("RadioButton1")->text();
  EXPECT_TRUE(sample.startsWith(QString::fromUtf8("\u20ac "))) << sample.toStdString();
  // The sample shows the currency symbol before the amount, with three decimals; RadioButton2
  // places the symbol after it.
  EXPECT_TRUE(sample.endsWith("2475,000")) << sample.toStdString();
  EXPECT_TRUE(
      control<QRadioButton>("RadioButton2")->text().endsWith(QString::fromUtf8("2475,000 \u20ac")));
}

TEST_F(SystemSettingsFormTest, TheDirectoryIsChosenThroughTheFileDialog) {
  harness.start();
  auto* directory = control<QLineEdit>("Edit9");
  struct Case {
    const char* name;
    std::optional<QString> chosen;
    QString field;
  };
  const QString before = directory->text();
  // A chosen file leaves its directory with a trailing slash, cancelling keeps the current text,
  // and choosing a file named forceerleeg.vlt empties the field.
  const Case cases[] = {
      {"the chosen file's directory", QString("/srv/books/admin.vlt"), "/srv/books/"},
      {"cancelled keeps the text", std::nullopt, "/srv/books/"},
      {"the reset name empties it", QString("/srv/books/forceerleeg.vlt"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.desktop().chooseFileNext(c.chosen);
    harness.run("Tsystemscherm", "Edit9Enter");
    EXPECT_EQ(directory->text(), c.field);
  }
  ASSERT_FALSE(harness.desktop().fileRequests.isEmpty());
  EXPECT_EQ(harness.desktop().fileRequests[0].fileName, "admin.vlt");
  // The dialog is first asked for admin.vlt, starting in the field's text from before any choice.
  EXPECT_EQ(harness.desktop().fileRequests[0].initialDirectory, before);
}

TEST_F(SystemSettingsFormTest, CancelPutsTheStoredValuesBackButKeepsSomeTypedOnes) {
  harness.start();
  control<QLineEdit>("Edit1")->setText("typed name");
  control<QLineEdit>("Edit17")->setText("typed site");
  control<QComboBox>("ComboBox2")->setCurrentIndex(4);
  harness.run("Tsystemscherm", "AnnulerenExecute");
  // Cancel restores the stored empty name, while the website and the decimals keep what was typed.
  EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "");
  EXPECT_EQ(control<QLineEdit>("Edit17")->text(), "typed site");
  EXPECT_EQ(control<QComboBox>("ComboBox2")->currentText(), "4");
  EXPECT_EQ(storedParameters(harness).buyerName, "") << "nothing written";
}

TEST_F(SystemSettingsFormTest, EscIsCancelAndAnAbandonedEntryIsNeverSavedLater) {
  harness.start();
  Form* settings = harness.form("Tsystemscherm");
  settings->show();
  control<QLineEdit>("Edit1")->setText("abandoned name");
  control<QCheckBox>("CheckBox1")->click();  // user identification on
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The Esc press is sent to a field of the form; processEvents lets any queued close run before
  // the checks.
  QApplication::sendEvent(control<QLineEdit>("Edit1"), &escape);
  harness.processEvents();
  EXPECT_FALSE(settings->isVisible());
  EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "");
  EXPECT_FALSE(control<QCheckBox>("CheckBox1")->isChecked());

  // Closing the window drops what was typed as well.
  settings->show();
  control<QLineEdit>("Edit4")->setText("abandoned town");
  // Closing the window restores the stored values just as cancel does.
  settings->close();
  EXPECT_EQ(control<QLineEdit>("Edit4")->text(), "");

  // A later save of something else (tips switched off on the start screen) keeps the
  // stored values.
  harness.control<QCheckBox>("TStartscherm", "CheckBox1")->setChecked(true);
  // Button4 on the start screen saves the session's whole record, so the abandoned name and the
  // identification flag would appear in the file if they had reached the session.
  harness.run("TStartscherm", "Button4Click");
  SystemParametersRecord stored = storedParameters(harness);
  EXPECT_EQ(stored.tipsAndNews, "U");
  EXPECT_EQ(stored.buyerName, "");
  EXPECT_FALSE(stored.userIdentification);
}

TEST_F(SystemSettingsFormTest, ARateThatIsNoNumberStopsTheSaveBeforeAnythingChanges) {
  harness.start();
  const std::string before = testing::readFile(harness.path("sysparm010000.vlt"));
  const SystemParametersRecord inMemory = session().systemParameters;
  harness.form("Tsystemscherm")->show();
  control<QLineEdit>("Edit1")->setText("Bakery Jansen");
  control<QCheckBox>("CheckBox1")->click();  // user identification on
  control<QCheckBox>("CheckBox4")->setChecked(true);
  control<QLineEdit>("Edit18")->setText("Low");
  // The rate filter leaves "1-2" as typed, so the save meets a rate that is no number.
  control<QLineEdit>("Edit19")->setText("1-2");
  ASSERT_EQ(control<QLineEdit>("Edit19")->text(), "1-2");
  EXPECT_FALSE(harness.run("Tsystemscherm", "opslaanExecute"));
  EXPECT_EQ(testing::readFile(harness.path("sysparm010000.vlt")), before);
  // The session record is compared byte for byte, so no field changed before the refusal, not even
  // user identification.
  EXPECT_EQ(session().systemParameters.encode(), inMemory.encode());
  EXPECT_FALSE(session().systemParameters.userIdentification);
  EXPECT_TRUE(harness.form("Tsystemscherm")->isVisible());
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(SystemSettingsFormTest, ADirectoryThatCannotHoldTheDataIsRefusedAndTheOldOneKept) {
  harness.start();
  testing::writeFile(harness.path("plain"), "not a directory");
  std::filesystem::create_directories(harness.path("locked"));
  ::chmod(harness.path("locked").c_str(), 0555);
  struct Case {
    const char* name;
    std::string typed;
    bool unprivileged;  // file permissions apply (the tests may run as root)
    const char* why;    // how the refusal goes on after the directory's name
  };
  // With 120 characters the directory exceeds the 100-character limit, whatever the start
  // directory is.
  const std::string tooLong = harness.path(std::string(120, 'x') + "/");
  const Case cases[] = {
      {"the root directory", "/", true, "the program may not write in it ("},
      {"a plain file", harness.path("plain"), false, "it is a file, not a directory."},
      {"below a plain file", harness.path("plain/sub/"), false, "it cannot be made ("},
      {"a read-only directory", harness.path("locked/"), true, "the program may not write in it ("},
      {"longer than the field", tooLong, false, "it is longer than 100 characters."},
  };
  const std::string before = testing::readFile(harness.path("sysparm010000.vlt"));
  const std::string base = session().baseDataDirectory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.desktop().messages.clear();
    harness.form("Tsystemscherm")->show();
    control<QLineEdit>("Edit9")->setText(QString::fromStdString(c.typed));
    {
      // Permissions are dropped only for cases whose refusal depends on them, and only for the
      // save; the guard ends with the block.
      std::optional<testing::AsUnprivilegedUser> unprivileged;
      if (c.unprivileged) unprivileged.emplace();
      harness.run("Tsystemscherm", "opslaanExecute");
    }
    // The message names the directory with a trailing slash added if it was typed without one.
    const std::string shown = c.typed.ends_with('/') ? c.typed : c.typed + "/";
    ASSERT_EQ(harness.desktop().messages.size(), 1);
    const QString message = harness.desktop().messages[0];
    EXPECT_TRUE(message.startsWith(
        QString::fromStdString("The data directory \"" + shown + "\" cannot be used: " + c.why)))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith("The directory was not changed.")) << message.toStdString();
    EXPECT_EQ(testing::readFile(harness.path("sysparm010000.vlt")), before);
    EXPECT_EQ(session().baseDataDirectory, base);
    EXPECT_TRUE(harness.form("Tsystemscherm")->isVisible());
    EXPECT_FALSE(recordStore().isSetOpen());
    // Cancel before the next case, so the refused text does not carry over.
    ASSERT_TRUE(harness.run("Tsystemscherm", "AnnulerenExecute"));
  }
  // The directory that is too long is refused without being created.
  EXPECT_FALSE(std::filesystem::exists(tooLong));
  ::chmod(harness.path("locked").c_str(), 0755);

  // The next start still comes up with the old directory.
  EXPECT_EQ(storedParameters(harness).directory, base);
}

TEST_F(SystemSettingsFormTest, ADirectoryTypedWithoutASlashIsStoredAsADirectory) {
  harness.installShippedFiles();
  harness.start();
  harness.form("Tsystemscherm")->show();
  control<QLineEdit>("Edit9")->setText(QString::fromStdString(harness.path("noslash")));
  // A directory typed without a slash is accepted and gets one added in the file, the session and
  // the field.
  ASSERT_TRUE(harness.run("Tsystemscherm", "opslaanExecute"));
  EXPECT_TRUE(harness.desktop().messages.isEmpty())
      << harness.desktop().messages.join("|").toStdString();
  EXPECT_EQ(storedParameters(harness).directory, harness.path("noslash/"));
  EXPECT_EQ(session().baseDataDirectory, harness.path("noslash/"));
  EXPECT_EQ(control<QLineEdit>("Edit9")->text().toStdString(), harness.path("noslash/"));
  EXPECT_TRUE(std::filesystem::is_directory(harness.path("noslash")));

  // A directory of exactly 100 characters with its '/' fits.
  const std::size_t room = 100 - harness.startDirectory().size() - 2;
  const std::string exact = harness.path(std::string(room, 'e'));
  harness.form("Tsystemscherm")->show();
  control<QLineEdit>("Edit9")->setText(QString::fromStdString(exact));
  ASSERT_TRUE(harness.run("Tsystemscherm", "opslaanExecute"));
  EXPECT_EQ(storedParameters(harness).directory, exact + "/");
  EXPECT_EQ(storedParameters(harness).directory.size(), 100u);
}

TEST_F(SystemSettingsFormTest, AnEmptiedDirectoryIsStoredEmptyAndMeansTheDefault) {
  harness.installShippedFiles();
  harness.start();
  harness.form("Tsystemscherm")->show();
  control<QLineEdit>("Edit9")->setText(QString::fromStdString(harness.path("elsewhere/")));
  ASSERT_TRUE(harness.run("Tsystemscherm", "opslaanExecute"));
  ASSERT_EQ(session().baseDataDirectory, harness.path("elsewhere/"));

  harness.form("Tsystemscherm")->show();
  // Choosing this file name empties the directory field, as in the file dialog test.
  harness.desktop().chooseFileNext(QString::fromStdString(harness.path("x/forceerleeg.vlt")));
  ASSERT_TRUE(harness.run("Tsystemscherm", "Edit9Enter"));
  ASSERT_EQ(control<QLineEdit>("Edit9")->text(), "");
  ASSERT_TRUE(harness.run("Tsystemscherm", "opslaanExecute"));
  EXPECT_EQ(storedParameters(harness).directory, "");
  // An empty stored directory means the session falls back to data/ under the start directory.
  EXPECT_EQ(session().baseDataDirectory, harness.path("data/"));
  // The start screen's next activation works with the default, never the start directory.
  harness.program().mainForm()->hide();
  harness.program().mainForm()->show();
  harness.processEvents();
  // After reactivation the record store also uses the default, so no admin.vlt appears in the
  // start directory.
  EXPECT_EQ(recordStore().baseDataDirectory, harness.path("data/"));
  EXPECT_FALSE(std::filesystem::exists(harness.path("admin.vlt")));
}

TEST_F(SystemSettingsFormTest, AMissingLanguageFileIsReportedOnceAndTheProgramGoesOn) {
  harness.start();  // no language file installed: it is made empty
  auto* message = harness.control<QLineEdit>("TStartscherm", "Edit4");
  const QString said = QString::fromStdString("The language file " + harness.path("vlt010005.lan") +
                                              " is missing or holds no language");
  EXPECT_TRUE(message->isVisible());
  EXPECT_TRUE(message->text().startsWith(said)) << message->text().toStdString();
  EXPECT_TRUE(harness.desktop().messages.isEmpty()) << "nothing waits for a person";
  EXPECT_TRUE(harness.program().mainForm()->isVisible());

  // Said once: a later save and the next activation say nothing more.
  message->clear();
  harness.form("Tsystemscherm")->show();
  ASSERT_TRUE(harness.run("Tsystemscherm", "opslaanExecute"));
  harness.program().mainForm()->hide();
  harness.program().mainForm()->show();
  harness.processEvents();
  EXPECT_EQ(message->text(), "");
  EXPECT_TRUE(harness.desktop().messages.isEmpty());
}

TEST_F(SystemSettingsFormTest, AnInstalledLanguageFileNeedsNoNotice) {
  harness.installShippedFiles();
  harness.start();
  EXPECT_EQ(harness.control<QLineEdit>("TStartscherm", "Edit4")->text(), "");
  // With the shipped language file installed, the notice field stays empty and hidden.
  EXPECT_FALSE(harness.control<QLineEdit>("TStartscherm", "Edit4")->isVisible());
}

TEST_F(SystemSettingsFormTest, ASaveThatCannotOpenTheFileWritesNothing) {
  harness.start();
  std::string before = testing::readFile(harness.path("sysparm010000.vlt"));
  ::chmod(harness.path("sysparm010000.vlt").c_str(), 0444);
  control<QLineEdit>("Edit1")->setText("changed");
  {
    testing::AsUnprivilegedUser unprivileged;
    harness.run("Tsystemscherm", "opslaanExecute");
  }
  // The save cannot open the read-only file and reports this code; the file keeps its earlier
  // bytes.
  EXPECT_EQ(harness.desktop().messages, QStringList{"IO errorcode: SYS5"});
  EXPECT_EQ(testing::readFile(harness.path("sysparm010000.vlt")), before);
}

TEST_F(SystemSettingsFormTest, AChosenLanguageReachesEveryFormWhenTheCaptionsRun) {
  harness.installShippedFiles();
  harness.start();
  struct Case {
    const char* language;
    const char* save;   // text 54 on the settings form's save button
    const char* title;  // the settings window title
  };
  const Case cases[] = {
      {"Nederlands", "Opslaan", "Tallymoor Lite 2.0.4 : Systeembeheerder / Systeeminstellingen"},
      {"Deutsch", "Speichern", nullptr},
      {"Fran\u00e7ais", "Sauver", nullptr},
      {"English", "Save", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    harness.form("Tsystemscherm")->show();
    control<QComboBox>("ComboBox1")->setEditText(QString::fromUtf8(c.language));
    // The save stores the language, but the captions change only when the start screen becomes
    // active again.
    harness.run("Tsystemscherm", "opslaanExecute");
    // The start screen runs the caption routine when it becomes active again.
    harness.program().mainForm()->hide();
    harness.program().mainForm()->show();
    harness.processEvents();
    // Button2 is the save button; its caption shows the chosen language reached this form.
    EXPECT_EQ(control<QPushButton>("Button2")->text(), QString::fromUtf8(c.save));
    EXPECT_EQ(fromRecordText(session().languageName), QString::fromUtf8(c.language));
    // The window title is checked only for Nederlands; the other cases check the save caption and
    // the session's language name.
    if (c.title) {
      EXPECT_EQ(harness.form("Tsystemscherm")->windowTitle(), QString::fromUtf8(c.title));
    }
  }
}

}  // namespace
}  // namespace tallymoor
