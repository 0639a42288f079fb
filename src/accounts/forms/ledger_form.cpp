/*
 * Edits the chart of GL accounts. FormActivate loads the accounts, category names, freeze end and
 * file fingerprint with loadChart and shows them in the grid. Select reads readAccountUse for the
 * current row. Its locks decide whether the number, start date and start amount may change, and
 * the ranges the date pickers allow. The account then leaves the list and fills the entry fields.
 * Add reads the fields back and asks the list to insert them at the place newAccountPlace gives.
 * Delete drops the account that was taken out. Save writes the rows with saveChart, checked
 * against the loaded fingerprint. Shared state ties these steps together: selectingLocked_ (read
 * by the list's inUse hook), freezeEnd_ (refreshed before Add and Delete), and the pair
 * shownStartAmount_/selectedStartAmount_, which returns an unchanged start amount exactly as
 * stored. The grid shows type and designation captions taken from the radio buttons and the items
 * of comboBox3_.
 */
#include "accounts/forms/ledger_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "accounts/account_chart.h"
#include "accounts/account_directive.h"
#include "accounts/account_use.h"
#include "accounts/gl_account_invariants.h"
#include "accounts/new_account_check.h"
#include "administrations/admin_settings.h"
#include "platform/choice_box.h"
#include "platform/column_headings.h"
#include "platform/date_text.h"
#include "platform/desktop.h"
#include "platform/list_editor_keys.h"
#include "platform/record_text.h"
#include "platform/typing_filter.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"

namespace tallymoor {
namespace {

// The end date that applyDateDefaults puts in the end picker for a new entry.
constexpr const char* kLastEndDate = "20501231";

// The text members of an account that entry fields show as they are.
const std::vector<FieldBinding<GlAccountRecord>> kEntryFields = {
    {"MaskEdit1", &GlAccountRecord::number, 15}, {"Edit5", &GlAccountRecord::caption, 50},
    {"Edit6", &GlAccountRecord::lead, 50},       {"Edit7", &GlAccountRecord::cashBankBookName, 50},
    {"Edit3", &GlAccountRecord::user},           {"Edit4", &GlAccountRecord::timestamp},
};

// Amount texts come padded for columns; the fields align them themselves.
QString amountText(double amount) {
  // FormatAmount pads for a column, so the surrounding blanks are trimmed for the right-aligned
  // fields.
  return fromRecordText(FormatAmount(amount, -1, 'Y')).trimmed();
}

// A Money balance goes through its double value, so it formats the same way as a start amount.
QString moneyText(Money amount) { return amountText(amount.toDouble()); }

// The inUse lambda holds a reference to selectingLocked_, so it sees the value SelectExecute sets
// just before list_.select().
ListEditorHooks<GlAccountRecord> accountHooks(const bool& selectingLocked) {
  ListEditorHooks<GlAccountRecord> hooks;
  // Unlike the category form, the check also returns a place (newAccountPlace). A new or returned
  // account is therefore placed by the chart's order, not by the grid's current row.
  hooks.checkNewEntry = [](const std::vector<GlAccountRecord>& rows, const GlAccountRecord& entry) {
    const NewAccountCheck check = checkNewAccount(rows, entry);
    return NewEntryCheck{check == NewAccountCheck::Valid, static_cast<int>(check),
                         newAccountPlace(rows, entry)};
  };
  hooks.inUse = [&selectingLocked](const GlAccountRecord&) { return selectingLocked; };
  // No user and no timestamp: the next save stamps the account.
  hooks.stamp = [](GlAccountRecord& entry) {
    entry.user.clear();
    entry.timestamp.clear();
  };
  return hooks;
}

// If dateOfText cannot read the text, the picker keeps the date it had.
void setPickerDate(QDateEdit* picker, const std::string& text) {
  const QDate date = dateOfText(text);
  if (date.isValid()) picker->setDate(date);
}

}  // namespace

LedgerForm::LedgerForm(QWidget* parent)
    : ListForm("TLedger", parent), list_(accountHooks(selectingLocked_)) {
  setWindowTitle("GL accounts");

  // Each action becomes one of the form's own actions, and triggering it calls the given slot.
  auto makeAction = [&](const char* name, const QString& text, QStyle::StandardPixmap icon,
                        void (LedgerForm::*slot)()) {
    auto* action = new QAction(style()->standardIcon(icon), text, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
  };
  save_ = makeAction("save", "Save", QStyle::SP_DialogSaveButton, &LedgerForm::saveExecute);
  auto* cancel =
      makeAction("cancel", "Cancel", QStyle::SP_DialogCancelButton, &LedgerForm::cancelExecute);
  delete_ = makeAction("delete", "Delete", QStyle::SP_TrashIcon, &LedgerForm::deleteExecute);
  // Select has an up arrow and Add a down arrow because the entry fields sit above the grid.
  select_ = makeAction("Select", "Select", QStyle::SP_ArrowUp, &LedgerForm::SelectExecute);
  add_ = makeAction("Add", "Add", QStyle::SP_ArrowDown, &LedgerForm::AddExecute);

  QMenu* file1 = menuBar()->addMenu("File");
  file1->setObjectName("File1");
  file1->addAction("Save", this, &LedgerForm::Save1Click)->setObjectName("Save1");
  file1->addAction("Cancel", this, &LedgerForm::Cancel1Click)->setObjectName("Cancel1");
  QMenu* actions1 = menuBar()->addMenu("Actions");
  actions1->setObjectName("Actions1");
  actions1->addAction("Select (Up)", this, &LedgerForm::SelectUp1Click)->setObjectName("SelectUp1");
  actions1->addAction("Post (Down)", this, &LedgerForm::PostDown1Click)->setObjectName("PostDown1");
  actions1->addAction("Delete", this, &LedgerForm::Delete1Click)->setObjectName("Delete1");
  addHelpMenu({"BrookfellHelp1", "Brookfell Help"}, {"GLAccountformHelp1", "GL Account form Help"});

  QToolBar* toolBar = addFormToolBar();
  auto addToolAction = [&](const char* name, QAction* action) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setDefaultAction(action);
    toolBar->addWidget(button);
  };
  addToolAction("ToolButton1", save_);
  addToolAction("ToolButton2", cancel);
  addToolAction("ToolButton3", select_);
  addToolAction("ToolButton7", add_);
  addToolAction("ToolButton8", delete_);
  QToolButton* toolButton9 =
      addToolButton(toolBar, "ToolButton9", QStyle::SP_DialogHelpButton, "Help (F1)");
  connect(toolButton9, &QToolButton::clicked, this, &LedgerForm::ToolButton9Click);

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);

  // The entry fields above, the list below, Select (up) and Add (down) between them.
  auto* entry = new QGridLayout;
  // Each addField call puts a label and its field side by side at the current row. Columns 0–1
  // hold the left pair and 2–3 the right one, and row moves on after each pair of pairs.
  int row = 0;
  auto addField = [&](const char* labelName, const QString& caption, QWidget* field, int column) {
    QLabel* label = addLabel(central, labelName, caption);
    label->setBuddy(field);
    entry->addWidget(label, row, column);
    entry->addWidget(field, row, column + 1);
  };
  maskEdit1_ = addEdit(central, "MaskEdit1");
  edit5_ = addEdit(central, "Edit5");
  addField("Label1", "Ledgernumber", maskEdit1_, 0);
  addField("Label8", "GLaccount caption", edit5_, 2);
  ++row;
  comboBox1_ = new QComboBox(central);
  comboBox1_->setObjectName("ComboBox1");
  // Typed text is never added as an item. On leaving, ComboBox1Exit to ComboBox3Exit pass the
  // combo to keepOnlyItemText.
  comboBox1_->setEditable(true);
  comboBox1_->setInsertPolicy(QComboBox::NoInsert);
  addField("Label3", "Ledger catgegory", comboBox1_, 0);
  comboBox2_ = new QComboBox(central);
  comboBox2_->setObjectName("ComboBox2");
  comboBox2_->setEditable(true);
  comboBox2_->setInsertPolicy(QComboBox::NoInsert);
  addField("Label7", "Salestax  account", comboBox2_, 2);
  ++row;
  dateTimePicker1_ = new QDateEdit(central);
  dateTimePicker1_->setObjectName("DateTimePicker1");
  dateTimePicker2_ = new QDateEdit(central);
  dateTimePicker2_->setObjectName("DateTimePicker2");
  for (QDateEdit* picker : {dateTimePicker1_, dateTimePicker2_}) {
    picker->setDisplayFormat("dd-MM-yyyy");
    picker->setCalendarPopup(true);
    // Both pickers start with the full range. applyDateDefaults and SelectExecute narrow the
    // ranges later.
    picker->setDateRange(kFirstPickerDate, kLastPickerDate);
  }
  addField("Label9", "Start date", dateTimePicker1_, 0);
  addField("Label10", "End date", dateTimePicker2_, 2);
  ++row;
  maskEdit2_ = addEdit(central, "MaskEdit2");
  maskEdit2_->setAlignment(Qt::AlignRight);
  // The filter lets eventFilter see focus-in on the amount field and run MaskEdit2Enter.
  maskEdit2_->installEventFilter(this);
  // Every change keeps only what an amount is made of; entering and leaving normalise it.
  filterTyping(maskEdit2_, decimalTextFilter);
  addField("Label2", "Amount on startdate", maskEdit2_, 0);
  comboBox3_ = new QComboBox(central);
  comboBox3_->setObjectName("ComboBox3");
  comboBox3_->setEditable(true);
  comboBox3_->setInsertPolicy(QComboBox::NoInsert);
  addField("Label12", "programma functie ", comboBox3_, 2);
  ++row;
  edit1_ = addEdit(central, "Edit1");
  edit2_ = addEdit(central, "Edit2");
  // The two balance fields only display what Select read and cannot be typed into.
  for (QLineEdit* display : {edit1_, edit2_}) {
    display->setReadOnly(true);
    display->setFocusPolicy(Qt::NoFocus);
    display->setAlignment(Qt::AlignRight);
  }
  addField("Label4", "Amount on period startdate", edit1_, 0);
  addField("Label5", "Actual balance", edit2_, 2);
  ++row;
  checkBox1_ = new QCheckBox("Bank, Cheques or Cash account", central);
  checkBox1_->setObjectName("CheckBox1");
  entry->addWidget(checkBox1_, row, 1);
  edit3_ = addEdit(central, "Edit3");
  edit4_ = addEdit(central, "Edit4");
  for (QLineEdit* stamp : {edit3_, edit4_}) {
    stamp->setReadOnly(true);
    stamp->setFocusPolicy(Qt::NoFocus);
  }
  describeUnlabelled(edit3_, "Stored by");
  describeUnlabelled(edit4_, "Stored on");
  auto* stamps = new QHBoxLayout;
  stamps->addWidget(edit3_, 1);
  stamps->addWidget(edit4_, 2);
  entry->addLayout(stamps, row, 3);
  // Lead code and journal name only carry their values through.
  edit6_ = addEdit(central, "Edit6");
  edit7_ = addEdit(central, "Edit7");
  QLabel* label11 = addLabel(central, "Label11", "Journal name");
  // Hidden, yet still bound in kEntryFields, so the lead code and journal name of a selected
  // account go back with it unchanged.
  for (QWidget* unseen : std::initializer_list<QWidget*>{edit6_, edit7_, label11}) unseen->hide();
  entry->setColumnStretch(1, 1);
  entry->setColumnStretch(3, 1);

  auto* types = new QGroupBox(central);
  types->setObjectName("GroupBox1");
  auto* typeButtons = new QVBoxLayout(types);
  radioButton1_ = new QRadioButton("Profit", types);
  radioButton1_->setObjectName("RadioButton1");
  radioButton2_ = new QRadioButton("Transfer", types);
  radioButton2_->setObjectName("RadioButton2");
  radioButton3_ = new QRadioButton("Debit", types);
  radioButton3_->setObjectName("RadioButton3");
  radioButton4_ = new QRadioButton("Credit", types);
  radioButton4_->setObjectName("RadioButton4");
  for (QRadioButton* type : {radioButton1_, radioButton2_, radioButton3_, radioButton4_})
    typeButtons->addWidget(type);
  // A new entry starts as Debit, the same default clearEntryFields sets.
  radioButton3_->setChecked(true);
  memo1_ = new QPlainTextEdit(central);
  memo1_->setObjectName("Memo1");
  memo1_->setReadOnly(true);
  memo1_->setFocusPolicy(Qt::NoFocus);
  // Room for its four lines and one that wraps, without scroll bars.
  memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The height is five line spacings, plus the document margin and the frame on both sides. For
  // example, a line spacing of 16, a margin of 4 and a frame of 1 give 80 + 8 + 2 = 90 pixels.
  memo1_->setFixedHeight(5 * memo1_->fontMetrics().lineSpacing() +
                         2 * static_cast<int>(memo1_->document()->documentMargin()) +
                         2 * memo1_->frameWidth());
  memo1_->setMinimumWidth(220);

  auto* top = new QHBoxLayout;
  top->addLayout(entry, 1);
  auto* side = new QVBoxLayout;
  side->addWidget(types);
  side->addWidget(memo1_);
  side->addStretch(1);
  top->addLayout(side);
  layout->addLayout(top);

  auto* buttons = new QHBoxLayout;
  image3_ = makeImage(central, "Image3", QStyle::SP_ArrowUp, "Select (Alt+Left)");
  image4_ = makeImage(central, "Image4", QStyle::SP_ArrowDown, "Add (Alt+Right)");
  buttons->addWidget(image3_);
  buttons->addWidget(image4_);
  buttons->addStretch(1);
  auto addButton = [&](const char* name, const QString& text, QAction* action) {
    auto* button = new QPushButton(text, central);
    button->setObjectName(name);
    button->setAutoDefault(true);  // Enter on the focused button presses it
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    buttons->addWidget(button);
    return button;
  };
  button1_ = addButton("Button1", "Save", save_);
  button3_ = addButton("Button3", "Delete", delete_);
  QPushButton* button2 = addButton("Button2", "Cancel", cancel);
  layout->addLayout(buttons);

  grid_ = makeGrid(central, columns());
  layout->addWidget(grid_, 1);

  limitFields(kEntryFields);
  // Tab order runs from the fields to Add, into the grid, then to Select, then the buttons.
  setTabChain({maskEdit1_, edit5_, comboBox1_, comboBox2_, dateTimePicker1_, dateTimePicker2_,
               maskEdit2_, comboBox3_, checkBox1_, radioButton1_, radioButton2_, radioButton3_,
               radioButton4_, image4_, grid_, image3_, button1_, button3_, button2});

  connect(image3_, &QPushButton::clicked, this, &LedgerForm::Image3Click);
  connect(image4_, &QPushButton::clicked, this, &LedgerForm::Image4Click);
  // A double-click on a cell goes through the same guards as the Select action.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &LedgerForm::SelectExecute);
  connect(maskEdit1_, &QLineEdit::textChanged, this, &LedgerForm::MaskEdit1Change);
  // The combos are watched through their line edits, because the editing-finished signal belongs
  // to the line edit.
  connect(comboBox1_->lineEdit(), &QLineEdit::editingFinished, this, &LedgerForm::ComboBox1Exit);
  connect(comboBox2_->lineEdit(), &QLineEdit::editingFinished, this, &LedgerForm::ComboBox2Exit);
  connect(comboBox3_->lineEdit(), &QLineEdit::editingFinished, this, &LedgerForm::ComboBox3Exit);
  connect(maskEdit2_, &QLineEdit::editingFinished, this, &LedgerForm::MaskEdit2Exit);
  // Runs before anything is shown, because showEntry, readEntry and designationCaption all need
  // the designation items in comboBox3_.
  applyLanguage();
  // Save starts enabled only while the number field is open and empty.
  MaskEdit1Change();
  resize(1100, 660);
}

// --- language ----------------------------------------------------------------------------

void LedgerForm::applyLanguage() {
  showColumnHeadings(*grid_, columns());
  widenColumnsToHeadings(*grid_);
  // The four texts become four lines of the memo, which is sized for them.
  memo1_->setPlainText(languageText(kTextGlSystemNeeds) + "\n" +
                       languageText(kTextOneProfitAccount) + "\n" + languageText(kTextAnd) + "\n" +
                       languageText(kTextOneTransferAccount));
  // The designation captions are replaced as a whole, so a second run gives the same list.
  const QString chosen = comboBox3_->currentText();
  const int chosenSlot = comboBox3_->currentIndex();
  comboBox3_->clear();
  comboBox3_->addItem({});
  // Index 0 is the empty item, and each slot's caption is appended in slot order. Caption numbers
  // step by kTextDesignationStep: the third slot uses kTextFirstDesignation + 2 ×
  // kTextDesignationStep. showEntry, readEntry and designationCaption all treat an item's index as
  // its slot.
  for (std::size_t slot = kCustomerGroup; slot <= kCashDiscountPurchase; ++slot)
    comboBox3_->addItem(
        languageText(kTextFirstDesignation + static_cast<int>(slot - 1) * kTextDesignationStep));
  // A chosen item comes back by index, so it shows in the new language. Index 0 gives an empty
  // field. Index −1 means no current item, and the typed text is restored.
  if (chosenSlot > 0)
    comboBox3_->setCurrentIndex(chosenSlot);
  else
    comboBox3_->setEditText(chosenSlot == 0 ? QString() : chosen);
  // The type captions in the grid follow the radio buttons.
  if (!list_.rows().empty()) showList();
  applyLanguageTips(*this, {{"ToolButton9", kTextHelp, "F1"},
                            {"Image3", kTextSelect, "Alt+Left"},
                            {"Image4", kTextAdd, "Alt+Right"}});
}

QString LedgerForm::typeCaption(char letter) const {
  // Any letter other than P, T or D gets the Credit caption.
  switch (letter) {
    case 'P':
      return radioButton1_->text();
    case 'T':
      return radioButton2_->text();
    case 'D':
      return radioButton3_->text();
    default:
      return radioButton4_->text();
  }
}

QString LedgerForm::designationCaption(const std::string& key) const {
  const std::size_t slot = accountDirectiveSlot(key);
  // If the key names no slot (kNoDirective), the column stays blank.
  return slot == kNoDirective ? QString() : comboBox3_->itemText(static_cast<int>(slot));
}

// The list keeps each account as stored; the grid shows the language's words for it.
std::vector<ListColumn<GlAccountRecord>> LedgerForm::columns() const {
  using Row = GlAccountRecord;
  auto text = [](std::string Row::*member) {
    return [member](const Row& row) { return fromRecordText(row.*member); };
  };
  return {
      {languageText(kTextLedgerNumber), text(&Row::number), 80},
      {languageText(kTextAccountCaption), text(&Row::caption)},
      {"D/C", [this](const Row& row) { return typeCaption(row.typeLetter()); }, 50},
      {languageText(kTextLedgerCategory), text(&Row::category), 120},
      {languageText(kTextStartDate), text(&Row::startDate), 80},
      {languageText(kTextAmountOnStartDate),
       [](const Row& row) { return amountText(row.startAmount); }, 100},
      {languageText(kTextEndDate), text(&Row::endDate), 80},
      {languageText(kTextSalesTaxAccount), text(&Row::vatGroup), 80},
      {languageText(kTextCashBankAccount),
       [](const Row& row) { return QString(row.cashBankBook ? "true" : "false"); }, 80},
      {"", text(&Row::user), 0, true},
      {"", text(&Row::timestamp), 0, true},
      {"", text(&Row::lead), 0, true},
      {"", text(&Row::cashBankBookName), 0, true},
      {"", [this](const Row& row) { return designationCaption(row.accountDirective); }, 0, true},
  };
}

void LedgerForm::showList() {
  // The number column is current after a refresh, and the place after the last account is hidden.
  ListForm::showList(*grid_, list_, columns(), kNumberColumn, PlaceAfterLast::Hidden);
}

void LedgerForm::takeGridPlace() { list_.setCurrent(gridPlace(*grid_, list_.size())); }

// --- entry fields ------------------------------------------------------------------------

void LedgerForm::fillVatBox() {
  // The VAT combo always starts with an empty item. The non-empty rate names of both tax groups
  // follow in order, and a name present in both groups appears twice.
  comboBox2_->clear();
  comboBox2_->addItem({});
  const SystemParametersRecord& parameters = session().systemParameters;
  for (const auto* group : {&parameters.taxGroup1, &parameters.taxGroup2})
    for (const TaxRate& rate : *group)
      if (!rate.name.empty()) comboBox2_->addItem(fromRecordText(rate.name));
}

void LedgerForm::clearEntryFields() {
  // A default record clears the text fields and combos. The blank number and caption also leave
  // the start amount field empty.
  showEntry(GlAccountRecord{});
  for (QLineEdit* derived : {edit1_, edit2_}) derived->clear();
  maskEdit1_->setEnabled(true);
  maskEdit2_->setEnabled(true);
  // Set after showEntry, which picked a button from the empty record's type letter.
  radioButton3_->setChecked(true);
  // With no shown amount remembered, readEntry parses whatever is in the field.
  shownStartAmount_.clear();
  selectedStartAmount_ = 0;
}

void LedgerForm::showEntry(const GlAccountRecord& account) {
  ListForm::showEntry(kEntryFields, account);
  switch (account.typeLetter()) {
    case 'D':
      radioButton3_->setChecked(true);
      break;
    case 'C':
      radioButton4_->setChecked(true);
      break;
    case 'P':
      radioButton1_->setChecked(true);
      break;
    default:
      radioButton2_->setChecked(true);
  }
  comboBox1_->setEditText(fromRecordText(account.category));
  comboBox2_->setEditText(fromRecordText(account.vatGroup));
  const std::size_t slot = accountDirectiveSlot(account.accountDirective);
  // The combo is editable, so its edit text is set to the item's text as well as its index.
  comboBox3_->setCurrentIndex(static_cast<int>(slot));
  comboBox3_->setEditText(comboBox3_->itemText(static_cast<int>(slot)));
  checkBox1_->setChecked(account.cashBankBook);
  // An empty entry shows an empty amount field, not a formatted zero.
  maskEdit2_->setText(account.number.empty() && account.caption.empty()
                          ? QString()
                          : amountText(account.startAmount));
}

char LedgerForm::chosenTypeLetter() const {
  // Debit is checked first. If no button is checked, the letter is 'P'.
  if (radioButton3_->isChecked()) return 'D';
  if (radioButton2_->isChecked()) return 'T';
  if (radioButton4_->isChecked()) return 'C';
  return 'P';
}

bool LedgerForm::readEntry(GlAccountRecord& account) {
  ListForm::readEntry(kEntryFields, account);
  account.type = std::string(1, chosenTypeLetter());
  // Category text is cut to 50 characters and VAT group to 12.
  account.category = readBoundText(comboBox1_->currentText(), 50);
  account.vatGroup = readBoundText(comboBox2_->currentText(), 12);
  // The text must match an item exactly, case included. Typed text that matches nothing maps to
  // slot 0, the empty item.
  const int slot =
      comboBox3_->findText(comboBox3_->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  account.accountDirective = std::string(accountDirectiveKey(slot < 0 ? 0 : slot));
  account.cashBankBook = checkBox1_->isChecked();
  account.startDate = textOfDate(dateTimePicker1_->date());
  account.endDate = textOfDate(dateTimePicker2_->date());
  // The carried amount is always stored as zero.
  account.carriedAmount = 0;
  // A start amount that Select showed and nobody changed goes back as it was stored.
  const QString amount = maskEdit2_->text();
  // If the text equals what Select showed, the stored double goes back. This avoids the value
  // being parsed again from its rounded display text.
  if (!shownStartAmount_.isEmpty() && amount == shownStartAmount_) {
    account.startAmount = selectedStartAmount_;
    return true;
  }
  try {
    // A blank field means zero. Unreadable text shows the conversion message, and the entry is not
    // added.
    account.startAmount = amount.trimmed().isEmpty() ? 0 : ParseAmount(toRecordText(amount));
  } catch (const ConversionError& e) {
    showError(fromRecordText(e.what()));
    return false;
  }
  return true;
}

bool LedgerForm::normaliseStartAmount() {
  // A blank field is accepted as it stands.
  if (maskEdit2_->text().trimmed().isEmpty()) return true;
  std::string text = toRecordText(maskEdit2_->text());
  try {
    NormalizeAmountText(text);
  } catch (const ConversionError& e) {
    showError(fromRecordText(e.what()));
    return false;
  }
  const QString normalised = fromRecordText(text).trimmed();
  // The text is only set again when normalising changed it, so normal text is not rewritten.
  if (normalised != maskEdit2_->text()) maskEdit2_->setText(normalised);
  return true;
}

void LedgerForm::applyDateDefaults() {
  // The default start comes from defaultStartDate, using the last freeze end and the settings'
  // start date.
  const std::string start = defaultStartDate(freezeEnd_, currentSettings().startDate);
  const QDate lowest = freezeEnd_ ? dateOfText(*freezeEnd_) : QDate();
  dateTimePicker1_->setEnabled(true);
  // Without a readable freeze end, the start picker allows its full range.
  dateTimePicker1_->setDateRange(lowest.isValid() ? lowest : kFirstPickerDate, kLastPickerDate);
  setPickerDate(dateTimePicker1_, start);
  dateTimePicker2_->setDateRange(kFirstPickerDate, kLastPickerDate);
  setPickerDate(dateTimePicker2_, kLastEndDate);
  // Delete is on for a fresh entry, so typed fields can be thrown away.
  setDeleteEnabled(true);
}

void LedgerForm::applyTypeAvailability() {
  // The chart allows one Profit and one Transfer account. A button is disabled while the list
  // already holds that type. After Select, the account taken out no longer counts, so it can keep
  // its type.
  radioButton1_->setEnabled(!chartHasType(list_.rows(), 'P'));
  radioButton2_->setEnabled(!chartHasType(list_.rows(), 'T'));
}

void LedgerForm::setSelectEnabled(bool enabled) {
  select_->setEnabled(enabled);
  image3_->setEnabled(enabled);
}

void LedgerForm::setDeleteEnabled(bool enabled) {
  delete_->setEnabled(enabled);
  button3_->setEnabled(enabled);
}

void LedgerForm::setSaveEnabled(bool enabled) {
  save_->setEnabled(enabled);
  button1_->setEnabled(enabled);
}

void LedgerForm::MaskEdit1Change() {
  // A disabled number field keeps Save off. That happens when a locked account is in the fields,
  // and it must go back first.
  setSaveEnabled(maskEdit1_->isEnabled() && maskEdit1_->text().isEmpty());
}

void LedgerForm::ComboBox1Exit() { keepOnlyItemText(*comboBox1_); }
void LedgerForm::ComboBox2Exit() { keepOnlyItemText(*comboBox2_); }
void LedgerForm::ComboBox3Exit() { keepOnlyItemText(*comboBox3_); }

void LedgerForm::MaskEdit2Enter() {
  // The amount is normalised on entering as well as on leaving the field.
  normaliseStartAmount();
  // After the click that entered the field has placed the cursor.
  QTimer::singleShot(0, maskEdit2_, &QLineEdit::selectAll);
}

void LedgerForm::MaskEdit2Exit() { normaliseStartAmount(); }

bool LedgerForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == maskEdit2_ && event->type() == QEvent::FocusIn) MaskEdit2Enter();
  // The event is never consumed here; the base filter still sees it.
  return ListForm::eventFilter(watched, event);
}

bool LedgerForm::refreshFreezeEnd() {
  const FreezeEnd freeze = readFreezeEnd(recordStore());
  // If the freeze file cannot be read, the message is shown and Add or Delete stops before
  // touching the list.
  if (!freeze.opened) {
    desktop().showMessage(fromRecordText(freeze.message));
    return false;
  }
  freezeEnd_ = freeze.date;
  return true;
}

// --- actions -----------------------------------------------------------------------------

void LedgerForm::FormActivate() {
  clearStatus();
  fillVatBox();
  clearEntryFields();
  // The flag is reset so the inUse hook does not carry a lock from an earlier Select.
  selectingLocked_ = false;
  // Read adapts the chart load to the FileOutcome-with-rows shape that loadList expects.
  struct Read : FileOutcome {
    std::vector<GlAccountRecord> rows;
  };
  std::vector<std::string> categories;
  loadList(list_, [&] {
    ChartLoad chart = loadChart(recordStore());
    Read read;
    read.opened = chart.opened;
    read.message = std::move(chart.message);
    if (chart.opened) {
      // The fingerprint, freeze end and category names are only taken from a chart that opened.
      loadedAs_ = chart.fingerprint;
      freezeEnd_ = chart.freezeEnd;
      categories = std::move(chart.categoryNames);
      read.rows = std::move(chart.accounts);
    }
    return read;
  });
  showList();
  applyDateDefaults();
  setSelectEnabled(true);
  const auto vatOffered = [this](const GlAccountRecord& account) {
    return comboBox2_->findText(fromRecordText(account.vatGroup),
                                Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
  };
  // A warning, not a refusal: at least one account names a VAT group that no current rate offers.
  if (!std::all_of(list_.rows().begin(), list_.rows().end(), vatOffered))
    setStatus(languageText(kTextUnknownVatGroup), StatusKind::Warning);
  comboBox1_->clear();
  for (const std::string& name : categories) comboBox1_->addItem(fromRecordText(name));
  // Adding items to the empty combo makes the first one current, so its text is cleared again.
  comboBox1_->setEditText({});
  applyTypeAvailability();
  MaskEdit1Change();
}

void LedgerForm::SelectExecute() {
  clearStatus();
  // Checked because Enter keys and double-clicks call this slot directly.
  if (!select_->isEnabled()) return;
  // Blocks Select while a caption is typed or an account is already taken out.
  if (!edit5_->text().isEmpty() || list_.takenOut()) {
    showError(languageText(kTextEntryInUse));
    return;
  }
  takeGridPlace();
  // The place after the last account holds no account, so there is nothing to take out.
  if (!list_.onRow()) return;
  const GlAccountRecord taken = list_.rows()[list_.current()];
  AccountUse use;
  try {
    // readAccountUse can throw, for example a JournalOrderError. The catch leaves the list
    // untouched.
    use = readAccountUse(recordStore(), taken, currentSettings().profitAccountNumber);
  } catch (const std::exception& e) {
    // A journal out of order or a failing read: nothing is taken out.
    desktop().showMessage(fromRecordText(e.what()));
    return;
  }
  if (!use.opened) {
    desktop().showMessage(fromRecordText(use.message));
    return;
  }
  // Select keeps the freeze end it read, for applyDateDefaults after the account goes back.
  freezeEnd_ = use.freezeEnd;
  // Asked before the row leaves the list: an account that keeps its number can only go back.
  selectingLocked_ = use.locks.numberLocked;
  if (list_.select().done()) showList();

  const AccountLocks& locks = use.locks;
  dateTimePicker1_->setEnabled(!locks.frozenStart);
  const QDate lowest = dateOfText(locks.startDateLowest);
  const QDate highest = dateOfText(locks.startDateHighest);
  const QDate start = dateOfText(taken.startDate);
  QDate startLowest = lowest.isValid() ? lowest : kFirstPickerDate;
  // A start date stored below the limit is shown as it is.
  if (start.isValid() && start < startLowest) startLowest = start;
  QDate startHighest = highest.isValid() ? highest : kLastPickerDate;
  if (start.isValid() && start > startHighest) startHighest = start;
  dateTimePicker1_->setDateRange(startLowest, startHighest);
  // The end date may not fall before the latest journal line. With no limit, the picker's full
  // range applies.
  const QDate endLowest = dateOfText(locks.endDateLowest);
  dateTimePicker2_->setDateRange(endLowest.isValid() ? endLowest : kFirstPickerDate,
                                 kLastPickerDate);
  maskEdit1_->setEnabled(!locks.numberLocked);
  maskEdit2_->setEnabled(!locks.frozenStart);

  // The ranges are set before the stored dates are written into the pickers.
  showEntry(taken);
  setPickerDate(dateTimePicker1_, taken.startDate);
  setPickerDate(dateTimePicker2_, taken.endDate);
  // Taken after showEntry, so it is the exact text readEntry will compare against.
  shownStartAmount_ = maskEdit2_->text();
  selectedStartAmount_ = taken.startAmount;
  edit1_->setText(moneyText(use.balances.atLastFreeze));
  edit2_->setText(moneyText(use.balances.actual));

  setSelectEnabled(false);
  // An account whose number is locked can only be added back, never deleted.
  setDeleteEnabled(!locks.numberLocked);
  applyTypeAvailability();
  MaskEdit1Change();
  (maskEdit1_->isEnabled() ? static_cast<QWidget*>(maskEdit1_) : edit5_)->setFocus();
}

void LedgerForm::AddExecute() {
  clearStatus();
  // Unreadable amount text stops Add before the freeze end or the list is touched.
  if (!normaliseStartAmount()) return;
  // The import may have written more accounts than the form adds; one taken out may always
  // go back.
  if (list_.size() >= kAccountLimit && !list_.takenOut()) {
    showError(languageText(kTextListLimit));
    return;
  }
  // The freeze end is read fresh, so the defaults set after a successful add follow it.
  if (!refreshFreezeEnd()) return;
  GlAccountRecord entry;
  if (!readEntry(entry)) return;
  const ListEditOutcome outcome = list_.add(entry);
  if (outcome.done()) {
    showList();
    clearEntryFields();
    applyDateDefaults();
    selectingLocked_ = false;
  } else {
    // Only an invalid number and a missing category have their own message. Every other refusal
    // reads as an existing entry.
    switch (static_cast<NewAccountCheck>(outcome.reason)) {
      case NewAccountCheck::InvalidNumber:
        showError(languageText(kTextInvalidAccountNumber));
        break;
      case NewAccountCheck::CategoryRequired:
        showError(languageText(kTextCategoryRequired));
        break;
      default:
        showError(languageText(kTextEntryExists));
    }
  }
  setSelectEnabled(true);
  applyTypeAvailability();
  MaskEdit1Change();
  // The limit notice follows only a successful add that reached kAccountLimit.
  if (outcome.done() && list_.size() >= kAccountLimit) showNotice(languageText(kTextListLimit));
}

void LedgerForm::deleteExecute() {
  clearStatus();
  if (!delete_->isEnabled()) return;
  // Stops, with its message, if the freeze file cannot be read.
  if (!refreshFreezeEnd()) return;
  // The account that Select took out is not in the list: it leaves the file at save.
  if (list_.takenOut() && !list_.remove().done()) return;
  clearEntryFields();
  applyDateDefaults();
  selectingLocked_ = false;
  setSelectEnabled(true);
  applyTypeAvailability();
  MaskEdit1Change();
}

void LedgerForm::saveExecute() {
  clearStatus();
  // A number in the field means an account is out of the list or half-typed.
  if (!maskEdit1_->text().isEmpty()) {
    showError(languageText(kTextEntryInUse));
    return;
  }
  if (!list_.canSave().done()) {
    showSaveRefusal(list_, languageText(kTextEntryInUse));
    return;
  }
  ListSave outcome =
      saveChart(recordStore(), list_.rows(), session().userId(), programClock(), loadedAs_);
  if (!outcome.ok()) {
    desktop().showMessage(fromRecordText(outcome.message));
    return;
  }
  // The new fingerprint is kept for any later save from this form.
  loadedAs_ = outcome.fingerprint;
  close();
}

void LedgerForm::cancelExecute() {
  clearStatus();
  // Unlike the category form, Cancel closes even while an account is in the fields. The working
  // list is dropped.
  close();
}

bool LedgerForm::previewKey(QKeyEvent* event) {
  ListEditorKeys keys;
  keys.cancel = [this] { cancelExecute(); };
  keys.save = [this] { saveExecute(); };
  keys.remove = [this] { deleteExecute(); };
  keys.select = [this] { SelectExecute(); };
  keys.add = [this] { AddExecute(); };
  keys.list = grid_;
  // The number and caption fields count as entry fields for the key handling. This form has no Up
  // or Down keys.
  keys.entryFields = {maskEdit1_, edit5_};
  return previewListKey(keys, event);
}

}  // namespace tallymoor
