/*
 * Builds and runs the administration list form: a `ListEditor` of administration rows shown in a
 * grid, with entry fields on the left and Select, Add, Up, Down, Delete, Save and Cancel reached
 * from buttons, tool buttons, menus and keys. `load` fills the editor from the record store and
 * remembers the file fingerprint. Select moves a row into the entry fields and Add moves the
 * fields back into the list through the editor's new-entry hook. `saveList` writes the rows
 * against that fingerprint and reloads the rows as written. The copy panel is built here but is
 * only hidden and disabled.
 */
#include "administrations/forms/administrations_form.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "administrations/administration_directory.h"
#include "platform/column_headings.h"
#include "platform/desktop.h"
#include "platform/list_editor_keys.h"
#include "platform/record_text.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/program_texts.h"
#include "startup/session.h"
#include "startup/web_pages.h"

namespace tallymoor {
namespace {

// The entry fields and the members of the administration they show. Longer codes are cut
// when added, so the code field has no limit of its own.
const std::vector<FieldBinding<AdministrationRow>> kEntryFields = {
    {"Edit1", &AdministrationRow::code},
    {"Edit2", &AdministrationRow::name, static_cast<int>(kAdministrationNameLength)},
    {"Edit3", &AdministrationRow::memo, static_cast<int>(kAdministrationMemoLength)},
    {"Edit4", &AdministrationRow::creator, static_cast<int>(kAdministrationCreatorLength)},
    {"Edit5", &AdministrationRow::creationStamp, static_cast<int>(kAdministrationStampLength)},
};

// Why Add refused a code whose directory the program could not keep; the others are the
// values of NewAdministrationCheck.
constexpr int kDirectoryProblemReason = 100;

}  // namespace

AdministrationsForm::AdministrationsForm(QWidget* parent) : ListForm("TAdministrations", parent) {
  ListEditorHooks<AdministrationRow> hooks;
  // Gathers the codes of all rows in the list, then runs `checkNewAdministration` on the new code;
  // a refusal carries the check's own value as its reason, which `Image3Click` switches on.
  hooks.checkNewEntry = [this](const std::vector<AdministrationRow>& rows,
                               const AdministrationRow& entry) {
    std::vector<std::string> codes;
    for (const AdministrationRow& row : rows) codes.push_back(row.code);
    if (const NewAdministrationCheck check = checkNewAdministration(codes, entry.code);
        check != NewAdministrationCheck::Valid)
      return NewEntryCheck{false, static_cast<int>(check), {}};
    // The code must also leave its directory within what the program can keep.
    directoryProblem_ = administrationDirectoryProblem(session().baseDataDirectory, entry.code);
    // Reached only for a valid code: an empty problem text accepts the entry and the reason is
    // then unused; otherwise the text stays in `directoryProblem_` for the default case in
    // `Image3Click`.
    return NewEntryCheck{directoryProblem_.empty(), kDirectoryProblemReason, {}};
  };
  // No creator and no stamp: the next Save stamps the entry and makes its directory.
  hooks.stamp = [](AdministrationRow& entry) {
    entry.creator.clear();
    entry.creationStamp.clear();
  };
  // The hooks capture `this`; they run only inside `list_`, a member that lives exactly as long as
  // the form.
  list_ = ListEditor<AdministrationRow>(std::move(hooks));

  setWindowTitle("Administrations");

  // The actions, each reached from a button, a tool button and a menu item.
  save_ = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), "Save", this);
  save_->setObjectName("Save");
  connect(save_, &QAction::triggered, this, &AdministrationsForm::SaveExecute);
  delete_ = new QAction(style()->standardIcon(QStyle::SP_TrashIcon), "Delete", this);
  delete_->setObjectName("Delete");
  connect(delete_, &QAction::triggered, this, &AdministrationsForm::DeleteExecute);
  auto* cancel = new QAction("Cancel", this);
  cancel->setObjectName("Cancel");
  connect(cancel, &QAction::triggered, this, &AdministrationsForm::CancelExecute);
  addActions({save_, delete_, cancel});

  QMenu* file1 = menuBar()->addMenu("File");
  file1->setObjectName("File1");
  // The menu item is its own action, connected straight to `SaveExecute` rather than sharing
  // `save_`, so `setSaveEnabled` has to switch it separately.
  save1_ = file1->addAction("Save", this, &AdministrationsForm::SaveExecute);
  save1_->setObjectName("Save1");
  QMenu* actions1 = menuBar()->addMenu("Actions");
  actions1->setObjectName("Actions1");
  actions1->addAction("Select", this, &AdministrationsForm::Selectleft1Click)
      ->setObjectName("Selectleft1");
  actions1->addAction("Add", this, &AdministrationsForm::Postright1Click)
      ->setObjectName("Postright1");
  actions1->addAction("Delete", this, &AdministrationsForm::DeleteExecute)
      ->setObjectName("Delete1");
  actions1->addSeparator();
  // Neither copy item is connected to a slot; their enabled state is set near the end of the
  // constructor and in `hideCopyPanel`.
  preparecopy1_ = actions1->addAction("Prepare copy");
  preparecopy1_->setObjectName("Preparecopy1");
  startcopyproces1_ = actions1->addAction("Start copy proces");
  startcopyproces1_->setObjectName("Startcopyproces1");
  addHelpMenu({"Brookfellhelp1", "Brookfell help"},
              {"BrookfellAdministrationshelp1", "Brookfell Administrations help"});

  QToolBar* toolBar = addFormToolBar();
  QToolButton* toolButton1 = addToolButton(toolBar, "ToolButton1", QStyle::SP_ArrowLeft, "Select");
  QToolButton* toolButton2 = addToolButton(toolBar, "ToolButton2", QStyle::SP_ArrowRight, "Add");
  // The Save and Delete tool buttons take `save_` and `delete_` as their default actions, so they
  // follow those actions' enabled state; the other tool buttons use clicked signals.
  addToolButton(toolBar, "ToolButton3", QStyle::SP_DialogSaveButton, "Save")
      ->setDefaultAction(save_);
  addToolButton(toolBar, "ToolButton4", QStyle::SP_TrashIcon, "Delete")->setDefaultAction(delete_);
  QToolButton* toolButton7 =
      addToolButton(toolBar, "ToolButton7", QStyle::SP_DialogHelpButton, "Help");

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  layout->addLayout(top, 1);

  // Entry fields on the left, the list on the right, the moves between them.
  auto* entry = new QVBoxLayout;
  auto* fields = new QGridLayout;
  label4_ = addLabel(central, "Label4", "Shortnaem");
  edit1_ = addEdit(central, "Edit1", 0);
  edit2_ = addEdit(central, "Edit2", 0);
  edit3_ = addEdit(central, "Edit3", 0);
  edit4_ = addEdit(central, "Edit4", 0);
  edit5_ = addEdit(central, "Edit5", 0);
  // The fields are made without a length, and `limitFields` then applies the lengths listed in
  // `kEntryFields`; Edit1 has none there, so codes are cut only when added.
  limitFields(kEntryFields);
  // Creator and stamp are display only; click focus keeps them out of keyboard focus, and they are
  // also left out of the tab chain.
  for (QLineEdit* display : {edit4_, edit5_}) {
    display->setReadOnly(true);
    display->setFocusPolicy(Qt::ClickFocus);
  }
  // Fields without a label of their own say what they hold, inside the field and as a tip.
  describeUnlabelled(edit4_, "Created by");
  describeUnlabelled(edit5_, "Created on");
  fields->addWidget(label4_, 0, 0);
  fields->addWidget(edit1_, 0, 1);
  fields->addWidget(addLabel(central, "Label5", "Administration name"), 1, 0);
  fields->addWidget(edit2_, 1, 1);
  fields->addWidget(addLabel(central, "Label6", "Memo"), 2, 0);
  fields->addWidget(edit3_, 2, 1);
  auto* stamps = new QHBoxLayout;
  stamps->addWidget(edit4_);
  stamps->addWidget(edit5_);
  fields->addLayout(stamps, 3, 1);
  fields->setColumnStretch(1, 1);
  entry->addLayout(fields);
  entry->addStretch(1);
  auto* buttons = new QHBoxLayout;
  auto addButton = [&](const char* name, const QString& text) {
    auto* button = new QPushButton(text, central);
    button->setObjectName(name);
    button->setAutoDefault(true);  // Enter on the focused button presses it
    buttons->addWidget(button);
    return button;
  };
  save2_ = addButton("Save2", "Save and Exit");
  QPushButton* button3 = addButton("Button3", "Delete");
  QPushButton* button2 = addButton("Button2", "Cancel");
  button1_ = addButton("Button1", "Prepare copy");
  buttons->addStretch(1);
  entry->addLayout(buttons);
  top->addLayout(entry, 2);

  auto addImage = [&](const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    return makeImage(central, name, icon, tip);
  };
  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  QPushButton* image4 = addImage("Image4", QStyle::SP_ArrowLeft, "Select (Alt+Left)");
  QPushButton* image3 = addImage("Image3", QStyle::SP_ArrowRight, "Add (Alt+Right)");
  moves->addWidget(image4);
  moves->addWidget(image3);
  moves->addStretch(1);
  top->addLayout(moves);

  auto* list = new QVBoxLayout;
  list->addWidget(addLabel(central, "Label7", "Administrations"));
  grid_ = makeGrid(central, columns());
  list->addWidget(grid_, 1);
  auto* upDown = new QHBoxLayout;
  QPushButton* image1 = addImage("Image1", QStyle::SP_ArrowUp, "Up (Ctrl+Up)");
  QPushButton* image2 = addImage("Image2", QStyle::SP_ArrowDown, "Down (Ctrl+Down)");
  upDown->addWidget(image1);
  upDown->addWidget(image2);
  upDown->addStretch(1);
  list->addLayout(upDown);
  top->addLayout(list, 3);

  // The copy panel: opened by Prepare copy, hidden in every other state of the form.
  panel2_ = new QWidget(central);
  panel2_->setObjectName("Panel2");
  auto* panel = new QGridLayout(panel2_);
  comboBox1_ = new QComboBox(panel2_);
  comboBox1_->setObjectName("ComboBox1");
  comboBox1_->setEditable(true);
  comboBox2_ = new QComboBox(panel2_);
  comboBox2_->setObjectName("ComboBox2");
  comboBox2_->setEditable(true);
  radioGroup1_ = new QGroupBox("Select content to copy :", panel2_);
  radioGroup1_->setObjectName("RadioGroup1");
  auto* choices = new QVBoxLayout(radioGroup1_);
  fullCopy_ = new QRadioButton("Full copy of a administration", radioGroup1_);
  ledgerCopy_ = new QRadioButton("General Ledger in a new administration.", radioGroup1_);
  fullCopy_->setChecked(true);
  choices->addWidget(fullCopy_);
  choices->addWidget(ledgerCopy_);
  dateTimePicker1_ = new QDateEdit(panel2_);
  dateTimePicker1_->setObjectName("DateTimePicker1");
  dateTimePicker1_->setCalendarPopup(true);
  dateTimePicker1_->setMinimumDate(QDate(2000, 1, 1));
  QLabel* label10 = addLabel(panel2_, "Label10", "firstdate");
  label10->hide();
  dateTimePicker1_->hide();
  button4_ = new QPushButton("Start copy proces", panel2_);
  button4_->setObjectName("Button4");
  auto* button6 = new QPushButton("Cancel", panel2_);
  button6->setObjectName("Button6");
  panel->addWidget(addLabel(panel2_, "Label3", "Combobox sort order :"), 0, 0, 1, 2);
  panel->addWidget(addLabel(panel2_, "Label8", "Copy from:"), 1, 0);
  panel->addWidget(comboBox1_, 1, 1);
  panel->addWidget(addLabel(panel2_, "Label9", "Copy to:"), 2, 0);
  panel->addWidget(comboBox2_, 2, 1);
  panel->addWidget(radioGroup1_, 1, 2, 2, 1);
  panel->addWidget(label10, 3, 0);
  panel->addWidget(dateTimePicker1_, 3, 1);
  panel->addWidget(button4_, 4, 1);
  panel->addWidget(button6, 4, 2);
  layout->addWidget(panel2_);

  // The tab chain covers only the entry fields, the list and its buttons; the read-only fields and
  // the copy panel are not in it.
  setTabChain(
      {edit1_, edit2_, edit3_, image3, grid_, image4, image1, image2, save2_, button3, button2});

  connect(image1, &QPushButton::clicked, this, &AdministrationsForm::Image1Click);
  connect(image2, &QPushButton::clicked, this, &AdministrationsForm::Image2Click);
  connect(image3, &QPushButton::clicked, this, &AdministrationsForm::Image3Click);
  connect(image4, &QPushButton::clicked, this, &AdministrationsForm::Image4Click);
  connect(toolButton1, &QToolButton::clicked, this, &AdministrationsForm::ToolButton1Click);
  connect(toolButton2, &QToolButton::clicked, this, &AdministrationsForm::ToolButton2Click);
  connect(toolButton7, &QToolButton::clicked, this, &AdministrationsForm::ToolButton7Click);
  connect(save2_, &QPushButton::clicked, save_, &QAction::trigger);
  connect(button3, &QPushButton::clicked, delete_, &QAction::trigger);
  connect(button2, &QPushButton::clicked, cancel, &QAction::trigger);
  connect(button6, &QPushButton::clicked, this, &AdministrationsForm::Button6Click);
  // A double click on any cell acts as Select on the grid's current row.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &AdministrationsForm::Image4Click);
  // Code, name and memo drive Save: typing into any of them hides the copy panel and disables Save
  // until all three are empty again.
  for (QLineEdit* field : {edit1_, edit2_, edit3_})
    connect(field, &QLineEdit::textChanged, this, &AdministrationsForm::entryFieldsChanged);
  // Copying an administration comes with the copy panel; until then it cannot be chosen.
  button1_->setEnabled(false);
  preparecopy1_->setEnabled(false);
  hideCopyPanel();
  resize(900, 560);

  // `FormCreate` only calls `load`; an exception from the read is shown in a message box and
  // construction still completes.
  try {
    FormCreate();
  } catch (const std::exception& e) {
    // A failed read at program start: say so, the program goes on with an empty list.
    desktop().showMessage(QString::fromLocal8Bit(e.what()));
  }
}

void AdministrationsForm::applyLanguage() {
  grid_->setHorizontalHeaderLabels({languageText(kTextShortName),
                                    languageText(kTextAdministrationName), languageText(kTextMemo),
                                    "", ""});
  // The last two headings are empty, matching the creator and stamp columns.
  widenColumnsToHeadings(*grid_);
  fullCopy_->setText(languageText(kTextFullCopy));
  ledgerCopy_->setText(languageText(kTextLedgerCopy));
  // The creator field's meaning has a text of its own; the creation date keeps its English.
  edit4_->setToolTip(languageText(kTextCreatedBy));
  edit4_->setPlaceholderText(languageText(kTextCreatedBy));
  // The arrow buttons and tool buttons show no caption: their tips say what they do.
  applyLanguageTips(*this, {{"ToolButton1", kTextSelect},
                            {"ToolButton2", kTextAdd},
                            {"ToolButton3", kTextSave},
                            {"ToolButton7", kTextHelp, "F1"},
                            {"Image4", kTextSelect, "Alt+Left"},
                            {"Image3", kTextAdd, "Alt+Right"},
                            {"Image1", kTextUp, "Ctrl+Up"},
                            {"Image2", kTextDown, "Ctrl+Down"}});
}

std::vector<ListColumn<AdministrationRow>> AdministrationsForm::columns() const {
  // Turns a pointer to a string member into a column getter that converts the stored record text
  // for display.
  auto text = [](std::string AdministrationRow::*member) {
    return [member](const AdministrationRow& row) { return fromRecordText(row.*member); };
  };
  return {
      {"Shortnaem", text(&AdministrationRow::code), 110},
      {"Administration name", text(&AdministrationRow::name)},
      {"Memo", text(&AdministrationRow::memo), 0, true},
      {"", text(&AdministrationRow::creator), 0, true},
      {"", text(&AdministrationRow::creationStamp), 0, true},
  };
}

void AdministrationsForm::showList() { ListForm::showList(*grid_, list_, columns(), kCodeColumn); }

// The place may equal the list size, the empty row after the last administration; `Image4Click`
// checks for that with `onRow`.
void AdministrationsForm::takeGridPlace() { list_.setCurrent(gridPlace(*grid_, list_.size())); }

int AdministrationsForm::count() const { return static_cast<int>(list_.size()); }

std::vector<AdministrationRow> AdministrationsForm::rows() const { return list_.rows(); }

void AdministrationsForm::clearEntryFields() {
  for (QLineEdit* edit : {edit1_, edit2_, edit3_, edit4_, edit5_}) edit->clear();
}

// Creator and stamp are not checked: they are read-only, are filled only by Select, and are
// cleared together with the rest.
bool AdministrationsForm::entryFieldsEmpty() const {
  return edit1_->text().isEmpty() && edit2_->text().isEmpty() && edit3_->text().isEmpty();
}

bool AdministrationsForm::saveEnabled() const { return save_->isEnabled(); }

// Three controls must be switched: the action, the menu item and the Save and Exit button; the
// Save tool button follows `save_` through its default action.
void AdministrationsForm::setSaveEnabled(bool enabled) {
  save_->setEnabled(enabled);
  save1_->setEnabled(enabled);
  save2_->setEnabled(enabled);
}

void AdministrationsForm::entryFieldsChanged() {
  hideCopyPanel();
  // Save needs both empty entry fields and an editor that would allow saving, which, as `saveList`
  // handles it, covers an entry still taken out.
  setSaveEnabled(entryFieldsEmpty() && list_.canSave().done());
}

void AdministrationsForm::hideCopyPanel() {
  panel2_->hide();
  comboBox1_->setEnabled(false);
  comboBox2_->setEnabled(false);
  dateTimePicker1_->setEnabled(false);
  button4_->setEnabled(false);
  startcopyproces1_->setEnabled(false);
}

void AdministrationsForm::FormCreate() { load(); }

// Every activation rereads the file, so edits that were not saved are dropped when the form is
// shown again.
void AdministrationsForm::FormActivate() {
  load();
  hideCopyPanel();
}

// Clears the status, empties the entry fields, rebuilds the editor and grid from the store, and
// enables Save only after a successful read with at least one row.
void AdministrationsForm::load() {
  clearStatus();
  setStatus({}, StatusKind::Plain);
  clearEntryFields();
  const bool read = loadList(list_, [this] {
    AdministrationList list = loadAdministrations(recordStore());
    // The fingerprint changes only when the file was opened; after a failed open the earlier
    // fingerprint stays for the next save.
    if (list.opened) loadedAs_ = list.fingerprint;
    return list;
  });
  showList();
  setSaveEnabled(read && count() > 0);
}

void AdministrationsForm::Image4Click() {
  clearStatus();
  // Only one entry can be out at a time: a code in the fields or an entry already taken out
  // refuses Select.
  if (!edit1_->text().isEmpty() || list_.takenOut()) {
    showError(languageText(kTextEntryInUse));
    return;
  }
  takeGridPlace();
  if (!list_.onRow()) return;  // the empty place after the list holds nothing
  // Copied before `select`, because `select` removes the row from the list.
  const AdministrationRow taken = list_.rows()[list_.current()];
  // The row below moves up into the current place, so Add puts the entry back here.
  (void)list_.select();
  showList();
  showEntry(kEntryFields, taken);
  // Save stays off while an entry is out of the list; Add or Delete turns it back on.
  setSaveEnabled(false);
}

void AdministrationsForm::Image3Click() {
  clearStatus();
  AdministrationRow entry;
  // Reads every bound field; the code is then checked and replaced from the raw field text.
  readEntry(kEntryFields, entry);
  // A character the list cannot hold would be stored as "?", which another code may be too.
  if (!fitsWindows1252(edit1_->text().toStdString())) {
    showError(
        fromRecordText(programText(ProgramText::AdministrationCodeCharacters)).arg(edit1_->text()));
    return;
  }
  // The code is converted to record text and passed through `storedAdministrationCode`, so a
  // longer code is cut here before the checks in the hook.
  entry.code = storedAdministrationCode(toRecordText(edit1_->text()));
  takeGridPlace();
  // `add` runs the `checkNewEntry` hook from the constructor; a refused entry stays in the fields.
  const ListEditOutcome outcome = list_.add(entry);
  if (!outcome.done()) {
    switch (outcome.reason) {
      case static_cast<int>(NewAdministrationCheck::CodeMissing):
        showError(label4_->text() + languageText(kTextMustBeFilledIn));
        break;
      case static_cast<int>(NewAdministrationCheck::UnusableCode):
        showError(fromRecordText(unusableCodeMessage(entry.code)));
        break;
      case static_cast<int>(NewAdministrationCheck::Duplicate):
        showError(languageText(kTextEntryExists));
        break;
      // Covers `kDirectoryProblemReason` and any reason not listed above, all shown with the last
      // directory problem text.
      default:
        showError(fromRecordText(directoryProblem_));
        break;
    }
    return;
  }
  showList();
  clearEntryFields();
  // Save returns after a successful Add unless the editor recorded a failed load.
  setSaveEnabled(!list_.loadFailedFlag());
}

void AdministrationsForm::Image1Click() {
  clearStatus();
  takeGridPlace();
  const ListEditOutcome outcome = list_.up();
  // Both limit texts are passed; the editor's outcome decides which one, if either, is shown.
  showMoveOutcome(outcome, languageText(kTextTopOfList), languageText(kTextBottomOfList));
  // The grid is rebuilt only when a row actually moved.
  if (outcome.done()) showList();
}

void AdministrationsForm::Image2Click() {
  clearStatus();
  takeGridPlace();
  const ListEditOutcome outcome = list_.down();
  showMoveOutcome(outcome, languageText(kTextTopOfList), languageText(kTextBottomOfList));
  if (outcome.done()) showList();
}

// Drops whatever entry the editor holds as taken out; the outcome is ignored and the fields are
// cleared either way.
void AdministrationsForm::DeleteExecute() {
  clearStatus();
  // The taken-out entry is dropped from the list; its directory stays on disk.
  (void)list_.remove();
  clearEntryFields();
  setSaveEnabled(!list_.loadFailedFlag());
}

void AdministrationsForm::SaveExecute() {
  // The form closes only when `saveList` wrote the file.
  if (saveList()) close();
}

// Refuses with a code in the entry fields or when the editor refuses, then writes the rows stamped
// with the session user and the program clock, against the fingerprint from the last load.
bool AdministrationsForm::saveList() {
  clearStatus();
  if (!edit1_->text().isEmpty()) {
    showError(languageText(kTextEntryInUse));
    return false;
  }
  if (!list_.canSave().done()) {
    showSaveRefusal(list_, languageText(kTextEntryInUse));
    return false;
  }
  AdministrationSave outcome =
      saveAdministrations(recordStore(), rows(), session().userId(), programClock(), loadedAs_);
  // A refused save, for instance over a file changed since it was read, is reported on the status
  // line; any other failure goes to a message box.
  if (outcome.refused) {
    showError(fromRecordText(outcome.message));
    return false;
  }
  if (!outcome.ok()) {
    desktop().showMessage(fromRecordText(outcome.message));
    return false;
  }
  // The new fingerprint lets a later save from this form pass the change check against its own
  // write.
  loadedAs_ = outcome.fingerprint;
  // The list as written, with the stamps of the new entries, at the same place.
  const std::size_t place = list_.current();
  list_.load(std::move(outcome.rows));
  list_.setCurrent(place);
  showList();
  return true;
}

void AdministrationsForm::CancelExecute() {
  clearStatus();
  // Reloading before closing drops the working copy, so the next use starts from the file.
  load();
  close();
}

void AdministrationsForm::Button6Click() { hideCopyPanel(); }

// Maps the list-editor keys onto the same slots as the buttons; only Save is guarded here, so a
// key never saves while Save is disabled.
bool AdministrationsForm::previewKey(QKeyEvent* event) {
  ListEditorKeys keys;
  keys.cancel = [this] { CancelExecute(); };
  keys.moveUp = [this] { Image1Click(); };
  keys.moveDown = [this] { Image2Click(); };
  keys.save = [this] {
    if (saveEnabled()) SaveExecute();
  };
  keys.remove = [this] { DeleteExecute(); };
  keys.select = [this] { Image4Click(); };
  keys.add = [this] { Image3Click(); };
  keys.list = grid_;
  keys.entryFields = {edit1_, edit2_, edit3_};
  return previewListKey(keys, event);
}

}  // namespace tallymoor
