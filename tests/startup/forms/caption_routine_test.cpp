/*
 * Checks the routine that writes language texts into the controls of every form. It also checks
 * what that routine does to the session and the record store. The fixture installs the shipped
 * files and starts the program before each test, and useLanguage switches the session's language
 * through the harness. visibleTexts takes a snapshot of what a person would read, which lets two
 * runs or two languages be compared as whole maps. Other checks cover the caption table's rows,
 * texts read from the language record at fixed offsets, an empty language record, and an
 * administration code set in the session.
 */
#include "startup/forms/caption_routine.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <map>

#include "platform/record_text.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "startup/caption_table.h"
#include "startup/language_loader.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/program_harness.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

// Every text a person can read on every form, keyed by form and control.
std::map<QString, QString> visibleTexts(const QList<Form*>& forms) {
  // The map is keyed by form name alone for the title and by "form.control" for each child.
  // Children of other types get no entry. Children without an object name all share the key
  // "form." and the last one found wins, so comparisons are only sharp for named controls.
  std::map<QString, QString> texts;
  for (Form* form : forms) {
    texts[form->objectName()] = form->windowTitle();
    for (QObject* child : form->findChildren<QObject*>()) {
      QString key = form->objectName() + "." + child->objectName();
      if (auto* button = qobject_cast<QAbstractButton*>(child)) texts[key] = button->text();
      if (auto* label = qobject_cast<QLabel*>(child)) texts[key] = label->text();
      if (auto* menu = qobject_cast<QMenu*>(child)) texts[key] = menu->title();
      if (auto* action = qobject_cast<QAction*>(child)) texts[key] = action->text();
    }
  }
  return texts;
}

class CaptionRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.installShippedFiles();
    harness.start();
  }
  void useLanguage(const std::string& name) { harness.useLanguage(name); }
  ProgramHarness harness;
};

TEST_F(CaptionRoutineTest, EveryCaptionOfTheTableFindsItsControl) {
  useLanguage("Deutsch");
  for (const CaptionRow& row : captionTable()) {
    Form* form = harness.program().form(row.form);
    if (!form) continue;  // a form of a later part of the program
    SCOPED_TRACE(std::string(row.form) + "." + row.control);
    QObject* control = form->findChild<QObject*>(row.control);
    ASSERT_NE(control, nullptr);
    // setCaption returns whether the control has a caption to set, so a row that names a plain
    // container would fail here even though findChild found it.
    EXPECT_TRUE(setCaption(control, "x")) << "the control shows no caption";
  }
}

TEST_F(CaptionRoutineTest, CaptionsThatStayedEnglishComeFromTheLanguageFile) {
  useLanguage("Deutsch");
  struct Case {
    const char* form;
    const char* control;
    int offset;
  };
  const Case cases[] = {
      {"TStartscherm", "Label1", kTextUserId},
      {"TStartscherm", "Button1", kTextOk},
      {"TStartscherm", "Button3", kTextOk},
      {"TStartscherm", "Button4", kTextOk},
      {"Tsystemscherm", "Label17", 6395},
      {"TAdministrations", "Preparecopy1", 7335},
      {"TAdministrations", "Startcopyproces1", 7366},
      {"TAdministrations", "Delete", 260},
      {"Tadministrationsetting", "CheckBox7", 7066},
      {"Tadministrationsetting", "CheckBox12", 7097},
  };
  auto texts = visibleTexts(harness.program().forms());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + "." + c.control);
    QString expected = fromRecordText(session().text(static_cast<std::size_t>(c.offset)));
    // std::map's operator[] inserts an empty string for a key it lacks, so a missing control would
    // silently equal an empty expected text. This guard rules that case out.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(texts[QString(c.form) + "." + c.control], expected);
  }
  // One literal German text pins the result down, so the check does not only compare the routine
  // against the language lookup it uses itself.
  EXPECT_EQ(texts["TStartscherm.Label1"], "Benutzer-ID");
}

TEST_F(CaptionRoutineTest, RunningItTwiceGivesTheSameResult) {
  useLanguage("Nederlands");
  auto once = visibleTexts(harness.program().forms());
  // The harness already ran the routine when the language was chosen, so this second run over the
  // same forms must leave every visible text unchanged.
  runCaptionRoutine(harness.program().forms());
  EXPECT_EQ(visibleTexts(harness.program().forms()), once);
  // And another language changes them.
  useLanguage("English");
  EXPECT_NE(visibleTexts(harness.program().forms()), once);
  EXPECT_EQ(session().languageName, "English");
}

TEST_F(CaptionRoutineTest, AnEmptyLanguageRecordGivesEmptyCaptions) {
  // A default-built record makes every lookup empty, so captions become empty strings rather than
  // keeping the previous language's texts.
  session().language = LanguageRecord{};
  runCaptionRoutine(harness.program().forms());
  auto* save = harness.control<QAbstractButton>("Tsystemscherm", "Button2");
  EXPECT_EQ(save->text(), "");
  // The title keeps its fixed frame and shows empty text on both sides of the slash.
  EXPECT_EQ(harness.form("Tsystemscherm")->windowTitle(), "Tallymoor Lite 2.0.4 :  / ");
}

TEST_F(CaptionRoutineTest, ChoosingAnAdministrationMovesTheDirectoriesNotTheLanguage) {
  useLanguage("Nederlands");
  Session& s = session();
  s.administrationCode = "ACME";
  s.systemParameters.decimals = 3;
  s.systemParameters.currencySymbol = '$';
  LanguageRecord before = s.language;
  runCaptionRoutine(harness.program().forms());
  // The administration directory is the base data directory with the code and a trailing slash
  // appended, so "ACME" gives base + "ACME/". The base directory itself stays unchanged.
  EXPECT_EQ(recordStore().administrationDirectory, s.baseDataDirectory + "ACME/");
  EXPECT_EQ(s.systemParameters.directory, s.baseDataDirectory + "ACME/");
  EXPECT_EQ(recordStore().baseDataDirectory, s.baseDataDirectory);
  EXPECT_EQ(numberFormat().decimals, 3);
  EXPECT_EQ(numberFormat().currencySymbol, '$');
  // The language record is compared byte for byte after encoding, which proves the routine reads
  // the language and never rewrites it.
  EXPECT_EQ(s.language.encode(), before.encode());
  EXPECT_EQ(s.helpBlock.fileCaption, "Bestand");
  EXPECT_EQ(s.helpBlock.languageName, "Nederlands");
}

}  // namespace
}  // namespace tallymoor
