/*
 * Edits the list of GL categories in report order. load fills a ListEditor from loadCategories and
 * records the file's fingerprint. Select (Image4Click) asks findCategoryUse about the current row
 * before taking it out into the name field and kind buttons. Add puts the fields back before the
 * current row. Up and Down swap rows, and Delete drops the category that was taken out. Save
 * writes the rows with saveCategories against the loaded fingerprint. The list's inUse hook holds
 * a reference to selectingInUse_, so that flag must be set before list_.select() runs. Save and
 * Cancel are refused while the name field holds text.
 */
#include "accounts/forms/ledger_category_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "accounts/gl_category_file.h"
#include "platform/column_headings.h"
#include "platform/desktop.h"
#include "platform/list_editor_keys.h"
#include "platform/record_text.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "startup/web_pages.h"

namespace tallymoor {
namespace {

// The entry fields and the members of the category they show.
const std::vector<FieldBinding<GlCategoryRow>> kEntryFields = {
    {"Edit1", &GlCategoryRow::name, static_cast<int>(kCategoryNameLength)},
    {"Edit2", &GlCategoryRow::user},
    {"Edit3", &GlCategoryRow::timestamp},
};

// Builds the hooks the ListEditor calls. The inUse lambda keeps a reference to the form's flag,
// not a copy, so it reads whatever Image4Click stored there just before list_.select().
ListEditorHooks<GlCategoryRow> categoryHooks(const bool& selectingInUse) {
  ListEditorHooks<GlCategoryRow> hooks;
  // The enum value travels as the int reason, so AddExecute can compare it with
  // NewCategoryCheck::ListFull. No place is given, so the editor keeps its own current place.
  hooks.checkNewEntry = [](const std::vector<GlCategoryRow>& rows, const GlCategoryRow& entry) {
    const NewCategoryCheck check = checkNewCategory(rows, entry.kind, entry.name);
    return NewEntryCheck{check == NewCategoryCheck::Valid, static_cast<int>(check), {}};
  };
  // The row is ignored: the answer is the single flag that was set for the category being
  // selected.
  hooks.inUse = [&selectingInUse](const GlCategoryRow&) { return selectingInUse; };
  // No user and no timestamp: the next Save stamps the category.
  hooks.stamp = [](GlCategoryRow& entry) {
    entry.user.clear();
    entry.timestamp.clear();
  };
  return hooks;
}

}  // namespace

LedgerCategoryForm::LedgerCategoryForm(QWidget* parent)
    : ListForm("TLedgercategory", parent), list_(categoryHooks(selectingInUse_)) {
  setWindowTitle("GL categories");

  auto* save = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), "Save", this);
  save->setObjectName("Save");
  connect(save, &QAction::triggered, this, &LedgerCategoryForm::SaveExecute);
  delete_ = new QAction(style()->standardIcon(QStyle::SP_TrashIcon), "Delete", this);
  delete_->setObjectName("Delete");
  connect(delete_, &QAction::triggered, this, &LedgerCategoryForm::DeleteExecute);
  auto* cancel = new QAction(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
  cancel->setObjectName("Cancel");
  connect(cancel, &QAction::triggered, this, &LedgerCategoryForm::CancelExecute);
  // The three actions are added to the form itself, not only to buttons. The key handling in
  // previewKey still calls the slots directly, which is why each slot checks its own enabled
  // state.
  addActions({save, delete_, cancel});

  QMenu* file1 = menuBar()->addMenu("File");
  file1->setObjectName("File1");
  file1->addAction("Save", this, &LedgerCategoryForm::SaveExecute)->setObjectName("Save1");
  file1->addAction("Cancel", this, &LedgerCategoryForm::CancelExecute)->setObjectName("Cancel1");
  QMenu* run1 = menuBar()->addMenu("Run");
  run1->setObjectName("Run1");
  // select1_ and add1_ are kept so setSelectEnabled and Edit1Change can switch the menu entries
  // together with the arrow buttons.
  select1_ = run1->addAction("Select", this, &LedgerCategoryForm::Select1Click);
  select1_->setObjectName("Select1");
  add1_ = run1->addAction("Add", this, &LedgerCategoryForm::Add1Click);
  add1_->setObjectName("Add1");
  run1->addAction("Up", this, &LedgerCategoryForm::Up1Click)->setObjectName("Up1");
  run1->addAction("Down", this, &LedgerCategoryForm::Down1Click)->setObjectName("Down1");
  addHelpMenu({"BrookfellHelp1", "Brookfell Help"},
              {"BrookfellGLcategoryHelp1", "Brookfell GL category Help"});

  QToolBar* toolBar = addFormToolBar();
  auto addToolButton = [&](const char* name, QAction* action) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setDefaultAction(action);
    toolBar->addWidget(button);
    return button;
  };
  addToolButton("ToolButton1", save);
  addToolButton("ToolButton2", delete_);
  addToolButton("ToolButton3", cancel);
  // This button has no action; its click reaches ToolButton6Click through the connect further
  // down.
  auto* toolButton6 = new QToolButton(toolBar);
  toolButton6->setObjectName("ToolButton6");
  toolButton6->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  toolButton6->setToolTip("Help (F1)");
  toolBar->addWidget(toolButton6);

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QHBoxLayout(central);

  // Entry fields on the left, the list on the right, Select and Add between them.
  auto* entry = new QVBoxLayout;
  auto* label1 = new QLabel("Ledgercategory caption", central);
  label1->setObjectName("Label1");
  edit1_ = new QLineEdit(central);
  edit1_->setObjectName("Edit1");
  label1->setBuddy(edit1_);
  entry->addWidget(label1);
  entry->addWidget(edit1_);
  radioGroup1_ = new QGroupBox("Press radiobutton :", central);
  radioGroup1_->setObjectName("RadioGroup1");
  auto* kinds = new QVBoxLayout(radioGroup1_);
  radioButton1_ = new QRadioButton("Balance account", radioGroup1_);
  radioButton1_->setObjectName("RadioButton1");
  radioButton2_ = new QRadioButton("Profit and Loss account", radioGroup1_);
  radioButton2_->setObjectName("RadioButton2");
  // A new entry starts as a balance account. AddExecute reads the kind only from radioButton1_, so
  // any other state counts as profit and loss.
  radioButton1_->setChecked(true);
  kinds->addWidget(radioButton1_);
  kinds->addWidget(radioButton2_);
  entry->addWidget(radioGroup1_);
  auto addDisplay = [&](const char* name, const QString& tip) {
    auto* edit = new QLineEdit(central);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    describeUnlabelled(edit, tip);
    return edit;
  };
  edit2_ = addDisplay("Edit2", "Stored by");
  edit3_ = addDisplay("Edit3", "Stored on");
  // The marker field has no tip: setInUse fills it with kInUseMarker in red when a selected
  // category is named by accounts.
  edit4_ = addDisplay("Edit4", "");
  edit4_->setStyleSheet("color: red; font-weight: bold;");
  auto* stamps = new QHBoxLayout;
  stamps->addWidget(edit2_, 1);
  stamps->addWidget(edit3_, 2);
  entry->addLayout(stamps);
  entry->addWidget(edit4_);
  entry->addStretch(1);
  auto* buttons = new QHBoxLayout;
  auto addButton = [&](const char* name, const QString& text, QAction* action) {
    auto* button = new QPushButton(text, central);
    button->setObjectName(name);
    button->setAutoDefault(true);  // Enter on the focused button presses it
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    buttons->addWidget(button);
    return button;
  };
  QPushButton* button1 = addButton("Button1", "Save", save);
  button3_ = addButton("Button3", "Delete", delete_);
  QPushButton* button2 = addButton("Button2", "Cancel", cancel);
  buttons->addStretch(1);
  entry->addLayout(buttons);
  layout->addLayout(entry, 2);

  // The bindings in kEntryFields carry the length limit for the name (kCategoryNameLength). User
  // and timestamp have none.
  limitFields(kEntryFields);
  auto addImage = [&](const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    return makeImage(central, name, icon, tip);
  };
  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  image4_ = addImage("Image4", QStyle::SP_ArrowLeft, "Select (Alt+Left)");
  image3_ = addImage("Image3", QStyle::SP_ArrowRight, "Add (Alt+Right)");
  moves->addWidget(image4_);
  moves->addWidget(image3_);
  moves->addStretch(1);
  layout->addLayout(moves);

  auto* list = new QVBoxLayout;
  grid_ = makeGrid(central, columns());
  list->addWidget(grid_, 1);
  auto* upDown = new QHBoxLayout;
  image1_ = addImage("Image1", QStyle::SP_ArrowUp, "Up (Ctrl+Up)");
  image2_ = addImage("Image2", QStyle::SP_ArrowDown, "Down (Ctrl+Down)");
  upDown->addWidget(image1_);
  upDown->addWidget(image2_);
  upDown->addStretch(1);
  list->addLayout(upDown);
  layout->addLayout(list, 3);

  // Tab order runs from the entry to Add (Image3), into the list, then to Select (Image4). It
  // follows the direction a category travels.
  setTabChain({edit1_, radioButton1_, radioButton2_, image3_, grid_, image4_, image1_, image2_,
               button1, button3_, button2});

  connect(image1_, &QPushButton::clicked, this, &LedgerCategoryForm::Image1Click);
  connect(image2_, &QPushButton::clicked, this, &LedgerCategoryForm::Image2Click);
  connect(image3_, &QPushButton::clicked, this, &LedgerCategoryForm::Image3Click);
  connect(image4_, &QPushButton::clicked, this, &LedgerCategoryForm::Image4Click);
  connect(toolButton6, &QToolButton::clicked, this, &LedgerCategoryForm::ToolButton6Click);
  // A double-click on any cell does what the Select arrow does, with the same guards.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &LedgerCategoryForm::Image4Click);
  connect(edit1_, &QLineEdit::textChanged, this, &LedgerCategoryForm::Edit1Change);
  // Run once with the empty name so Add starts disabled.
  Edit1Change();
  resize(820, 520);
}

// The grid's current column is read before the grid is rebuilt, so the cursor stays in the same
// column.
void LedgerCategoryForm::applyLanguage() {
  grid_->setHorizontalHeaderLabels(
      {languageText(kTextCategoryType), languageText(kTextLedgerCategoryCaption), "", ""});
  widenColumnsToHeadings(*grid_);
  // The caption table has just renamed the kinds; the table shows the same words.
  const int column = grid_->currentColumn();
  // The list's current place is taken from the grid first, so the refresh keeps the same row
  // current.
  list_.setCurrent(gridPlace(*grid_, list_.size()));
  // If the grid has no current column (-1), the name column is used.
  ListForm::showList(*grid_, list_, columns(), column < 0 ? kNameColumn : column);
  // The arrow buttons show no caption: their tips say what they do.
  applyLanguageTips(*this, {{"ToolButton6", kTextHelp, "F1"},
                            {"Image4", kTextSelect, "Alt+Left"},
                            {"Image3", kTextAdd, "Alt+Right"},
                            {"Image1", kTextUp, "Ctrl+Up"},
                            {"Image2", kTextDown, "Ctrl+Down"}});
}

QString LedgerCategoryForm::kindCaption(CategoryKind kind) const {
  // Any kind other than BalanceSheet gets the second button's caption.
  return kind == CategoryKind::BalanceSheet ? radioButton1_->text() : radioButton2_->text();
}

// The kind column shows the language's caption; the list keeps the kind itself, so it
// means the same with a language whose two captions are empty or alike.
std::vector<ListColumn<GlCategoryRow>> LedgerCategoryForm::columns() const {
  // The last two columns have width 0 and the trailing true. They keep user and timestamp in the
  // grid without showing them.
  return {
      {"Category type", [this](const GlCategoryRow& row) { return kindCaption(row.kind); }, 190},
      {"Ledger category caption",
       [](const GlCategoryRow& row) { return fromRecordText(row.name); }},
      {"", [](const GlCategoryRow& row) { return fromRecordText(row.user); }, 0, true},
      {"", [](const GlCategoryRow& row) { return fromRecordText(row.timestamp); }, 0, true},
  };
}

void LedgerCategoryForm::showList() { ListForm::showList(*grid_, list_, columns(), kNameColumn); }

void LedgerCategoryForm::takeGridPlace() { list_.setCurrent(gridPlace(*grid_, list_.size())); }

int LedgerCategoryForm::count() const { return static_cast<int>(list_.size()); }

std::vector<GlCategoryRow> LedgerCategoryForm::rows() const { return list_.rows(); }

void LedgerCategoryForm::clearEntryFields() {
  // edit4_ is left out here because setInUse(false) empties the marker and also opens the name
  // field and Delete again.
  for (QLineEdit* edit : {edit1_, edit2_, edit3_}) edit->clear();
  setInUse(false);
}

// In use means three things at once: the name cannot be edited, Delete is off, and the red marker
// shows. Such a category can only be added back.
void LedgerCategoryForm::setInUse(bool inUse) {
  edit1_->setEnabled(!inUse);
  setDeleteEnabled(!inUse);
  edit4_->setText(inUse ? kInUseMarker : "");
}

void LedgerCategoryForm::setSelectEnabled(bool enabled) {
  image4_->setEnabled(enabled);
  select1_->setEnabled(enabled);
}

void LedgerCategoryForm::setDeleteEnabled(bool enabled) {
  delete_->setEnabled(enabled);
  button3_->setEnabled(enabled);
}

void LedgerCategoryForm::Edit1Change() {
  // Blanks alone do not count. For example, a name of "  " leaves Add and its menu entry disabled.
  const bool enabled = !edit1_->text().trimmed().isEmpty();
  image3_->setEnabled(enabled);
  add1_->setEnabled(enabled);
}

void LedgerCategoryForm::FormActivate() { load(); }

void LedgerCategoryForm::load() {
  // clearStatus is followed by an empty plain status, so a warning left over from an earlier
  // activation does not stay visible.
  clearStatus();
  setStatus({}, StatusKind::Plain);
  clearEntryFields();
  setSelectEnabled(true);
  loadList(list_, [this] {
    CategoryList list = loadCategories(recordStore());
    // The fingerprint is only replaced when the file opened. After a failed read, Save still
    // compares against the previous one.
    if (list.opened) loadedAs_ = list.fingerprint;
    return list;
  });
  showList();
  // The fields were just cleared, so Add is disabled again.
  Edit1Change();
}

void LedgerCategoryForm::Image4Click() {
  clearStatus();
  // This guard matters because keys and double-clicks call this slot directly, even while the
  // arrow is disabled.
  if (!image4_->isEnabled()) return;
  RecordStore& store = recordStore();
  // The select set is opened before anything else. If it fails, the message is shown and nothing
  // in the form changes.
  FileSet set(store, kCategorySelectSet);
  if (!set.ok()) {
    desktop().showMessage(fromRecordText(store.openFailureMessage()));
    return;
  }
  // A category already in the fields, or one taken out and not yet returned, blocks a second
  // Select.
  if (!edit1_->text().isEmpty() || list_.takenOut()) {
    showError(languageText(kTextEntryInUse));
    return;
  }
  takeGridPlace();
  // The empty place after the list gives empty fields.
  const GlCategoryRow taken = list_.onRow()
                                  ? list_.rows()[list_.current()]
                                  : GlCategoryRow{CategoryKind::ProfitAndLoss, "", "", ""};
  // Asked before the row leaves the list: a failed read leaves the list as it was.
  CategoryUse use = findCategoryUse(store, taken.name);
  if (!use.opened) {
    desktop().showMessage(fromRecordText(use.message));
    return;
  }
  // Stored before list_.select(), so the inUse hook reports this category's state when the editor
  // takes it out.
  selectingInUse_ = use.inUse;
  // The row below moves up into the current place, so Add puts the category back here.
  if (list_.select().done()) showList();
  showEntry(kEntryFields, taken);
  (taken.kind == CategoryKind::BalanceSheet ? radioButton1_ : radioButton2_)->setChecked(true);
  // A category that accounts name keeps its name: it can only go back into the list.
  setInUse(use.inUse);
  // The set is closed only on this successful path; the earlier returns leave it to the FileSet
  // object.
  set.close();
  // Select stays off until Add or Delete has dealt with the category in the fields.
  setSelectEnabled(false);
}

void LedgerCategoryForm::AddExecute() {
  clearStatus();
  // Checked here because the Alt+Right key reaches this slot even when the arrow is disabled.
  if (!image3_->isEnabled()) return;
  GlCategoryRow entry;
  entry.kind =
      radioButton1_->isChecked() ? CategoryKind::BalanceSheet : CategoryKind::ProfitAndLoss;
  entry.name = toRecordText(edit1_->text());
  // The grid's current row decides where the new row goes: before it, or at the end when the empty
  // place after the list is current.
  takeGridPlace();
  const ListEditOutcome outcome = list_.add(entry);
  if (outcome.done()) {
    showList();
    clearEntryFields();
  } else if (outcome.reason == static_cast<int>(NewCategoryCheck::ListFull)) {
    showError(languageText(kTextListLimit));
    return;
  } else {
    // The entry stays in the fields to be changed.
    showError(languageText(kTextEntryExists));
  }
  // The reminder can appear after a successful add, and also after a refused duplicate.
  if (list_.size() >= kCategoryReminderCount) showNotice(languageText(kTextListLimit));
  setSelectEnabled(true);
}

void LedgerCategoryForm::Image1Click() {
  clearStatus();
  takeGridPlace();
  // The column is kept so the cursor stays in the same column after the rows are swapped.
  const int column = grid_->currentColumn();
  const ListEditOutcome outcome = list_.up();
  // showMoveOutcome reports the top or bottom of the list when there is no neighbour to swap with.
  showMoveOutcome(outcome, languageText(kTextTopOfList), languageText(kTextBottomOfList));
  // The grid is only redrawn when rows actually moved.
  if (outcome.done()) ListForm::showList(*grid_, list_, columns(), column);
}

void LedgerCategoryForm::Image2Click() {
  clearStatus();
  takeGridPlace();
  const int column = grid_->currentColumn();
  const ListEditOutcome outcome = list_.down();
  showMoveOutcome(outcome, languageText(kTextTopOfList), languageText(kTextBottomOfList));
  if (outcome.done()) ListForm::showList(*grid_, list_, columns(), column);
}

void LedgerCategoryForm::DeleteExecute() {
  clearStatus();
  if (!delete_->isEnabled()) return;
  // The category that Select took out is not in the list: it leaves the file at Save.
  (void)list_.remove();
  clearEntryFields();
  setSelectEnabled(true);
}

void LedgerCategoryForm::SaveExecute() {
  clearStatus();
  // A name in the fields means a category is out of the list or half-typed; Save would lose it.
  if (!edit1_->text().isEmpty()) {
    showError(languageText(kTextEntryInUse));
    return;
  }
  // showSaveRefusal explains the editor's reason, with kTextEntryInUse as the wording for an entry
  // still in the fields.
  if (!list_.canSave().done()) {
    showSaveRefusal(list_, languageText(kTextEntryInUse));
    return;
  }
  ListSave outcome =
      saveCategories(recordStore(), rows(), session().userId(), programClock(), loadedAs_);
  // On failure the form stays open with the working list as it was, so the user can try again.
  if (!outcome.ok()) {
    desktop().showMessage(fromRecordText(outcome.message));
    return;
  }
  // Kept so a later save from this same form compares against the file just written.
  loadedAs_ = outcome.fingerprint;
  close();
}

void LedgerCategoryForm::CancelExecute() {
  clearStatus();
  // Cancel is refused while a category is in the fields, so a selected category cannot be dropped
  // by closing.
  if (!edit1_->text().isEmpty()) {
    showError(languageText(kTextEntryInUse));
    return;
  }
  close();
}

bool LedgerCategoryForm::previewKey(QKeyEvent* event) {
  ListEditorKeys keys;
  keys.cancel = [this] { CancelExecute(); };
  keys.moveUp = [this] { Image1Click(); };
  keys.moveDown = [this] { Image2Click(); };
  keys.save = [this] { SaveExecute(); };
  keys.remove = [this] { DeleteExecute(); };
  keys.select = [this] { Image4Click(); };
  keys.add = [this] { AddExecute(); };
  keys.list = grid_;
  // Only the name field counts as an entry field for the key handling.
  keys.entryFields = {edit1_};
  return previewListKey(keys, event);
}

}  // namespace tallymoor
