/*
 * Drives the settings form Tsystemscherm and the start screen through ProgramHarness, reading and
 * writing sysparm010000.vlt directly. The tests cover a first run without that file, which writes
 * a default record and shows the settings form with an error status before the start screen. They
 * also cover taking over the language named in ins.vlt, the overdue news check, what a save stores
 * and creates, the field rules, the directory dialog and cancel. The rest cover a save whose file
 * cannot be opened and a chosen language reaching the captions. Handlers are run by name through
 * harness.run, and session() exposes the state checked after each step.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "platform/record_text.h"
#include "record-store/conversions.h"
#include "records/installation_language_record.h"
#include "records/system_parameters_record.h"
#include "startup/forms/start_screen_form.h"
#include "startup/session.h"
#include "support/program_harness.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

// Reads the stored file raw, flags without stopping the test a size other than one record, and
// decodes it.
SystemParametersRecord storedParameters(ProgramHarness& harness) {
  std::string bytes = testing::readFile(harness.path("sysparm010000.vlt"));
  EXPECT_EQ(bytes.size(), SystemParametersRecord::kSize);
  return SystemParametersRecord::decode(Bytes(bytes.begin(), bytes.end()));
}

// Writes the record's encoding as the whole file, so a test can set the parameters before the
// program starts.
void storeParameters(ProgramHarness& harness, const SystemParametersRecord& record) {
  Bytes bytes = record.encode();
  testing::writeFile(harness.path("sysparm010000.vlt"), std::string(bytes.begin(), bytes.end()));
}

class SystemSettingsFormTest : public ::testing::Test {
 protected:
  // Looks up a child control of Tsystemscherm by name, cast to the requested widget type.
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
  EXPECT_EQ(settings->statusText(), "Please, first insert systemsettings");
  EXPECT_EQ(settings->statusKind(), StatusKind::Error);
  // The default record is on disk before the user saves anything, so it can be read back here.
  SystemParametersRecord stored = storedParameters(harness);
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
  EXPECT_FALSE(session().noSystemRecordYet);
}

TEST_F(SystemSettingsFormTest, TheFirstRunShowsTheLanguagesCaptionsAndItsMessageOnlyOnce) {
  harness.installShippedFiles();
  harness.startWithoutAnswering();
  Form* settings = harness.form("Tsystemscherm");
  ASSERT_TRUE(settings->isVisible());
  // Captions are read from the session's language texts by offset; offset 0 holds the language
  // name.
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
    // Each control is either a menu, compared by its title, or a label, compared by its text.
    QString shown = qobject_cast<QMenu*>(control) ? qobject_cast<QMenu*>(control)->title()
                                                  : qobject_cast<QLabel*>(control)->text();
    EXPECT_EQ(shown, text(c.offset));
    EXPECT_NE(shown, c.placeholder);
  }
  // The title joins two caption texts with a slash; the second is the caption used below to find
  // the menu entry.
  EXPECT_EQ(settings->windowTitle(), "Tallymoor Lite 2.0.4 : " + text(1110) + " / " + text(1133));

  // Saved: the start screen shows its login panel, which asks only for an administration,
  // because user identification starts switched off.
  harness.run("Tsystemscherm", "opslaanExecute");
  auto* start = static_cast<StartScreenForm*>(harness.program().mainForm());
  ASSERT_TRUE(start->isVisible());
  auto shows = [&](const char* name) {
    QWidget* widget = harness.control("TStartscherm", name);
    // isVisibleTo judges visibility relative to the start screen, so a control hidden on the panel
    // counts as hidden.
    return widget && widget->isVisibleTo(start);
  };
  // With identification off, these five controls show and the five in the next loop stay hidden.
  for (const char* shown : {"Panel1", "Label4", "Label3", "ComboBox1", "Button1"}) {
    SCOPED_TRACE(shown);
    EXPECT_TRUE(shows(shown));
  }
  for (const char* hidden : {"Label1", "Edit2", "Label2", "Edit3", "Panel2"}) {
    SCOPED_TRACE(hidden);
    EXPECT_FALSE(shows(hidden));
  }
  EXPECT_EQ(harness.control<QLabel>("TStartscherm", "Label4")->text(), text(581));

  // Opened again from the menu, the settings form has no message.
  ASSERT_TRUE(start->selectMenuEntry(text(1133)));
  // Selecting the entry by caption and running the tree's double-click handler is how the menu
  // opens the form.
  harness.run("TStartscherm", "TreeView1DblClick");
  ASSERT_TRUE(settings->isVisible());
  EXPECT_EQ(settings->statusText(), "");
  EXPECT_EQ(settings->statusKind(), StatusKind::Plain);
}

TEST_F(SystemSettingsFormTest, TheInstallersLanguageIsShownAndTakenOver) {
  SystemParametersRecord record;
  record.languageName = "English";
  // A news date of today keeps the news check from running during this start.
  record.newsDate = DateToText(today());
  record.tipsAndNews = "T";
  storeParameters(harness, record);
  // ins.vlt carries the installer's language code; the start must select Nederlands and overwrite
  // the file with the bytes checked below.
  Bytes ins = InstallationLanguageRecord{"NL"}.encode();
  testing::writeFile(harness.path("ins.vlt"), std::string(ins.begin(), ins.end()));
  harness.start();
  EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), "Nederlands");
  EXPECT_EQ(testing::readFile(harness.path("ins.vlt")), std::string("\x02XX", 3));
  EXPECT_FALSE(session().noSystemRecordYet);
  EXPECT_TRUE(harness.desktop().messages.isEmpty()) << "no news check is due";

  harness.run("Tsystemscherm", "opslaanExecute");
  EXPECT_EQ(storedParameters(harness).languageName, "Nederlands");
}

TEST_F(SystemSettingsFormTest, AnOverdueNewsCheckOpensTheNewsPageAndSavesTheNewDate) {
  SystemParametersRecord record;
  record.languageName = "Deutsch";
  record.tipsAndNews = "T";
  record.directory = harness.path("data/");
  // 100 days back makes the check overdue; the expected new date is that old date plus 180 days,
  // not today plus 180.
  std::chrono::sys_days longAgo = std::chrono::sys_days{today()} - std::chrono::days{100};
  record.newsDate = DateToText(Date{longAgo});
  storeParameters(harness, record);
  harness.start();
  ASSERT_EQ(harness.desktop().messages,
            QStringList{"Tallymoor calls the newspage of our website to show relevant messages"});
  ASSERT_EQ(harness.desktop().openedUrls.size(), 1);
  // With Deutsch as the language, the opened address must contain /de/.
  EXPECT_TRUE(harness.desktop().openedUrls[0].contains("/de/"));
  EXPECT_EQ(storedParameters(harness).newsDate, DateToText(Date{longAgo + std::chrono::days{180}}));
}

TEST_F(SystemSettingsFormTest, SavingStoresTheFieldsAndCreatesTheDirectoryTree) {
  harness.start();
  control<QLineEdit>("Edit1")->setText("Bakery Jansen");
  control<QLineEdit>("Edit17")->setText("www.example.org");
  control<QLineEdit>("Edit9")->setText(QString::fromStdString(harness.path("Acct/Data/")));
  // Decimals index 3 stores 3 and currency index 2 stores the byte checked below; CheckBox5 is
  // ticked and unticked again, after which every group 2 rate must be empty.
  control<QComboBox>("ComboBox2")->setCurrentIndex(3);
  control<QComboBox>("ComboBox3")->setCurrentIndex(2);  // euro
  control<QRadioButton>("RadioButton1")->setChecked(true);
  control<QCheckBox>("CheckBox1")->click();
  control<QCheckBox>("CheckBox2")->click();
  control<QCheckBox>("CheckBox4")->setChecked(true);
  control<QLineEdit>("Edit18")->setText("Low");
  // The rate is typed with a decimal comma and stored as 9.5.
  control<QLineEdit>("Edit19")->setText("9,5");
  control<QCheckBox>("CheckBox5")->setChecked(true);
  control<QLineEdit>("Edit24")->setText("Export");
  control<QCheckBox>("CheckBox5")->setChecked(false);  // group 2 off again
  control<QCheckBox>("CheckBox6")->setChecked(false);
  // The form is shown before saving so the check that saving hides it means something.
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
  // savedAt is filled with a 19-character time text at save.
  EXPECT_EQ(stored.savedAt.size(), 19u);
  // The stored path keeps its trailing slash; the save creates the nested directory itself.
  EXPECT_TRUE(std::filesystem::is_directory(harness.path("Acct/Data")));
  EXPECT_FALSE(harness.form("Tsystemscherm")->isVisible()) << "saving closes the form";
  EXPECT_EQ(session().baseDataDirectory, harness.path("Acct/Data/"));
}

TEST_F(SystemSettingsFormTest, FieldRulesKeepTheFieldsConsistent) {
  harness.start();
  auto* identification = control<QCheckBox>("CheckBox1");
  auto* password = control<QCheckBox>("CheckBox2");
  harness.form("Tsystemscherm")->show();
  // The password box stays hidden until identification is ticked.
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
  // Letters and a second separator are dropped (12a,5.3 keeps 12,53), a leading comma is removed,
  // and 7,125 is cut to two decimals.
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
  // A typed prefix is matched regardless of case, so ned, FRAN and english each become a full
  // name, while x, which starts no name, ends on Deutsch.
  for (const LanguageCase& c :
       {LanguageCase{"ned", "Nederlands"}, LanguageCase{"x", "Deutsch"},
        LanguageCase{"FRAN", "Fran\u00e7ais"}, LanguageCase{"english", "English"}}) {
    SCOPED_TRACE(c.typed);
    language->setEditText(c.typed);
    harness.run("Tsystemscherm", "ComboBox1Exit");
    EXPECT_EQ(language->currentText(), QString::fromUtf8(c.left));
  }
  language->setEditText("");
  harness.run("Tsystemscherm", "ComboBox1Exit");
  EXPECT_EQ(language->currentText(), "") << "an empty field names no language";

  // The samples follow the decimals and the currency.
  control<QComboBox>("ComboBox3")->setCurrentIndex(2);
  control<QComboBox>("ComboBox2")->setCurrentIndex(3);
  QString sample = control<QRadioButton>("RadioButton1")->text();
  EXPECT_TRUE(sample.startsWith(QString::fromUtf8("\u20ac "))) << sample.toStdString();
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
  // The field takes the chosen file's directory, keeps its text on cancel, and is emptied when the
  // chosen file is forceerleeg.vlt.
  const Case cases[] = {
      {"the chosen file's directory", QString("/srv/books/admin.vlt"), "/srv/books/"},
      {"cancelled keeps the text", std::nullopt, "/srv/books/"},
      {"the reset name empties it", QString("/srv/books/forceerleeg.vlt"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // chooseFileNext sets what the next dialog returns; nullopt is the cancelled dialog.
    harness.desktop().chooseFileNext(c.chosen);
    harness.run("Tsystemscherm", "Edit9Enter");
    EXPECT_EQ(directory->text(), c.field);
  }
  ASSERT_FALSE(harness.desktop().fileRequests.isEmpty());
  // The first request must propose admin.vlt and start in the directory the field held before any
  // choice.
  EXPECT_EQ(harness.desktop().fileRequests[0].fileName, "admin.vlt");
  EXPECT_EQ(harness.desktop().fileRequests[0].initialDirectory, before);
}

TEST_F(SystemSettingsFormTest, CancelPutsTheStoredValuesBackButKeepsSomeTypedOnes) {
  harness.start();
  control<QLineEdit>("Edit1")->setText("typed name");
  control<QLineEdit>("Edit17")->setText("typed site");
  control<QComboBox>("ComboBox2")->setCurrentIndex(4);
  // Cancel restores the stored buyer name but leaves the typed website and the decimals choice as
  // they are.
  harness.run("Tsystemscherm", "AnnulerenExecute");
  EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "");
  EXPECT_EQ(control<QLineEdit>("Edit17")->text(), "typed site");
  EXPECT_EQ(control<QComboBox>("ComboBox2")->currentText(), "4");
  EXPECT_EQ(storedParameters(harness).buyerName, "") << "nothing written";
}

TEST_F(SystemSettingsFormTest, ASaveThatCannotOpenTheFileWritesNothing) {
  harness.start();
  std::string before = testing::readFile(harness.path("sysparm010000.vlt"));
  ::chmod(harness.path("sysparm010000.vlt").c_str(), 0444);
  control<QLineEdit>("Edit1")->setText("changed");
  {
    // The read-only mode only stops the open without privileges, so the save runs inside this
    // scope; afterwards the message names SYS5 and the file keeps its old bytes.
    testing::AsUnprivilegedUser unprivileged;
    harness.run("Tsystemscherm", "opslaanExecute");
  }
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
  // Only the Dutch case checks the window title; the others leave it null to skip that check.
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
    harness.run("Tsystemscherm", "opslaanExecute");
    // The start screen runs the caption routine when it becomes active again.
    harness.program().mainForm()->hide();
    harness.program().mainForm()->show();
    // processEvents lets the activation handler run before the captions are read.
    harness.processEvents();
    EXPECT_EQ(control<QPushButton>("Button2")->text(), QString::fromUtf8(c.save));
    // The session keeps the chosen language's name, read back through fromRecordText.
    EXPECT_EQ(fromRecordText(session().languageName), QString::fromUtf8(c.language));
    if (c.title)
      EXPECT_EQ(harness.form("Tsystemscherm")->windowTitle(), QString::fromUtf8(c.title));
  }
}

}  // namespace
}  // namespace tallymoor
