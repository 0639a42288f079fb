// F1, the help button and every entry of a form's Help menu open the viewer at the form's
// own marker (or at the general one); the homepage entry opens the page of the language.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "administrations/admin_settings.h"
#include "platform/form.h"
#include "record-store/record_store.h"
#include "records/admin_settings_record.h"
#include "records/byte_codec.h"
#include "startup/forms/caption_routine.h"
#include "startup/session.h"
#include "support/program_harness.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

// A form as the main menu opens it: the set it hands over, the control that has the
// focus for F1, its help button and the entries of its Help menu.
struct HelpCase {
  const char* formClass;
  const char* handedOverSet;
  const char* focusControl;
  const char* helpButton;
  std::vector<const char*> helpItems;  // its own help, general help, tutorial, about
  QString marker;
};

const std::vector<HelpCase> kForms = {
    {"TUsers",
     "USE",
     "Edit1",
     "ToolButton7",
     {"BrookfellUsersHelp1", "BrookfellHelp1", "Tutorial1", "About1"},
     "<USE00>"},
    {"TAdministrations",
     nullptr,
     "StringGrid1",
     "ToolButton7",
     {"BrookfellAdministrationshelp1", "Brookfellhelp1", "Tutorial1", "About1"},
     "<ADM00>"},
    {"Tadministrationsetting",
     "GLA;ADS",
     "Edit1",
     "ToolButton8",
     {"BrookfellAdministrationsettingshelp1", "Brookfellhelp1", "Tutorial1", "About1"},
     "<ADS00>"},
    {"TLedgercategory",
     "GLC;",
     "StringGrid1",
     "ToolButton6",
     {"BrookfellGLcategoryHelp1", "BrookfellHelp1", "Tutorial1", "About1"},
     "<GLC00>"},
    {"TLedger",
     "FRZ;GLA;GLC",
     "StringGrid1",
     "ToolButton9",
     {"GLAccountformHelp1", "BrookfellHelp1", "Tutorial1", "About1"},
     "<GLA00>"},
    {"Tpartners2",
     "GLA",
     "Edit1",
     "ToolButton8",
     {"BrookfellPartnersHelp1", "BrookfellHelp1", "Tutorial1", "About1"},
     "<SUP00>"},
    {"Tboeking",
     "IFS;GLA;JVT",
     "Edit3",
     "ToolButton8",
     {"BrookfellJournalizehelp1", "BrookfellHelp1", "Tutorial1", "About1"},
     "<JVO00>"},
};

void sendF1(QWidget* target) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// The program started with administration ACME chosen, its files empty but for the
// settings, and the form shown in place of the menu as the menu shows it.
Form* openFromMenu(ProgramHarness& harness, const HelpCase& c) {
  std::filesystem::create_directories(harness.path("data/ACME"));
  for (const char* file :
       {"user.vlt", "data/admin.vlt", "data/ACME/ledgerct.vlt", "data/ACME/ledger.vlt"})
    testing::writeFile(harness.path(file), "");
  const Bytes settings = defaultSettings().encode();
  testing::writeFile(harness.path("data/ACME/adminset.vlt"),
                     std::string(settings.begin(), settings.end()));
  harness.start();
  EXPECT_TRUE(harness.program().started());
  session().systemParameters.lastLogin = "ADMIN1";
  session().administrationCode = "ACME";
  session().administrationName = "Acme Ltd";
  recordStore().administrationDirectory = harness.path("data/ACME/");
  runCaptionRoutine(harness.program().forms());
  if (c.handedOverSet) {
    EXPECT_EQ(recordStore().OpenFileSet(c.handedOverSet), RecordStore::kOk);
  }
  Form* form = harness.form(c.formClass);
  harness.program().mainForm()->showModalHidingCaller(form);
  harness.processEvents();
  EXPECT_TRUE(form->isVisible());
  return form;
}

TEST(FormHelp, EveryWayToHelpOpensTheViewerAtTheFormsMarker) {
  for (const HelpCase& c : kForms) {
    SCOPED_TRACE(c.formClass);
    ProgramHarness harness;
    Form* form = openFromMenu(harness, c);
    ASSERT_TRUE(form && form->isVisible());
    QStringList markers;
    Form::setHelpHandler([&](Form* caller, const QString& marker) {
      EXPECT_EQ(caller, form);
      markers << marker;
    });
    sendF1(harness.control<QWidget>(c.formClass, c.focusControl));
    harness.control<QToolButton>(c.formClass, c.helpButton)->click();
    for (const char* item : c.helpItems) {
      QAction* action = form->findChild<QAction*>(item);
      ASSERT_NE(action, nullptr) << item;
      action->trigger();
    }
    Form::setHelpHandler({});
    EXPECT_EQ(markers, QStringList({c.marker, c.marker, c.marker, "", "<TUT00>", "<ABO00>"}));

    for (const char* language : {"English", "Nederlands", "Deutsch"}) {
      SCOPED_TRACE(language);
      session().languageName = language;
      harness.desktop().openedUrls.clear();
      form->findChild<QAction*>("Brookfellhomepage1")->trigger();
      EXPECT_EQ(harness.desktop().openedUrls, QStringList{webPageForLanguage(language)});
    }
  }
}

}  // namespace
}  // namespace tallymoor
