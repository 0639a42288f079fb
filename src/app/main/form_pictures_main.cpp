// form-pictures DIR [LANGUAGE]: writes DIR/<form class name>.png for every form of the
// bookkeeping program, started headless in a fresh start directory, so that a person can
// look at all forms at once.

#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMetaObject>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/program.h"
#include "help/forms/help_form.h"
#include "journal/forms/journal_form.h"
#include "platform/application.h"
#include "platform/form_pictures.h"
#include "platform/record_text.h"
#include "platform/scripted_desktop.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "startup/forms/caption_routine.h"
#include "startup/forms/startup_error_form.h"
#include "startup/session.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: form-pictures DIR [LANGUAGE]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  tallymoor::Application app(argc, argv);
  const QString outputDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(outputDir);
  const std::string language = argc == 3 ? argv[2] : "English";

  // A start directory of its own, with the shipped files beside the program.
  std::string start = (fs::temp_directory_path() / "form-pictures-XXXXXX").string();
  if (!::mkdtemp(start.data()) || ::chdir(start.c_str()) != 0) {
    std::fprintf(stderr, "form-pictures: cannot make a start directory\n");
    return 1;
  }
  fs::path shipped =
      fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "share";
  std::error_code ignored;
  if (fs::exists(shipped))
    for (const auto& entry : fs::directory_iterator(shipped))
      fs::copy_file(entry.path(), fs::path(start) / entry.path().filename(),
                    fs::copy_options::skip_existing, ignored);
  tallymoor::resetRecordStore(start);
  tallymoor::ScriptedDesktop desktop;
  tallymoor::setDesktop(&desktop);

  int failures = 0;
  auto save = [&](tallymoor::Form& form, const QString& page = {}) {
    QString file = outputDir + "/" + form.objectName() + page + ".png";
    if (!tallymoor::saveFormPicture(form, file)) {
      std::fprintf(stderr, "form-pictures: cannot write %s\n", qPrintable(file));
      ++failures;
    }
  };
  {
    tallymoor::Program program;
    program.show();
    QApplication::processEvents();
    // A first run asks for the system settings. The language asked for is chosen there and
    // saved, as a person would, so every form is pictured as it opens from the menu.
    const QString languageName = QString::fromLocal8Bit(language.c_str());
    if (tallymoor::Form* settings = program.form("Tsystemscherm");
        settings && settings->isVisible()) {
      if (auto* choice = settings->findChild<QComboBox*>("ComboBox1"))
        choice->setEditText(languageName);
      QMetaObject::invokeMethod(settings, "opslaanExecute", Qt::DirectConnection);
    }
    QApplication::processEvents();
    tallymoor::Session& session = tallymoor::session();
    if (tallymoor::fromRecordText(session.systemParameters.languageName) != languageName ||
        tallymoor::fromRecordText(session.text(0)) != languageName)
      std::fprintf(stderr, "form-pictures: no language %s\n", language.c_str());
    tallymoor::runCaptionRoutine(program.forms());
    for (tallymoor::Form* form : program.forms()) {
      if (auto* help = qobject_cast<tallymoor::HelpForm*>(form)) {
        const auto& texts = session.helpBlock;
        help->setHelpBlock({tallymoor::fromRecordText(texts.fileCaption),
                            tallymoor::fromRecordText(texts.exitCaption),
                            tallymoor::fromRecordText(texts.cancelCaption),
                            tallymoor::fromRecordText(texts.languageName),
                            tallymoor::fromRecordText(texts.helpTitle)});
      }
      save(*form);
      // Each further page of a tab control as a picture of its own: FORM.2.png, ... The
      // form stays shown (off screen) meanwhile, or its activation would go back to the
      // first page.
      const auto tabControls = form->findChildren<QTabWidget*>();
      auto* journal = qobject_cast<tallymoor::JournalForm*>(form);
      if (tabControls.isEmpty() && !journal) continue;
      form->setAttribute(Qt::WA_DontShowOnScreen, true);
      form->show();
      // The journalizing form switches its pages by program.
      if (journal) {
        for (int page = 1; page < tallymoor::JournalPage::kPageCount; ++page) {
          journal->showPage(static_cast<tallymoor::JournalPage::Number>(page));
          QApplication::processEvents();  // the page lays itself out once shown
          if (journal->currentPage() == page) save(*form, "." + QString::number(page + 1));
        }
        journal->showPage(tallymoor::JournalPage::kVoucherPage);
      }
      for (auto* tabs : tabControls) {
        for (int page = 1; page < tabs->count(); ++page) {
          tabs->setCurrentIndex(page);
          save(*form, "." + QString::number(page + 1));
        }
        tabs->setCurrentIndex(0);
      }
      form->hide();
      form->setAttribute(Qt::WA_DontShowOnScreen, false);
    }
  }
  // The start-up error form as a read-only user file would show it.
  tallymoor::StartupErrorForm startupError("IO errorcode: USE5", tallymoor::kAccessDenied);
  save(startupError);

  tallymoor::setDesktop(nullptr);
  (void)::chdir("/");
  fs::remove_all(start, ignored);
  return failures == 0 ? 0 : 1;
}
