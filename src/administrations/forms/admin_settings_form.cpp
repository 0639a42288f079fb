/*
 * Builds and runs the administration settings form: a freeze-status panel above two tabs, one for
 * company data and one for the book year, periods, currency, fiscal year, profit account and
 * journals, with save, cancel, tab switching, unfreeze and help reachable from menu, tool bar and
 * buttons alike. FormActivate reads the record through loadSettings, which keeps it in loaded_ and
 * shows it through the settingsFields and bookYearFields tables plus the hand-mapped pickers and
 * combo boxes. settingsFromForm later starts from loaded_ and lays the controls over it, so
 * members without a control keep their stored values. Changing the start date, end date or period
 * count recomputes the period table into the pickers and sets bookYearRecomputed_, after which
 * every picker's date is written instead of the stored text.
 */
#include "administrations/forms/admin_settings_form.h"

#include "accounts/account_display_text.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "administrations/admin_settings.h"
#include "administrations/fiscal_periods.h"
#include "period-close/period_unfreeze.h"
#include "platform/desktop.h"
#include "platform/record_text.h"
#include "platform/typing_filter.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "startup/web_pages.h"

namespace tallymoor {
namespace {

// The text also serves as a marker: Edit23Exit clears the status only while it still shows exactly
// this text, so it must be shown unchanged, as refuseFiscalYear does.
constexpr const char* kFiscalYearRefusal = "Fiscal year is not > 1989, please change";
// Kept in loadFailure_ from construction until a load succeeds, so a save before any successful
// load shows this message and writes nothing.
constexpr const char* kNotLoaded = "The settings of this administration have not been read";

// Dates outside this range are no valid date texts for the record store. A start date
// leaves room for its end date and the day after it.
const QDate kFirstDate(1990, 1, 1);
const QDate kLastDate(2200, 12, 31);
// One year before kLastDate, so that the end date a start gives (2199-12-31 ends on 2200-12-30)
// and the slot after it (2200-12-31) still fit the pickers' range.
const QDate kLastStartDate(2199, 12, 31);

QDate toQDate(Date date) {
  return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())));
}

// Picker dates lie within kFirstDate to kLastDate, so the chrono date built here is a real
// calendar date; month and day go through unsigned as the chrono types take them.
Date fromQDate(const QDate& date) {
  return Date{std::chrono::year{date.year()},
              std::chrono::month{static_cast<unsigned>(date.month())},
              std::chrono::day{static_cast<unsigned>(date.day())}};
}

// The stored text of the picker's date, in the record store's date format through DateToText, not
// the dd-mm-yyyy the picker shows.
std::string dateText(const QDateEdit* picker) { return DateToText(fromQDate(picker->date())); }

// The number the count field holds; 0 for anything that is no number.
int countNumber(const QString& text) {
  bool ok = false;
  // Spaces around the number are dropped first: " 12" gives 12, while "1a" and "" give 0; a typed
  // negative number comes back negative.
  const int count = text.trimmed().toInt(&ok);
  return ok ? count : 0;
}

using Record = AdminSettingsRecord;

// A stored flag: "true" or "false".
RecordFieldBinding<Record> storedFlag(const char* control, auto member) {
  // The journal type flags and CheckBox13 are written with these two texts; CheckBox1 uses
  // flagField's own.
  return flagField<Record>(control, member, std::string("true"), std::string("false"));
}

// The controls that show one member each. The profit account, the book-year dates and the
// period count are mapped by hand: each stands for more than one member, or keeps what was
// stored while it is left as loaded.
const RecordFieldTable<Record>& settingsFields() {
  // Built once on first use by an immediately called lambda and shared by every form;
  // limitControls, showRecord and recordFromControls all read this same table.
  static const RecordFieldTable<Record> table = [] {
    RecordFieldTable<Record> fields = {
        textField<Record>("Edit22", &Record::taxRegistration, 15),
        textField<Record>("Edit1", &Record::companyName, 50),
        textField<Record>("Edit2", &Record::address, 50),
        textField<Record>("Edit3", &Record::zipCode, 10),
        textField<Record>("Edit4", &Record::town, 50),
        textField<Record>("Edit14", &Record::state, 50),
        textField<Record>("Edit5", &Record::country, 50),
        textField<Record>("Edit6", &Record::telephone, 30),
        textField<Record>("Edit7", &Record::fax, 30),
        textField<Record>("Edit8", &Record::email, 100),
        textField<Record>("Edit9", &Record::website, 100),
        textField<Record>("Edit10", &Record::extraItem2, 50),
        // The last save's time and user: shown, and set by the save itself.
        textField<Record>("Edit15", &Record::lastSavedStamp, 0, FieldUse::ShownOnly),
        textField<Record>("Edit16", &Record::lastSavedUser, 0, FieldUse::ShownOnly),
        textField<Record>("Edit11", &Record::extraItem1, 50),
        textField<Record>("Edit12", &Record::companyRegistration, 50),
        textField<Record>("Edit23", &Record::fiscalYear, 4),
        textField<Record>("Edit21", &Record::currencyCode, 3),
        flagField<Record>("CheckBox1", &Record::noSalesTaxAccounts),
        storedFlag("CheckBox13", &Record::splitJournals),
    };
    const char* names[] = {"Edit24", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29"};
    // Ties the control names to the record's array size, so a record with a different number of
    // journals fails to compile instead of leaving a slot unbound.
    static_assert(std::size(names) == Record::kJournalCount);
    for (std::size_t j = 0; j < std::size(names); ++j)
      fields.push_back(textField<Record>(
          names[j], [j](auto& r) -> auto& { return r.journalNames[j]; }, 50));
    // In order, these map to journalTypeFlags[0] to [5]; the constructor lays them out two per
    // optional journal, the even index beside the sales type and the odd one beside the purchase
    // type.
    const char* types[] = {"CheckBox7",  "CheckBox8",  "CheckBox9",
                           "CheckBox10", "CheckBox11", "CheckBox12"};
    static_assert(std::size(types) == Record::kJournalTypeFlagCount);
    for (std::size_t f = 0; f < std::size(types); ++f)
      fields.push_back(storedFlag(
          types[f], [f](auto& r) -> auto& { return r.journalTypeFlags[f]; }));
    return fields;
  }();
  return table;
}

// The book year's state, shown again whenever the book year is worked out anew.
const RecordFieldTable<Record>& bookYearFields() {
  // Read-only displays; recompute, DateTimePicker1Change and showSettings show them again, and
  // settingsFromForm reads them back over the result of settingsFields.
  static const RecordFieldTable<Record> table = {
      textField<Record>("Edit17", &Record::approvedYear, 0),
      textField<Record>("Edit18", &Record::currentYear, 0),
      textField<Record>("Edit19", &Record::lastClosedPeriod, 0),
      textField<Record>("Edit20", &Record::currentPeriod, 0),
  };
  return table;
}

}  // namespace

AdminSettingsForm::AdminSettingsForm(QWidget* parent)
    : RecordForm("Tadministrationsetting", parent), loadFailure_(kNotLoaded) {
  setWindowTitle("Administration settings");

  // Save and cancel are actions so that the tool buttons and both tabs' buttons trigger one
  // handler each through QAction::trigger.
  auto* save = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), "Save", this);
  save->setObjectName("opslaan");
  connect(save, &QAction::triggered, this, &AdminSettingsForm::opslaanExecute);
  auto* cancel = new QAction(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
  cancel->setObjectName("Annuleren");
  connect(cancel, &QAction::triggered, this, &AdminSettingsForm::AnnulerenExecute);
  addActions({save, cancel});

  QMenu* file1 = menuBar()->addMenu("File");
  file1->setObjectName("File1");
  file1->addAction("Save", this, &AdminSettingsForm::opslaanExecute)->setObjectName("Save1");
  file1->addAction("Cancel", this, &AdminSettingsForm::AnnulerenExecute)->setObjectName("Cancel1");
  QMenu* edit13 = menuBar()->addMenu("Actions");
  edit13->setObjectName("Edit13");
  edit13->addAction("next tab", this, &AdminSettingsForm::Button6Click)->setObjectName("nexttab1");
  edit13->addAction("prev tab", this, &AdminSettingsForm::Button7Click)->setObjectName("prevtab1");
  edit13->addSeparator();
  // Kept in unfreeze1_ so that setUnfreezeOffered can enable it with Button4 and ToolButton5; its
  // trigger is connected with theirs further down.
  unfreeze1_ = edit13->addAction("Unfreeze");
  unfreeze1_->setObjectName("Unfreeze1");
  QMenu* help1 = menuBar()->addMenu("Help");
  help1->setObjectName("Help1");
  help1->addAction("Brookfell help", this, &AdminSettingsForm::Brookfellhelp1Click)
      ->setObjectName("Brookfellhelp1");
  help1
      ->addAction("Brookfell Administrationsettings help", this,
                  &AdminSettingsForm::BrookfellAdministrationsettingshelp1Click)
      ->setObjectName("BrookfellAdministrationsettingshelp1");
  addStandardHelpItems(help1);

  QToolBar* toolBar = addFormToolBar();
  addToolButton(toolBar, "ToolButton1", QStyle::SP_DialogSaveButton, "Save")
      ->setDefaultAction(save);
  addToolButton(toolBar, "ToolButton3", QStyle::SP_DialogCancelButton, "Cancel")
      ->setDefaultAction(cancel);
  QToolButton* toolButton9 =
      addToolButton(toolBar, "ToolButton9", QStyle::SP_ArrowBack, "prev tab");
  QToolButton* toolButton7 =
      addToolButton(toolBar, "ToolButton7", QStyle::SP_ArrowForward, "next tab");
  // Kept as a member for setUnfreezeOffered; the other tool buttons are only connected.
  toolButton5_ = addToolButton(toolBar, "ToolButton5", QStyle::SP_BrowserReload, "Unfreeze");
  QToolButton* toolButton8 =
      addToolButton(toolBar, "ToolButton8", QStyle::SP_DialogHelpButton, "Help");

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);

  // The freeze status above both tabs.
  auto* panel1 = new QWidget(central);
  panel1->setObjectName("Panel1");
  auto* status = new QGridLayout(panel1);
  status->setContentsMargins(0, 0, 0, 0);
  // Read-only and focused only by clicking, so Tab passes over them; the width may shrink to three
  // quarters: a width of 90 allows 67 to 90 pixels.
  auto addDisplay = [&](const char* name, int width) {
    QLineEdit* display = addEdit(panel1, name, 0);
    display->setReadOnly(true);
    display->setFocusPolicy(Qt::ClickFocus);
    display->setMaximumWidth(width);
    display->setMinimumWidth(width * 3 / 4);
    return display;
  };
  edit17_ = addDisplay("Edit17", 90);
  edit18_ = addDisplay("Edit18", 90);
  edit19_ = addDisplay("Edit19", 90);
  edit20_ = addDisplay("Edit20", 90);
  status->addWidget(addLabel(panel1, "Label18", "Approved annual balance"), 0, 0);
  status->addWidget(edit17_, 0, 1);
  status->addWidget(addLabel(panel1, "Label19", "Current annual balance"), 1, 0);
  status->addWidget(edit18_, 1, 1);
  status->addWidget(addLabel(panel1, "Label20", "Last closed period "), 0, 2);
  status->addWidget(edit19_, 0, 3);
  status->addWidget(addLabel(panel1, "Label21", "Current period "), 1, 2);
  status->addWidget(edit20_, 1, 3);
  button4_ = new QPushButton("Unfreeze", panel1);
  button4_->setObjectName("Button4");
  status->addWidget(button4_, 0, 4);
  edit15_ = addDisplay("Edit15", 220);
  edit16_ = addDisplay("Edit16", 110);
  edit15_->setToolTip("Last saved");
  edit16_->setToolTip("Last saved by");
  auto* saved = new QHBoxLayout;
  saved->addWidget(edit15_);
  saved->addWidget(edit16_);
  status->addLayout(saved, 1, 4);
  // Column 5 takes the spare width, so the status columns keep their own widths.
  status->setColumnStretch(5, 1);
  layout->addWidget(panel1);

  tabs_ = new QTabWidget(central);
  tabs_->setObjectName("TabControl1");
  layout->addWidget(tabs_, 1);

  // The stretched row pushes the buttons to the bottom, and the button row spans the columns the
  // grid has when this runs, so it is called after the fields are placed; only the tab button is
  // returned, save and cancel are wired here.
  auto addButtons = [&](QWidget* panel, QGridLayout* grid, int row, const char* saveName,
                        const char* cancelName, const char* tabName, const QString& tabText) {
    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* name, const QString& text) {
      auto* button = new QPushButton(text, panel);
      button->setObjectName(name);
      button->setAutoDefault(true);
      buttons->addWidget(button);
      return button;
    };
    connect(addButton(saveName, "Save"), &QPushButton::clicked, save, &QAction::trigger);
    connect(addButton(cancelName, "Cancel"), &QPushButton::clicked, cancel, &QAction::trigger);
    buttons->addStretch(1);
    QPushButton* tab = addButton(tabName, tabText);
    grid->setRowStretch(row, 1);
    grid->addLayout(buttons, row + 1, 0, 1, grid->columnCount());
    return tab;
  };

  // Tab 1: the company data.
  auto* panel2 = new QWidget(tabs_);
  panel2->setObjectName("Panel2");
  auto* company = new QGridLayout(panel2);
  struct Field {
    const char* label;
    const char* labelText;
    const char* edit;
    QLineEdit** control;
  };
  // The array order is the row order; the control pointer lets the loop below fill each member.
  const Field companyFields[] = {
      {"Label1", "Company", "Edit1", &edit1_},
      {"Label2", "Adress", "Edit2", &edit2_},
      {"Label3", "Zip code", "Edit3", &edit3_},
      {"Label4", "Town", "Edit4", &edit4_},
      {"Label15", "State", "Edit14", &edit14_},
      {"Label5", "Country", "Edit5", &edit5_},
      {"Label6", "Telephone", "Edit6", &edit6_},
      {"Label7", "Fax", "Edit7", &edit7_},
      {"Label8", "Email", "Edit8", &edit8_},
      {"Label9", "Website", "Edit9", &edit9_},
      {"Label10", "Company Registration ", "Edit12", &edit12_},
      {"Label24", "Tax registration nbr/id", "Edit22", &edit22_},
      {"Label11", "Extra item 1", "Edit11", &edit11_},
      {"Label14", "Extra item 2", "Edit10", &edit10_},
  };
  int row = 0;
  for (const Field& field : companyFields) {
    *field.control = addEdit(panel2, field.edit, 0);
    company->addWidget(addLabel(panel2, field.label, field.labelText), row, 0);
    company->addWidget(*field.control, row, 1);
    ++row;
  }
  company->setColumnStretch(1, 1);
  QPushButton* button6 =
      addButtons(panel2, company, row, "Button2", "Button3", "Button6", "Next detail tab >>>");
  tabs_->addTab(panel2, "Settings tab 1");

  // Tab 2: book year, periods, currency, fiscal year, profit account, journals.
  auto* panel3 = new QWidget(tabs_);
  panel3->setObjectName("Panel3");
  auto* book = new QGridLayout(panel3);
  dateTimePicker1_ = addDatePicker(panel3, "DateTimePicker1");
  // Narrows the maximum that addDatePicker set, so this call must come after it.
  dateTimePicker1_->setMaximumDate(kLastStartDate);
  dateTimePicker2_ = addDatePicker(panel3, "DateTimePicker2");
  comboBox1_ = new QComboBox(panel3);
  comboBox1_->setObjectName("ComboBox1");
  comboBox1_->setEditable(true);
  comboBox1_->setInsertPolicy(QComboBox::NoInsert);
  // The list holds "01" to "15" through periodCountText; NoInsert keeps typed text out of the list
  // and the length limit stops a third digit.
  for (int count = 1; count <= AdminSettingsRecord::kMaxPeriods; ++count)
    comboBox1_->addItem(QString::fromStdString(periodCountText(count)));
  comboBox1_->lineEdit()->setMaxLength(2);
  edit21_ = addEdit(panel3, "Edit21", 0);
  edit23_ = addEdit(panel3, "Edit23", 0);
  comboBox2_ = new QComboBox(panel3);
  comboBox2_->setObjectName("ComboBox2");
  comboBox2_->setEditable(true);
  comboBox2_->setInsertPolicy(QComboBox::NoInsert);
  comboBox2_->setMinimumContentsLength(24);
  checkBox1_ = new QCheckBox("Do not use sales tax accounts", panel3);
  checkBox1_->setObjectName("CheckBox1");
  // Hidden, yet still listed in settingsFields under CheckBox1.
  checkBox1_->hide();

  auto* year = new QGridLayout;
  year->addWidget(addLabel(panel3, "Label12", "Startdate bookyear"), 0, 0);
  year->addWidget(dateTimePicker1_, 0, 1);
  year->addWidget(addLabel(panel3, "Label13", "Enddate bookyear"), 1, 0);
  year->addWidget(dateTimePicker2_, 1, 1);
  year->addWidget(addLabel(panel3, "Label17", "Number of periods"), 2, 0);
  year->addWidget(comboBox1_, 2, 1);
  year->addWidget(addLabel(panel3, "Label22", "Currencycode"), 3, 0);
  year->addWidget(edit21_, 3, 1);
  year->addWidget(addLabel(panel3, "Label25", "Fiscal year"), 4, 0);
  year->addWidget(edit23_, 4, 1);
  year->setRowStretch(5, 1);
  book->addLayout(year, 0, 0);

  // The period starts, three columns of five; period 1 is always the start date.
  auto* periods = new QGridLayout;
  for (int p = 0; p < AdminSettingsRecord::kMaxPeriods; ++p) {
    // The pickers are named DateTimePicker3 to DateTimePicker17, for periods 1 to 15.
    const QByteArray name = "DateTimePicker" + QByteArray::number(p + 3);
    periodPickers_[p] = addDatePicker(panel3, name.constData());
    periodLabels_[p] = new QLabel(QString::fromStdString(periodCountText(p + 1)), panel3);
    periodLabels_[p]->setObjectName("PeriodLabel" + QString::number(p + 1));
    periodLabels_[p]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Period p + 1 sits in row p % 5 and column pair p / 5: p = 6 (period 7) lands in row 1,
    // columns 2 and 3.
    periods->addWidget(periodLabels_[p], p % 5, (p / 5) * 2);
    periods->addWidget(periodPickers_[p], p % 5, (p / 5) * 2 + 1);
  }
  periods->setColumnStretch(6, 1);
  periodPickers_[0]->setEnabled(false);
  book->addLayout(periods, 0, 1);

  auto* profit = new QHBoxLayout;
  profit->addWidget(addLabel(panel3, "Label23", "Add last year profit to the GL account:"));
  profit->addWidget(comboBox2_, 1);
  book->addLayout(profit, 1, 0, 1, 2);
  book->addWidget(checkBox1_, 2, 0);

  // The journal settings are read by journalizing; this form keeps them hidden.
  groupBox1_ = new QGroupBox("Journal vouchers settings at company level", panel3);
  groupBox1_->setObjectName("GroupBox1");
  auto* journals = new QGridLayout(groupBox1_);
  // The three optional journals share one caption; their rows follow the three standard ones.
  const char* journalLabels[][2] = {
      {"Label26", "Sales book name"},       {"Label27", "Purchase book name"},
      {"Label28", "Daybook name"},          {"Label29", "Optional journal name"},
      {"Label30", "Optional journal name"}, {"Label31", "Optional journal name"},
  };
  for (int j = 0; j < AdminSettingsRecord::kJournalCount; ++j) {
    const QByteArray name = "Edit" + QByteArray::number(24 + j);
    journalNames_[j] = addEdit(groupBox1_, name.constData(), 0);
    journals->addWidget(addLabel(groupBox1_, journalLabels[j][0], journalLabels[j][1]), j, 0);
    journals->addWidget(journalNames_[j], j, 1);
  }
  // The three standard journals have a fixed type, shown beside them.
  const char* fixedTypes[][2] = {
      {"CheckBox2", "Sales book"}, {"CheckBox4", "Purchase book"}, {"CheckBox6", "Day book"}};
  // These three boxes belong to no field table: they stay checked and disabled and are never read.
  for (int j = 0; j < 3; ++j) {
    auto* fixed = new QCheckBox(fixedTypes[j][1], groupBox1_);
    fixed->setObjectName(fixedTypes[j][0]);
    fixed->setChecked(true);
    fixed->setEnabled(false);
    journals->addWidget(fixed, j, 2);
  }
  for (int f = 0; f < AdminSettingsRecord::kJournalTypeFlagCount; ++f) {
    const QByteArray name = "CheckBox" + QByteArray::number(7 + f);
    journalTypeFlags_[f] = new QCheckBox(f % 2 == 0 ? "Sales book" : "Purchase book", groupBox1_);
    journalTypeFlags_[f]->setObjectName(name);
    // Flag f sits in row 3 + f / 2, beside optional journal f / 2, and column 2 + f % 2: f = 5
    // lands in row 5, column 3, the purchase type of the sixth journal.
    journals->addWidget(journalTypeFlags_[f], 3 + f / 2, 2 + f % 2);
  }
  checkBox13_ = new QCheckBox("Split up JV's into different journals", groupBox1_);
  checkBox13_->setObjectName("CheckBox13");
  journals->addWidget(checkBox13_, 6, 0, 1, 2);
  journals->addWidget(addLabel(groupBox1_, "Label32", "Cashbook, Bankbook see GL accounts!"), 7, 0,
                      1, 4);
  book->addWidget(groupBox1_, 3, 0, 1, 2);
  book->setColumnStretch(1, 1);
  QPushButton* button7 =
      addButtons(panel3, book, 4, "Button1", "Button5", "Button7", "<<< Prev. detail tab <<<");
  tabs_->addTab(panel3, "Settings tab 2");

  // All three unfreeze controls run one handler and are enabled together by setUnfreezeOffered.
  connect(button4_, &QPushButton::clicked, this, &AdminSettingsForm::Button4Click);
  connect(toolButton5_, &QToolButton::clicked, this, &AdminSettingsForm::Button4Click);
  connect(unfreeze1_, &QAction::triggered, this, &AdminSettingsForm::Button4Click);

  connect(button6, &QPushButton::clicked, this, &AdminSettingsForm::Button6Click);
  connect(toolButton7, &QToolButton::clicked, this, &AdminSettingsForm::Button6Click);
  connect(button7, &QPushButton::clicked, this, &AdminSettingsForm::Button7Click);
  connect(toolButton9, &QToolButton::clicked, this, &AdminSettingsForm::Button7Click);
  connect(toolButton8, &QToolButton::clicked, this, &AdminSettingsForm::ToolButton8Click);
  connect(dateTimePicker1_, &QDateEdit::dateChanged, this,
          &AdminSettingsForm::DateTimePicker1Change);
  connect(dateTimePicker2_, &QDateEdit::dateChanged, this,
          &AdminSettingsForm::DateTimePicker2Change);
  // A count chosen from the list or typed and confirmed; leaving the field unchanged
  // recomputes nothing.
  auto countChosen = [this] {
    if (comboBox1_->currentText() != shownCount_) ComboBox1Change();
  };
  // Both signals can arrive for one change; the first recompute sets shownCount_ through
  // showBookYear to the text it shows, so the second finds them equal and does nothing.
  connect(comboBox1_, &QComboBox::activated, this, countChosen);
  connect(comboBox1_->lineEdit(), &QLineEdit::editingFinished, this, countChosen);
  // Keeps the digits of the fiscal year (and a leading minus sign).
  filterTyping(edit23_, IntegerFieldFilter);
  // The limits given in settingsFields are applied to their controls here, once.
  limitControls(settingsFields());
  resize(860, 620);
}

QDateEdit* AdminSettingsForm::addDatePicker(QWidget* parent, const char* name) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(name);
  // Every picker gets the same display format and range; the initial date shows only until setDate
  // puts a stored date in, and stays when the stored text is no date.
  picker->setDisplayFormat("dd-MM-yyyy");
  picker->setCalendarPopup(true);
  picker->setDateRange(kFirstDate, kLastDate);
  picker->setDate(QDate(2008, 1, 1));
  return picker;
}

void AdminSettingsForm::applyLanguage() {
  // The tab captions, the optional journals' type captions and the tool button tips follow the
  // chosen language; the numbers are language text numbers.
  tabs_->setTabText(0, languageText(kTextDetail1Tab));
  tabs_->setTabText(1, languageText(kTextDetail2Tab));
  // Each optional journal offers the sales and the purchase type, as the fixed ones show.
  for (std::size_t f = 0; f < journalTypeFlags_.size(); ++f)
    journalTypeFlags_[f]->setText(languageText(f % 2 == 0 ? kTextSalesBook : kTextPurchaseBook));
  // The tool buttons show no caption: their tips say what they do.
  applyLanguageTips(*this, {{"ToolButton1", 54},
                            {"ToolButton3", 306},
                            {"ToolButton9", 5637},
                            {"ToolButton7", 5106},
                            {"ToolButton5", 6565},
                            {"ToolButton8", 284, "F1"}});
}

// --- showing and reading the settings ----------------------------------------------------

void AdminSettingsForm::setDate(QDateEdit* picker, const std::string& text) {
  Date date;
  try {
    // A text that is no date throws here, and the picker then keeps whatever date it showed
    // before.
    date = TextToDate(text);
  } catch (const ConversionError&) {
    return;  // no date to show: the picker keeps its own
  }
  // Signals are blocked so that showing a stored date does not run DateTimePicker1Change or
  // DateTimePicker2Change and recompute the periods.
  const QSignalBlocker blocker(picker);
  picker->setDate(toQDate(date));
}

void AdminSettingsForm::boundEndDate() {
  const QSignalBlocker blocker(dateTimePicker2_);
  // Raising the minimum can move the end date; the blocker stops that move from running
  // DateTimePicker2Change. A start of 2009-01-01 gives a minimum of 2009-01-02.
  dateTimePicker2_->setMinimumDate(dateTimePicker1_->date().addDays(1));
}

void AdminSettingsForm::showBookYear(const AdminSettingsRecord& settings) {
  setDate(dateTimePicker1_, settings.startDate);
  // The bound first, so that it cannot move the new end date.
  boundEndDate();
  setDate(dateTimePicker2_, settings.endDate);
  {
    const QSignalBlocker blocker(comboBox1_);
    // shownCount_ keeps the count text as shown, which countChosen compares with to skip an
    // unchanged count.
    shownCount_ = QString::fromStdString(periodCountText(settings.periodCount));
    comboBox1_->setEditText(shownCount_);
  }
  for (int p = 0; p < AdminSettingsRecord::kMaxPeriods; ++p)
    setDate(periodPickers_[p], settings.periodStarts[p]);
  showRecord(bookYearFields(), settings);
}

void AdminSettingsForm::showSettings(const AdminSettingsRecord& settings) {
  // loaded_ is the base settingsFromForm builds on, and the source of the stored texts kept for
  // unchanged pickers.
  loaded_ = settings;
  showRecord(settingsFields(), settings);
  // An empty account number shows an empty field; otherwise number and caption are combined by
  // accountDisplayText.
  comboBox2_->setEditText(settings.profitAccountNumber.empty()
                              ? QString()
                              : fromRecordText(accountDisplayText(settings.profitAccountNumber,
                                                                  settings.profitAccountCaption)));
  showBookYear(settings);
  // The shown dates are taken after showBookYear; a picker whose stored text was no date is
  // recorded with the date it kept, so that unchanged it writes the stored text back.
  startShownAtLoad_ = dateTimePicker1_->date();
  endShownAtLoad_ = dateTimePicker2_->date();
  for (int p = 0; p < AdminSettingsRecord::kMaxPeriods; ++p)
    periodsShownAtLoad_[p] = periodPickers_[p]->date();
  // Reset so that pickers are again compared with what was shown at load.
  bookYearRecomputed_ = false;
}

AdminSettingsRecord AdminSettingsForm::settingsFromForm() const {
  // settingsFields first, over loaded_, then bookYearFields over that result; members no control
  // shows come unchanged from loaded_.
  AdminSettingsRecord s =
      recordFromControls(bookYearFields(), recordFromControls(settingsFields(), loaded_));
  const ProfitAccount profit = splitAccountEntry(toRecordText(comboBox2_->currentText()));
  s.profitAccountNumber = profit.number;
  s.profitAccountCaption = profit.caption;
  // A picker left as loaded keeps the stored text, even one that is no date.
  const auto pickedOrLoaded = [&](const QDateEdit* picker, const QDate& shownAtLoad,
                                  const std::string& stored) {
    // After a recomputation every picker is written from its date, since the shown dates then come
    // from recomputePeriods, not from the stored texts.
    return !bookYearRecomputed_ && picker->date() == shownAtLoad ? stored : dateText(picker);
  };
  s.startDate = pickedOrLoaded(dateTimePicker1_, startShownAtLoad_, loaded_.startDate);
  s.endDate = pickedOrLoaded(dateTimePicker2_, endShownAtLoad_, loaded_.endDate);
  s.periodCount =
      static_cast<std::int16_t>(std::clamp(countNumber(comboBox1_->currentText()), -32768, 32767));
  // Slots beyond the one after the last period mean nothing; they keep what they held, so
  // that a slot that never held a date is not given one.
  const int used = std::clamp(s.periodCount + 1, 1, AdminSettingsRecord::kMaxPeriods);
  for (int p = 0; p < used; ++p)
    s.periodStarts[p] =
        pickedOrLoaded(periodPickers_[p], periodsShownAtLoad_[p], loaded_.periodStarts[p]);
  return s;
}

// --- loading ------------------------------------------------------------------------------

bool AdminSettingsForm::loadSettings() {
  SettingsLoad load =
      tallymoor::loadSettings(recordStore(), session().userId(), programClock().timestamp());
  if (!load.ok()) {
    loadFailure_ = fromRecordText(load.message);
    desktop().showMessage(loadFailure_);
    return false;
  }
  loadFailure_.clear();
  showSettings(load.settings);
  return true;
}

void AdminSettingsForm::applyPeriodLock() {
  const int count =
      std::clamp(countNumber(comboBox1_->currentText()), 1, AdminSettingsRecord::kMaxPeriods);
  for (int p = 1; p < AdminSettingsRecord::kMaxPeriods; ++p) {
    periodPickers_[p]->setVisible(p < count);
    periodLabels_[p]->setVisible(p < count);
  }
  // The lock is read from the current period as Edit20 shows it, so this must run after the book
  // year has been shown.
  const bool locked = periodsLocked(toRecordText(edit20_->text()));
  comboBox1_->setEnabled(!locked);
  dateTimePicker2_->setEnabled(!locked);
  for (int p = 1; p < AdminSettingsRecord::kMaxPeriods; ++p) periodPickers_[p]->setEnabled(!locked);
  // Period 1 starts on the start date, always.
  periodPickers_[0]->setEnabled(false);
}

void AdminSettingsForm::fillProfitAccounts() {
  ProfitAccountEntries accounts =
      readProfitAccountEntries(recordStore(), loaded_.profitAccountNumber);
  if (!accounts.ok()) {
    desktop().showMessage(fromRecordText(accounts.message));
    return;
  }
  // The shown text is taken before clear, which would lose it; signals stay blocked while the list
  // is rebuilt.
  const QString shown = comboBox2_->currentText();
  const QSignalBlocker blocker(comboBox2_);
  comboBox2_->clear();
  for (const std::string& entry : accounts.entries) comboBox2_->addItem(fromRecordText(entry));
  if (accounts.storedIndex >= 0) {
    comboBox2_->setCurrentIndex(accounts.storedIndex);
  } else {
    // A stored account that the chart no longer holds stays as it was stored.
    comboBox2_->setCurrentIndex(-1);
    comboBox2_->setEditText(shown);
  }
}

void AdminSettingsForm::FormActivate() {
  clearStatus();
  setStatus({}, StatusKind::Plain);
  {
    // The main menu hands over "GLA;ADS" (when no set is open, this takes over nothing);
    // whatever happens here, it is closed at the end of this block, which also commits the
    // defaults an empty settings file gets (a failure of that is this action's error).
    FileSet handedOver(recordStore(), FileSet::Adopt{});
    // A failed load still runs applyPeriodLock, on the controls as they were; the account list is
    // read only after a successful load.
    const bool loaded = loadSettings();
    applyPeriodLock();
    if (loaded) fillProfitAccounts();
    // The start date can be changed only while no approved year is shown.
    dateTimePicker1_->setEnabled(edit17_->text().isEmpty());
  }
  groupBox1_->hide();
  checkBox13_->setChecked(false);
  // secondTabRequested_ and newBookYearNoticeRequested_ act once: each is reset here after use.
  tabs_->setCurrentIndex(secondTabRequested_ ? 1 : 0);
  secondTabRequested_ = false;
  // The last freeze can be undone while no period has been recomputed since.
  setUnfreezeOffered(!edit19_->text().isEmpty());
  if (newBookYearNoticeRequested_)
    setStatus("Proposal periods date new bookyear", StatusKind::Notice);
  newBookYearNoticeRequested_ = false;
}

void AdminSettingsForm::setUnfreezeOffered(bool offered) {
  button4_->setEnabled(offered);
  toolButton5_->setEnabled(offered);
  unfreeze1_->setEnabled(offered);
}

void AdminSettingsForm::Button4Click() {
  clearStatus();
  // When no set could be opened, only the message is shown; when the undo fails, its error goes to
  // the status and the form keeps its contents.
  const PeriodUnfreeze undone =
      unfreezeLastPeriod(recordStore(), {session().userId(), programClock().timestamp()});
  if (!undone.opened) {
    desktop().showMessage(fromRecordText(undone.message));
    return;
  }
  if (!undone.failure.empty()) {
    showError(fromRecordText(undone.failure));
    return;
  }
  // The settings as stored, and the form stays open.
  showSettings(undone.settings);
  applyPeriodLock();
  dateTimePicker1_->setEnabled(edit17_->text().isEmpty());
  setUnfreezeOffered(!undone.settings.lastClosedPeriod.empty());
  setStatus(languageText(kTextUnfreezeDone), StatusKind::Notice);
}

// --- book year and periods ----------------------------------------------------------------

void AdminSettingsForm::recompute() {
  // A count outside "01" to "15", such as "16" or "ab", is replaced by "01" before
  // settingsFromForm reads it.
  if (!periodCountFromText(toRecordText(comboBox1_->currentText()))) {
    const QSignalBlocker blocker(comboBox1_);
    comboBox1_->setEditText(QString::fromStdString(periodCountText(1)));
  }
  applyPeriodLock();
  // Set before settingsFromForm so that every picker is read from its date, not from the stored
  // text.
  bookYearRecomputed_ = true;
  AdminSettingsRecord settings = settingsFromForm();
  recomputePeriods(settings);
  showBookYear(settings);
  // The recomputation may have lowered the count (a year too short for it).
  applyPeriodLock();
  // Undoing a freeze is not offered once the periods changed.
  setUnfreezeOffered(false);
}

void AdminSettingsForm::ComboBox1Change() {
  clearStatus();
  recompute();
}

void AdminSettingsForm::DateTimePicker2Change() {
  clearStatus();
  recompute();
}

void AdminSettingsForm::DateTimePicker1Change() {
  clearStatus();
  bookYearRecomputed_ = true;
  AdminSettingsRecord settings = settingsFromForm();
  // The combo text is left as typed here; the count 1 reaches the combo through showBookYear
  // instead.
  if (!periodCountFromText(toRecordText(comboBox1_->currentText()))) settings.periodCount = 1;
  // Sets the end date, approved and current year and the period table: a start of 1 July 2008
  // gives an end of 30 June 2009 and the current year "0809".
  changeBookYearStart(settings, fromQDate(dateTimePicker1_->date()));
  showBookYear(settings);
  applyPeriodLock();
  setUnfreezeOffered(false);
}

// --- profit account and fiscal year -------------------------------------------------------

void AdminSettingsForm::ComboBox2Exit() {
  // An empty field stays empty; a text equal to a list entry, ignoring case, stays as typed.
  const QString text = comboBox2_->currentText();
  if (text.isEmpty()) return;
  for (int i = 0; i < comboBox2_->count(); ++i)
    if (comboBox2_->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return;
  // Any other text is removed, so only a listed account or nothing reaches settingsFromForm.
  comboBox2_->setCurrentIndex(-1);
  comboBox2_->setEditText({});
}

void AdminSettingsForm::refuseFiscalYear() {
  // The refusal takes the user to tab 2 and the fiscal year field, where it can be changed.
  showError(kFiscalYearRefusal);
  tabs_->setCurrentIndex(1);
  edit23_->setFocus();
}

void AdminSettingsForm::Edit23Exit() {
  clearStatus();
  if (!isAcceptableFiscalYear(toRecordText(edit23_->text())))
    refuseFiscalYear();
  else if (statusText() == kFiscalYearRefusal)
    setStatus({}, StatusKind::Plain);
}

// --- save and cancel ----------------------------------------------------------------------

void AdminSettingsForm::opslaanExecute() {
  clearStatus();
  // Checked before the fiscal year, so a form that never read its record cannot write it, whatever
  // it holds.
  if (!loadFailure_.isEmpty()) {
    // Settings that were never read would be written over the stored ones.
    showError(loadFailure_);
    return;
  }
  if (!isAcceptableFiscalYear(toRecordText(edit23_->text()))) {
    refuseFiscalYear();
    return;
  }
  AdminSettingsRecord settings = settingsFromForm();
  // An empty fiscal year is stored as kEmptyFiscalYearStored, not as empty text.
  if (settings.fiscalYear.empty()) settings.fiscalYear = kEmptyFiscalYearStored;
  SettingsStore stored = storeSettings(recordStore(), std::move(settings), session().userId(),
                                       programClock().timestamp());
  // A refusal goes to the status and keeps the form open with its edits; a set that could not be
  // opened goes to a desktop message.
  if (stored.refused) {
    showError(fromRecordText(stored.message));
    return;
  }
  if (!stored.opened) {
    desktop().showMessage(fromRecordText(stored.message));
    return;
  }
  // The stored record, with its new save stamp and user, becomes loaded_ before the form closes.
  showSettings(stored.stored);
  close();
}

void AdminSettingsForm::AnnulerenExecute() {
  clearStatus();
  // Reloading puts the stored settings back into the controls; when that fails, loadFailure_ is
  // set and its message shown, and the form closes anyway.
  loadSettings();
  setStatus({}, StatusKind::Plain);
  close();
}

void AdminSettingsForm::Button6Click() {
  clearStatus();
  tabs_->setCurrentIndex(1);
}

void AdminSettingsForm::Button7Click() {
  clearStatus();
  tabs_->setCurrentIndex(0);
}

// --- keys and leaving fields ----------------------------------------------------------------

bool AdminSettingsForm::previewKey(QKeyEvent* event) {
  // Escape cancels only without modifiers; F1 shows help with any modifiers; every other key goes
  // to the base form.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    AnnulerenExecute();
    return true;
  }
  if (event->key() == Qt::Key_F1) {
    showHelp(helpMarker());
    return true;
  }
  return Form::previewKey(event);
}

bool AdminSettingsForm::eventFilter(QObject* watched, QEvent* event) {
  // The base filter runs first and may take the event; the field checks run only for a field being
  // left while the form is visible.
  if (Form::eventFilter(watched, event)) return true;
  if (!isFieldLeft(event) || !isVisible()) return false;
  if (watched == edit23_)
    Edit23Exit();
  else if (watched == comboBox2_->lineEdit())
    ComboBox2Exit();
  // Always false, so the event still reaches the control after Edit23Exit or ComboBox2Exit.
  return false;
}

}  // namespace tallymoor
