/*
 * Implements the harness that runs the program inside a temporary start directory. The constructor
 * records the current directory, moves into the start directory, points the record store there,
 * resets the number format and installs the scripted desktop; the destructor undoes these in
 * reverse order. Tests reach forms through `form`, which every other lookup uses. `run` decides
 * whether an action is a slot or a QAction before invoking it inside `runUserAction`.
 */
#include "support/program_harness.h"

#include <QAction>

#include <unistd.h>

#include <QApplication>
#include <QMetaObject>
#include <filesystem>

#include "platform/application.h"
#include "platform/form_pictures.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "records/system_parameters_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_loader.h"
#include "startup/main_menu.h"
#include "startup/session.h"
#include "support/temp_directory.h"

namespace tallymoor::testing {

ProgramHarness::ProgramHarness() {
  char buffer[4096];
  // When getcwd fails, for example on a path longer than 4096 bytes, "/" becomes the directory the
  // destructor returns to.
  previousDirectory_ = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
  if (::chdir(start_.path().c_str()) != 0) ADD_FAILURE() << "cannot enter the start directory";
  resetRecordStore(start_.path());
  numberFormat() = NumberFormat{};
  setDesktop(&desktop_);
}

ProgramHarness::~ProgramHarness() {
  // The program is destroyed and its pending events handled before the desktop is cleared, so
  // dialogs raised while forms close still reach the scripted desktop.
  program_.reset();
  processEvents();
  setDesktop(nullptr);
  resetRecordStore(previousDirectory_);
  (void)::chdir(previousDirectory_.c_str());
}

void ProgramHarness::installShippedFiles() {
  std::filesystem::path shipped = std::filesystem::path(TALLYMOOR_BINARY_DIR) / "share";
  if (!std::filesystem::exists(shipped)) return;
  for (const auto& entry : std::filesystem::directory_iterator(shipped))
    std::filesystem::copy_file(entry.path(), start_ / entry.path().filename().string(),
                               std::filesystem::copy_options::skip_existing);
}

void ProgramHarness::startWithoutAnswering() {
  program_ = std::make_unique<Program>();
  program_->show();
  processEvents();
}

void ProgramHarness::start() {
  startWithoutAnswering();
  Form* settings = program_->form("Tsystemscherm");
  // Only a first run leaves the settings form visible; on later runs nothing is saved.
  if (program_->started() && settings && settings->isVisible())
    run("Tsystemscherm", "opslaanExecute");
}

bool ProgramHarness::showFromMenu(const QString& className) {
  Form* shown = form(className);
  if (!shown) return false;
  for (const MenuEntry& entry : menuEntries()) {
    // Entries without a form class, such as submenus or separators, are skipped.
    if (!entry.formClass || className != entry.formClass) continue;
    if (entry.openSet && recordStore().OpenFileSet(entry.openSet) != RecordStore::kOk) return false;
    program_->mainForm()->showModalHidingCaller(shown);
    processEvents();
    return true;
  }
  return false;
}

Form* ProgramHarness::form(const QString& className) {
  Form* found = program_ ? program_->form(className) : nullptr;
  EXPECT_NE(found, nullptr) << "no form " << className.toStdString();
  return found;
}

bool ProgramHarness::run(const QString& formClass, const QString& action) {
  Form* owner = form(formClass);
  if (!owner) return false;
  // The form's own slot; else an action of that name in the form (a page's action); else
  // a slot of that name on one of its pages or other parts.
  const QByteArray name = action.toLatin1();
  const QByteArray signature = QMetaObject::normalizedSignature(name + "()");
  QObject* target = owner;
  QAction* namedAction = nullptr;
  // A slot on the form itself wins over a QAction of the same name, and a QAction wins over a slot
  // on a part; the first part found with the slot is used.
  if (owner->metaObject()->indexOfMethod(signature) < 0) {
    namedAction = owner->findChild<QAction*>(action);
    if (!namedAction)
      for (QObject* part : owner->findChildren<QObject*>())
        if (part->metaObject()->indexOfMethod(signature) >= 0) {
          target = part;
          break;
        }
  }
  bool invoked = false;
  bool completed = runUserAction([&] {
    if (namedAction) {
      namedAction->trigger();
      invoked = true;
      return;
    }
    invoked = QMetaObject::invokeMethod(target, name.constData(), Qt::DirectConnection);
  });
  // When runUserAction reports failure, the lambda may never have set `invoked`, so a missing
  // action is reported only for runs that completed.
  EXPECT_TRUE(invoked || !completed)
      << formClass.toStdString() << " has no action " << action.toStdString();
  processEvents();
  return invoked && completed;
}

void ProgramHarness::processEvents() {
  // Several rounds let events posted while handling one round run as well.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool ProgramHarness::savePicture(const QString& formClass, const QString& fileName) {
  Form* owner = form(formClass);
  return owner && saveFormPicture(*owner, fileName);
}

void ProgramHarness::writeSystemLanguage(const std::string& language) {
  SystemParametersRecord parameters;
  parameters.languageName = language;
  const Bytes bytes = parameters.encode();
  // The file holds only this one record, with every field other than the language at its default.
  writeFile(path("sysparm010000.vlt"), std::string(bytes.begin(), bytes.end()));
}

void ProgramHarness::useLanguage(const std::string& language) {
  session().systemParameters.languageName = language;
  EXPECT_TRUE(loadLanguage(recordStore(), language, session().language)) << language;
  // Forms that already exist get their captions again in the new language.
  runCaptionRoutine(program_->forms());
}

}  // namespace tallymoor::testing
