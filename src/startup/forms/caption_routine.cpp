/*
 * Puts the texts of the current language on the forms. It first does the start screen's title and
 * menu label, then the session's language name and the values shared by the record store, the
 * number format and the help block. After that it applies the window titles and captions from the
 * tables, and finally each form's own applyLanguage. Forms and controls are found by object name,
 * and a row whose form or control is not there is skipped.
 */
#include "startup/forms/caption_routine.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include "platform/form.h"
#include "platform/record_text.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "startup/caption_table.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "startup/web_pages.h"

namespace tallymoor {
namespace {

// Linear search by object name; null when no form carries the name.
Form* findForm(const QList<Form*>& forms, const char* className) {
  for (Form* form : forms)
    if (form->objectName() == QLatin1String(className)) return form;
  return nullptr;
}

// Where the files of the chosen administration are, for the record store and the forms.
void refreshSharedValues() {
  Session& s = session();
  RecordStore& store = recordStore();
  // The administration's directory is the base data directory with the code and a "/" after it: a
  // base of "D:/data/" and a code of "ADM1" give "D:/data/ADM1/".
  s.systemParameters.directory = s.baseDataDirectory + s.administrationCode + "/";
  store.baseDataDirectory = s.baseDataDirectory;
  store.administrationDirectory = s.systemParameters.directory;
  NumberFormat& format = numberFormat();
  format.decimals = s.systemParameters.decimals;
  format.currencySymbol = s.systemParameters.currencySymbol;
  format.amountFormat = s.systemParameters.amountFormat;
  // The help block every form hands to the viewer.
  s.helpBlock = {s.text(kTextFile), s.text(kTextExit), s.text(kTextCancel),
                 s.systemParameters.languageName.substr(0, 10), s.text(kTextHelpTitle)};
}

}  // namespace

// The checks go from the most common caption holders down; QAbstractButton covers push buttons,
// check boxes and tool buttons. Any other kind of control is left unchanged and gives false.
bool setCaption(QObject* control, const QString& caption) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(caption);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(caption);
  } else if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(caption);
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    action->setText(caption);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(caption);
  } else {
    return false;
  }
  return true;
}

void runCaptionRoutine(const QList<Form*>& forms) {
  Session& s = session();
  // "TStartscherm" is the class name under which StartScreenForm is built.
  if (Form* start = findForm(forms, "TStartscherm")) {
    start->setWindowTitle(QString(kProgramTitle) + " : Menu ");
    if (auto* label5 = start->findChild<QLabel*>("Label5"))
      label5->setText(" " + languageText(kTextMainMenu) + " (" +
                      fromRecordText(s.administrationName) + ")");
  }
  // The text at offset 0 of the language record becomes the session's language name before the
  // shared values are refreshed.
  s.languageName = s.text(0);
  refreshSharedValues();

  // A window title reads as the program title, then the menu group, then the form's own menu
  // entry.
  for (const WindowTitleRow& row : windowTitleTable())
    if (Form* form = findForm(forms, row.form))
      form->setWindowTitle(QString(kProgramTitle) + " : " + languageText(row.groupOffset) + " / " +
                           languageText(row.entryOffset));
  for (const CaptionRow& row : captionTable()) {
    Form* form = findForm(forms, row.form);
    if (!form) continue;
    if (QObject* control = form->findChild<QObject*>(row.control))
      setCaption(control, languageText(row.offset));
  }
  // Runs after the table, so whatever a form sets here wins over a table caption for the same
  // control.
  for (Form* form : forms) form->applyLanguage();
}

QString webPageForLanguage(const QString& language) {
  // Goes through the record-text overload and converts the result back to a QString.
  return fromRecordText(webPageForLanguage(toRecordText(language)));
}

}  // namespace tallymoor
