/*
 * Maintains customer and supplier records: a criteria bar searches the partner file page by page,
 * the list tab shows one page, and two detail tabs show and edit one partner. Selecting a row
 * reads that partner again by number and keeps it in loaded_, so a later save replaces it. With
 * nothing loaded, a save adds a new partner; when the store first needs a start value, the form
 * asks for one and the next save sends it. The seven GL account boxes are filled from the chart
 * read at activation and are checked when focus leaves them. partnerFields maps most controls to
 * record members, while the memo, the dates, the suspension, the kind and the accounts are copied
 * by hand.
 */
#include "partners/forms/partners_form.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/account_display_text.h"
#include "accounts/gl_account_file.h"
#include "partners/forms/partner_list_columns.h"
#include "partners/partner_file.h"
#include "platform/column_headings.h"
#include "platform/column_table.h"
#include "platform/desktop.h"
#include "platform/number_text.h"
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

using Record = PartnerRecord;
namespace width = partner_width;

// The tab order as added in the constructor; goToTab, helpMarker and the tab stepping use these
// indexes.
enum Tab { kDetail1, kDetail2, kPartnerList };

// Object names of the account boxes, indexed by the same field numbers that accountMember and the
// save loop use, so each box lines up with its record member.
constexpr const char* kAccountFieldNames[kPartnerAccountFields] = {
    "Edit34", "Edit35", "Edit36", "Edit58", "Edit31", "Edit33", "Edit49"};

// The first-time message, in the language of the interface.
QString startValueMessage() {
  // Any language name other than the two matched here, an empty one included, gets the English
  // text.
  const std::string& language = session().languageName;
  if (language == "Nederlands")
    return "Het systeem maakt een nieuw bestand aan. Alleen nu kunt U een startwaarde geven aan "
           "het klant of leveranciersnummer. Raadpleeg de helpfunctie of kies waarde 1";
  if (language == "Deutsch")
    return QString::fromUtf8(
        "Das System erstellt eine neue Datei. Erst jetzt k\xC3\xB6nnen Sie eine Start-Wert "
        "f\xC3\xBCr "
        "den Kunden oder Lieferanten-Nummer w\xC3\xA4hlen. Wenden Sie sich das Handbuch an oder "
        "w\xC3\xA4hlen Sie Wert 1");
  return "The system has to generate a new file. Only now you can add a startvalue to the first "
         "Customer or Supplier number. Read the helpfile or enter number 1";
}

// Shown both by the form's own check of a typed start value and when the store answers
// BadStartValue.
constexpr const char* kBadStartValue =
    "The start value must be a whole number of at least 1: numbers 0 and below are reserved";
// showAccount fills %1 with the stored number it could not match in the chart.
constexpr const char* kAccountNotInChart =
    "Account %1 of this partner is not in the chart of accounts; it is kept as stored";

// A date picker's text, and a stored text in a picker ("" shows as 2000-01-01).
std::string pickerText(const QDateEdit* picker) {
  // Written in the same yyyyMMdd form that storedDate parses, so a saved date shows again
  // unchanged.
  return picker->date().toString("yyyyMMdd").toStdString();
}
QDate storedDate(const std::string& text) {
  const QDate date = QDate::fromString(QString::fromStdString(text), "yyyyMMdd");
  // Empty or unparsable stored text falls back to this fixed date, so the picker always holds a
  // valid date.
  return date.isValid() ? date : QDate(2000, 1, 1);
}

const RecordFieldTable<Record>& partnerFields() {
  // Built once; limitControls, showRecord and recordFromControls all walk it, pairing controls by
  // object name with record members and their widths. The memo, both dates, the suspension box,
  // the kind and the account boxes are not in it and are handled by hand.
  static const RecordFieldTable<Record> table = {
      textField<Record>("Edit27", &Record::theirNumber, width::kTheirNumber),
      textField<Record>("Edit1", &Record::name, width::kName),
      textField<Record>("Edit2", &Record::address, width::kAddress),
      textField<Record>("Edit55", &Record::property, width::kProperty),
      textField<Record>("Edit3", &Record::zipCode, width::kZipCode),
      textField<Record>("Edit4", &Record::town, width::kTown),
      textField<Record>("Edit8", &Record::region, width::kRegion),
      textField<Record>("Edit9", &Record::country, width::kCountry),
      flagField<Record>("CheckBox1", &Record::corrCode, std::string("X"), std::string()),
      textField<Record>("Edit5", &Record::corrAddress, width::kAddress),
      textField<Record>("Edit6", &Record::corrZipCode, width::kZipCode),
      textField<Record>("Edit7", &Record::corrTown, width::kTown),
      textField<Record>("Edit56", &Record::corrState, width::kRegion),
      textField<Record>("Edit57", &Record::corrCountry, width::kCountry),
      textField<Record>("Edit10", &Record::telephone, width::kTelephone),
      textField<Record>("Edit11", &Record::fax, width::kFax),
      textField<Record>("Edit12", &Record::email, width::kEmail),
      textField<Record>("Edit13", &Record::website, width::kWebsite),
      textField<Record>("Edit43", &Record::contact1, width::kContact),
      textField<Record>("Edit46", &Record::contact1Telephone, width::kContactTelephone),
      textField<Record>("Edit47", &Record::text1, width::kContactText),
      textField<Record>("Edit44", &Record::contact2, width::kContact),
      textField<Record>("Edit45", &Record::contact2Telephone, width::kContactTelephone),
      textField<Record>("Edit48", &Record::text2, width::kContactText),
      textField<Record>("Edit20", &Record::bankAccountNumber, width::kBankAccountNumber),
      textField<Record>("Edit41", &Record::bankAccountName, width::kBankAccountName),
      textField<Record>("Edit21", &Record::taxAccountNumber, width::kTaxAccountNumber),
      textField<Record>("Edit22", &Record::freeItem1, width::kFreeItem),
      textField<Record>("Edit24", &Record::freeItem2, width::kFreeItem),
      textField<Record>("Edit23", &Record::biFeature1, width::kBiFeature),
      textField<Record>("Edit25", &Record::biFeature2, width::kBiFeature),
      // A value whose text was left as shown keeps its stored digits.
      amountField<Record>("Edit32", &Record::creditLimit, 20, amountText, AmountRead::WhenChanged),
      integerField<Record>("Edit37", &Record::discountDays, 9, EmptyInteger::IsZero),
      amountField<Record>("Edit38", &Record::discountRate, 20, rateText, AmountRead::WhenChanged),
      integerField<Record>("Edit39", &Record::netDays, 9, EmptyInteger::IsZero),
      amountField<Record>("Edit40", &Record::penaltyRate, 20, rateText, AmountRead::WhenChanged),
      textField<Record>("Edit53", &Record::userId, 0, FieldUse::ShownOnly),
      textField<Record>("Edit54", &Record::timestamp, 0, FieldUse::ShownOnly),
  };
  return table;
}

// The GL account member of each account field, in field order.
std::string& accountMember(Record& record, std::size_t field) {
  // The three sales or cost fields index salesCostGroups by their offset from the first of them;
  // any field number not named here lands on cashDiscountAccount.
  switch (field) {
    case kPartnerGroupField:
      return record.partnerGroup;
    case kSalesCost1Field:
    case kSalesCost2Field:
    case kSalesCost3Field:
      return record.salesCostGroups[field - kSalesCost1Field];
    case kVat1Field:
      return record.vatGroup1;
    case kVat2Field:
      return record.vatGroup2;
    default:
      return record.cashDiscountAccount;
  }
}

}  // namespace

// Every widget is created before the code that looks controls up by name (the typing filters,
// limitControls, updateKindLabels) runs, and findChild needs each object name to be unique on the
// form.
PartnersForm::PartnersForm(QWidget* parent) : RecordForm("Tpartners2", parent) {
  setWindowTitle("Customers and suppliers");

  // One action serves the Save shortcut and, through setDefaultAction, the toolbar's save button;
  // the File menu entry calls the same slot.
  auto* savepartner = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), "Save", this);
  savepartner->setObjectName("Savepartner");
  connect(savepartner, &QAction::triggered, this, &PartnersForm::SavepartnerExecute);
  auto* afsluiten = new QAction("Exit", this);
  afsluiten->setObjectName("Afsluiten");
  connect(afsluiten, &QAction::triggered, this, &PartnersForm::AfsluitenExecute);
  auto* partnerhelp = new QAction("Help", this);
  partnerhelp->setObjectName("Partnerhelp");
  connect(partnerhelp, &QAction::triggered, this, &PartnersForm::PartnerhelpExecute);
  addActions({savepartner, afsluiten, partnerhelp});

  QMenu* file1 = menuBar()->addMenu("File");
  file1->setObjectName("File1");
  file1->addAction("Save partner", this, &PartnersForm::SavepartnerExecute)
      ->setObjectName("Savepartner1");
  file1->addAction("Exit", this, &PartnersForm::AfsluitenExecute)->setObjectName("Exit1");
  QMenu* view1 = menuBar()->addMenu("Actions");
  view1->setObjectName("View1");
  view1->addAction("Search", this, &PartnersForm::Button1Click)->setObjectName("OpenPartnerfile1");
  view1->addAction("New", this, &PartnersForm::Button4Click)->setObjectName("New1");
  view1->addAction("Select row", this, &PartnersForm::Selecteerrow)->setObjectName("Selectrow1");
  view1->addAction("cancel", this, &PartnersForm::Button9Click)->setObjectName("cancel1");
  view1->addSeparator();
  view1->addAction("Nexttab", this, &PartnersForm::ToolButton16Click)->setObjectName("Nexttab1");
  view1->addAction("prevtab", this, &PartnersForm::ToolButton12Click)->setObjectName("prevtab1");
  view1->addAction("Detail 1", this, [this] { goToTab(kDetail1); })->setObjectName("Detail11");
  view1->addAction("Detail 2", this, [this] { goToTab(kDetail2); })->setObjectName("Detail21");
  view1->addAction("Partner list", this, [this] { goToTab(kPartnerList); })
      ->setObjectName("Partnerlist1");
  QMenu* help1 = menuBar()->addMenu("Help");
  help1->setObjectName("Help1");
  help1->addAction("Brookfell Help", this, [this] { showHelp({}); })
      ->setObjectName("BrookfellHelp1");
  help1->addAction("Brookfell Partner Help", this, &PartnersForm::PartnerhelpExecute)
      ->setObjectName("BrookfellPartnersHelp1");
  addStandardHelpItems(help1);

  QToolBar* toolBar = addFormToolBar();
  // The toolbar's New also clears the search criteria, unlike the New buttons on the tabs, which
  // call Button4Click only.
  connect(addToolButton(toolBar, "ToolButton1", QStyle::SP_FileIcon, "New"), &QToolButton::clicked,
          this, &PartnersForm::ToolButton1Click);
  connect(addToolButton(toolBar, "ToolButton3", QStyle::SP_FileDialogContentsView, "Search"),
          &QToolButton::clicked, this, &PartnersForm::Button1Click);
  addToolButton(toolBar, "ToolButton4", QStyle::SP_DialogSaveButton, "Save")
      ->setDefaultAction(savepartner);
  connect(addToolButton(toolBar, "ToolButton12", QStyle::SP_ArrowBack, "Previous tab"),
          &QToolButton::clicked, this, &PartnersForm::ToolButton12Click);
  connect(addToolButton(toolBar, "ToolButton16", QStyle::SP_ArrowForward, "Next tab"),
          &QToolButton::clicked, this, &PartnersForm::ToolButton16Click);
  connect(addToolButton(toolBar, "ToolButton8", QStyle::SP_DialogHelpButton, "Help"),
          &QToolButton::clicked, this, &PartnersForm::PartnerhelpExecute);

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);

  // Makes a push button under parent, connects its click to a member slot of this form and returns
  // it for placing or keeping.
  auto button = [this](QWidget* parent, const char* name, const QString& text, auto slot) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };

  // --- criteria ---
  auto* groupBox1 = new QGroupBox("select criteria", central);
  groupBox1->setObjectName("GroupBox1");
  auto* criteria = new QGridLayout(groupBox1);
  comboBox2_ = new QComboBox(groupBox1);
  comboBox2_->setObjectName("ComboBox2");
  comboBox2_->addItems({"Customer", "Vendor"});
  criteriaOurNumber_ = addEdit(groupBox1, "Edit28", 11);
  criteriaTheirNumber_ = addEdit(groupBox1, "Edit29", width::kTheirNumber);
  criteriaText_ = addEdit(groupBox1, "Edit30", width::kName);
  criteriaBankAccount_ = addEdit(groupBox1, "Edit42", width::kBankAccountNumber);
  // Our number takes digits only; the other criteria are free text.
  filterTyping(criteriaOurNumber_, IntegerFieldFilter);
  criteria->addWidget(comboBox2_, 1, 0);
  criteria->addWidget(addLabel(groupBox1, "Label21", "Our number"), 0, 1);
  criteria->addWidget(criteriaOurNumber_, 1, 1);
  criteria->addWidget(addLabel(groupBox1, "Label22", "Their no"), 0, 2);
  criteria->addWidget(criteriaTheirNumber_, 1, 2);
  criteria->addWidget(addLabel(groupBox1, "Label13", "Name"), 0, 3);
  criteria->addWidget(criteriaText_, 1, 3);
  criteria->addWidget(addLabel(groupBox1, "Label26", "Bank account number"), 0, 4);
  criteria->addWidget(criteriaBankAccount_, 1, 4);
  criteria->addWidget(button(groupBox1, "Button1", "Search", &PartnersForm::Button1Click), 1, 5);
  criteria->addWidget(button(groupBox1, "Button2", "New", &PartnersForm::Button2Click), 1, 6);
  criteria->setColumnStretch(3, 2);
  criteria->setColumnStretch(4, 1);
  // Enter in any of the four criteria fields runs the same search as the Search button.
  for (QLineEdit* field :
       {criteriaOurNumber_, criteriaTheirNumber_, criteriaText_, criteriaBankAccount_})
    connect(field, &QLineEdit::returnPressed, this, &PartnersForm::Button1Click);
  layout->addWidget(groupBox1);

  tabs_ = new QTabWidget(central);
  tabs_->setObjectName("TabControl1");
  layout->addWidget(tabs_, 1);

  // --- Detail 1: kind, numbers, name, addresses, telephone, default accounts ---
  detail1_ = new QWidget(tabs_);
  tabs_->addTab(detail1_, "Detail 1");
  auto* d1 = new QGridLayout(detail1_);
  comboBox1_ = new QComboBox(detail1_);
  comboBox1_->setObjectName("ComboBox1");
  comboBox1_->addItems({"Customer", "Vendor"});
  // Switching between customer and vendor retitles the sales or cost labels and the group label.
  connect(comboBox1_, &QComboBox::currentIndexChanged, this, &PartnersForm::updateKindLabels);
  // Our number stays disabled until the store asks for a start value; otherwise the store assigns
  // the number and the field only shows it.
  edit26_ = addEdit(detail1_, "Edit26", 11);
  edit26_->setEnabled(false);
  filterTyping(edit26_, IntegerFieldFilter);
  edit1_ = addEdit(detail1_, "Edit1");
  int row = 0;
  d1->addWidget(comboBox1_, row, 1);
  d1->addWidget(addLabel(detail1_, "Label28", "Our number"), row, 2);
  d1->addWidget(edit26_, row, 3);
  d1->addWidget(addLabel(detail1_, "Label29", "Their number"), ++row, 2);
  d1->addWidget(addEdit(detail1_, "Edit27"), row, 3);
  d1->addWidget(addLabel(detail1_, "Label1", "Name"), ++row, 0);
  d1->addWidget(edit1_, row, 1, 1, 3);
  // The address, its house name or number addition beside it.
  auto* addressLine = new QHBoxLayout;
  addressLine->addWidget(addEdit(detail1_, "Edit2"), 3);
  QLineEdit* edit55 = addEdit(detail1_, "Edit55");
  describeUnlabelled(edit55, "House name or number addition");
  addressLine->addWidget(edit55, 1);
  d1->addWidget(addLabel(detail1_, "Label2", "Adress"), ++row, 0);
  d1->addLayout(addressLine, row, 1, 1, 3);
  // The correspondence column starts on this row, and its check box sits one row above, on the
  // name row.
  const int addressRow = row;
  const std::pair<const char*, const char*> address[] = {
      {"Label3", "Edit3"}, {"Label4", "Edit4"}, {"Label5", "Edit8"}, {"Label6", "Edit9"}};
  for (const auto& [label, edit] : address) {
    d1->addWidget(addLabel(detail1_, label, label), ++row, 0);
    d1->addWidget(addEdit(detail1_, edit), row, 1);
  }
  // The correspondence address beside the address.
  auto* checkBox1 = new QCheckBox("Use corespondence adress", detail1_);
  checkBox1->setObjectName("CheckBox1");
  d1->addWidget(checkBox1, addressRow - 1, 5, 1, 2);
  const std::pair<const char*, const char*> corr[] = {{"Label48", "Edit5"},
                                                      {"Label24", "Edit6"},
                                                      {"Label49", "Edit7"},
                                                      {"Label30", "Edit56"},
                                                      {"Label67", "Edit57"}};
  int corrRow = addressRow;
  for (const auto& [label, edit] : corr) {
    d1->addWidget(addLabel(detail1_, label, label), corrRow, 4);
    d1->addWidget(addEdit(detail1_, edit), corrRow++, 5, 1, 2);
  }
  const std::pair<const char*, const char*> contact[] = {
      {"Label7", "Edit10"}, {"Label8", "Edit11"}, {"Label9", "Edit12"}, {"Label10", "Edit13"}};
  for (const auto& [label, edit] : contact) {
    d1->addWidget(addLabel(detail1_, label, label), ++row, 0);
    d1->addWidget(addEdit(detail1_, edit), row, 1, 1, 3);
  }
  auto* groupBox2 = new QGroupBox("Default GL accounts", detail1_);
  groupBox2->setObjectName("GroupBox2");
  auto* accounts = new QGridLayout(groupBox2);
  const char* accountLabels[kPartnerAccountFields] = {"Label35", "Label34", "Label37", "Label68",
                                                      "Label32", "Label33", "Label47"};
  // Seven boxes in a grid of four rows: box i goes to row i % 4 and column pair i / 4, so box 5
  // lands at row 1, columns 2 and 3, and row 3 of the second pair stays free for Button12.
  for (std::size_t i = 0; i < kPartnerAccountFields; ++i) {
    auto* field = new QComboBox(groupBox2);
    field->setObjectName(kAccountFieldNames[i]);
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::NoInsert);
    // The box shows an account's display text, which is longer than the number itself; save strips
    // it back to the number and bounds it to width::kAccount.
    field->lineEdit()->setMaxLength(width::kAccount + 60);
    // Lets eventFilter see focus leave the typed text, which leads to accountFieldLeft.
    field->lineEdit()->installEventFilter(this);
    field->setMinimumContentsLength(22);
    accountFields_[i] = field;
    const int r = static_cast<int>(i % 4);
    const int c = static_cast<int>(i / 4) * 2;
    accounts->addWidget(addLabel(groupBox2, accountLabels[i], accountLabels[i]), r, c);
    accounts->addWidget(field, r, c + 1);
  }
  accounts->addWidget(
      button(groupBox2, "Button12", "Default accounts", &PartnersForm::Button12Click), 3, 3);
  // Placed below whichever column ended lower: the address and contact rows or the correspondence
  // rows.
  d1->addWidget(groupBox2, std::max(row, corrRow) + 1, 0, 1, 7);
  auto* buttons1 = new QHBoxLayout;
  buttons1->addWidget(button(detail1_, "Button3", "Save", &PartnersForm::SavepartnerExecute));
  buttons1->addWidget(button(detail1_, "Button4", "New", &PartnersForm::Button4Click));
  buttons1->addStretch();
  auto* edit53 = addEdit(detail1_, "Edit53");
  auto* edit54 = addEdit(detail1_, "Edit54");
  for (QLineEdit* stamp : {edit53, edit54}) {
    // Read-only and click focus only, so the stamps show what the last save wrote and Tab skips
    // them.
    stamp->setReadOnly(true);
    stamp->setFocusPolicy(Qt::ClickFocus);
  }
  describeUnlabelled(edit53, "Saved by");
  describeUnlabelled(edit54, "Saved at");
  buttons1->addWidget(edit53);
  buttons1->addWidget(edit54);
  buttons1->addWidget(
      button(detail1_, "Button6", "Next detail tab >>>", &PartnersForm::ToolButton16Click));
  d1->addLayout(buttons1, std::max(row, corrRow) + 2, 0, 1, 7);
  d1->setRowStretch(std::max(row, corrRow) + 3, 1);
  d1->setColumnStretch(1, 2);
  d1->setColumnStretch(5, 2);

  // --- Detail 2: contacts, memo, bank and tax, free items, terms, suspension ---
  detail2_ = new QWidget(tabs_);
  tabs_->addTab(detail2_, "Detail 2");
  auto* d2 = new QGridLayout(detail2_);
  row = 0;
  d2->addWidget(addLabel(detail2_, "Label44", "Contactperson"), row, 0);
  d2->addWidget(addLabel(detail2_, "Label45", "Telephone"), row, 1);
  d2->addWidget(addLabel(detail2_, "Label46", "Comment"), row, 2);
  // Two contact rows, each with name, telephone and comment, matching contact1 and contact2 in the
  // field table.
  for (const auto& names :
       {std::array{"Edit43", "Edit46", "Edit47"}, std::array{"Edit44", "Edit45", "Edit48"}}) {
    ++row;
    for (int c = 0; c < 3; ++c)
      d2->addWidget(addEdit(detail2_, names[static_cast<std::size_t>(c)]), row, c);
  }
  memo1_ = new QPlainTextEdit(detail2_);
  memo1_->setObjectName("Memo1");
  memo1_->setTabChangesFocus(true);
  memo1_->setMaximumHeight(70);
  // Whenever typing or pasting goes past width::kMemo characters, the memo is cut back to its
  // leading part and the cursor moves to the end.
  connect(memo1_, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = memo1_->toPlainText();
    if (text.size() <= width::kMemo) return;
    // setPlainText emits textChanged again; the blocker keeps this handler from running inside
    // itself.
    const QSignalBlocker quiet(memo1_);
    memo1_->setPlainText(text.left(width::kMemo));
    memo1_->moveCursor(QTextCursor::End);
  });
  d2->addWidget(addLabel(detail2_, "Label31", "Memo"), ++row, 0);
  d2->addWidget(memo1_, ++row, 0, 1, 3);
  const std::pair<const char*, const char*> details[] = {
      {"Label14", "Edit20"}, {"Label43", "Edit41"}, {"Label15", "Edit21"}, {"Label16", "Edit22"},
      {"Label17", "Edit24"}, {"Label18", "Edit23"}, {"Label19", "Edit25"}};
  const int detailsRow = row + 1;
  for (const auto& [label, edit] : details) {
    d2->addWidget(addLabel(detail2_, label, label), ++row, 0);
    d2->addWidget(addEdit(detail2_, edit), row, 1);
  }
  dateTimePicker2_ = new QDateEdit(detail2_);
  dateTimePicker2_->setObjectName("DateTimePicker2");
  dateTimePicker2_->setCalendarPopup(true);
  dateTimePicker2_->setDisplayFormat("yyyy-MM-dd");
  // The verification date sits two rows into the bank and tax block, in the columns beside it.
  d2->addWidget(addLabel(detail2_, "Label65", "Verification date"), detailsRow + 2, 2);
  d2->addWidget(dateTimePicker2_, detailsRow + 2, 3);
  const std::pair<const char*, const char*> terms[] = {{"Label20", "Edit32"},
                                                       {"Label40", "Edit37"},
                                                       {"Label39", "Edit38"},
                                                       {"Label41", "Edit39"},
                                                       {"Label42", "Edit40"}};
  // The terms rows continue below the last bank, tax and free item row.
  int termsRow = row;
  for (const auto& [label, edit] : terms) {
    d2->addWidget(addLabel(detail2_, label, label), ++termsRow, 0);
    d2->addWidget(addEdit(detail2_, edit), termsRow, 1);
  }
  // The term fields are found by object name, so these filters must come after the loop that
  // creates them.
  filterTyping(findChild<QLineEdit*>("Edit32"), decimalTextFilter);
  filterTyping(findChild<QLineEdit*>("Edit38"), decimalTextFilter);
  filterTyping(findChild<QLineEdit*>("Edit40"), decimalTextFilter);
  filterTyping(findChild<QLineEdit*>("Edit37"), IntegerFieldFilter);
  filterTyping(findChild<QLineEdit*>("Edit39"), IntegerFieldFilter);
  checkBox4_ = new QCheckBox("Relationship suspended", detail2_);
  checkBox4_->setObjectName("CheckBox4");
  dateTimePicker1_ = new QDateEdit(detail2_);
  dateTimePicker1_->setObjectName("DateTimePicker1");
  dateTimePicker1_->setCalendarPopup(true);
  dateTimePicker1_->setDisplayFormat("yyyy-MM-dd");
  dateTimePicker1_->hide();
  // Unchecking only hides the date; checking replaces whatever it held with today.
  connect(checkBox4_, &QCheckBox::toggled, this, [this](bool checked) {
    // Checking shows the date, preset to today.
    if (checked) dateTimePicker1_->setDate(QDate::currentDate());
    dateTimePicker1_->setVisible(checked);
  });
  d2->addWidget(checkBox4_, row + 1, 2);
  d2->addWidget(dateTimePicker1_, row + 1, 3);
  auto* buttons2 = new QHBoxLayout;
  buttons2->addWidget(button(detail2_, "Button7", "Save", &PartnersForm::SavepartnerExecute));
  buttons2->addWidget(button(detail2_, "Button8", "New", &PartnersForm::Button4Click));
  buttons2->addStretch();
  buttons2->addWidget(
      button(detail2_, "Button10", "<<< Prev. detail tab <<<", &PartnersForm::ToolButton12Click));
  d2->addLayout(buttons2, termsRow + 1, 0, 1, 4);
  d2->setRowStretch(termsRow + 2, 1);
  d2->setColumnStretch(1, 1);
  d2->setColumnStretch(2, 1);

  // --- Partner list ---
  listTab_ = new QWidget(tabs_);
  tabs_->addTab(listTab_, "Partner list");
  auto* list = new QVBoxLayout(listTab_);
  grid_ = makeColumnGrid(listTab_, "StringGrid1", partnerListColumns());
  // Starts with no rows; showPage fills it from listed_, and Button9Click empties it again.
  grid_->setRowCount(0);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &PartnersForm::Selecteerrow);
  list->addWidget(grid_, 1);
  auto* buttons3 = new QHBoxLayout;
  button5_ = button(listTab_, "Button5", "Select row", &PartnersForm::Selecteerrow);
  buttons3->addWidget(button5_);
  buttons3->addWidget(button(listTab_, "Button9", "Cancel", &PartnersForm::Button9Click));
  buttons3->addStretch();
  // The page buttons stay hidden until showPage shows each according to whether the pager has a
  // previous or next page.
  bitBtn1_ = button(listTab_, "BitBtn1", "100", &PartnersForm::BitBtn1Click);
  bitBtn1_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  bitBtn2_ = button(listTab_, "BitBtn2", "100", &PartnersForm::BitBtn2Click);
  bitBtn2_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  bitBtn1_->hide();
  bitBtn2_->hide();
  buttons3->addWidget(bitBtn1_);
  buttons3->addWidget(bitBtn2_);
  list->addLayout(buttons3);

  // Runs once every control in the field table exists.
  limitControls(partnerFields());
  // Gives the account labels their texts for the starting kind before any language is applied.
  updateKindLabels();
  resize(1000, 680);
}

// --- kinds, labels and language ------------------------------------------------------------

QString PartnersForm::helpMarker() const {
  // Detail 1 and any other index fall to the last marker.
  switch (tabs_->currentIndex()) {
    case kDetail2:
      return "<SUP02>";
    case kPartnerList:
      return "<SUP05>";
    default:
      return "<SUP00>";
  }
}

PartnerKind PartnersForm::kind() const {
  // Index 0 is customer; any other index, including -1 for no selection, counts as supplier, which
  // is why save checks for a missing kind by the index itself.
  return comboBox1_->currentIndex() == 0 ? PartnerKind::Customer : PartnerKind::Supplier;
}

PartnerKind PartnersForm::searchKind() const {
  return comboBox2_->currentIndex() == 0 ? PartnerKind::Customer : PartnerKind::Supplier;
}

void PartnersForm::setKindBox(QComboBox* box, PartnerKind kind) {
  box->setCurrentIndex(kind == PartnerKind::Customer ? 0 : 1);
}

void PartnersForm::applyLanguage() {
  tabs_->setTabText(kDetail1, languageText(kTextDetail1Tab));
  tabs_->setTabText(kDetail2, languageText(kTextDetail2Tab));
  tabs_->setTabText(kPartnerList, languageText(kTextPartnerListTab));
  // The item texts change before updateKindLabels runs, because it copies the kind box's current
  // text into the group label.
  for (QComboBox* box : {comboBox1_, comboBox2_}) {
    box->setItemText(0, languageText(kTextCustomer));
    box->setItemText(1, languageText(kTextVendor));
  }
  findChild<QLabel*>("Label26")->setText(languageText(kTextBankAccountNumber));
  // The headings are set anew, then widenColumnsToHeadings adjusts the columns for the new texts.
  grid_->setHorizontalHeaderLabels(partnerListHeadings());
  widenColumnsToHeadings(*grid_);
  applyLanguageTips(*this, {{"ToolButton1", kTextNew},
                            {"ToolButton3", kTextSearch, "Enter"},
                            {"ToolButton4", kTextSave},
                            {"ToolButton12", kTextPrevDetailTab},
                            {"ToolButton16", kTextNextDetailTab},
                            {"ToolButton8", kTextHelp, "F1"}});
  updateKindLabels();
}

void PartnersForm::updateKindLabels() {
  const bool customer = kind() == PartnerKind::Customer;
  const int sales[] = {kTextSalesGroup1, kTextSalesGroup2, kTextSalesGroup3};
  const int costs[] = {kTextCostCategory1, kTextCostCategory2, kTextCostCategory3};
  const char* labels[] = {"Label34", "Label37", "Label68"};
  // Without a language name, the three labels take the English texts below instead of
  // languageText.
  const bool hasLanguage = !session().languageName.empty();
  const char* english[2][3] = {{"Sales group 1", "Sales group 2", "Sales group 3"},
                               {"Cost category 1", "Cost category 2", "Cost category 3"}};
  for (int i = 0; i < 3; ++i) {
    QString text = hasLanguage ? languageText(customer ? sales[i] : costs[i])
                               : QString(english[customer ? 0 : 1][i]);
    findChild<QLabel*>(labels[i])->setText(text);
  }
  // The group label is the kind box's own text followed by group, so it follows both the kind and
  // the language of the items.
  findChild<QLabel*>("Label35")->setText(comboBox1_->currentText() + " group");
}

// --- activation and New --------------------------------------------------------------------

void PartnersForm::FormActivate() {
  // Reads the chart and fills the account boxes, then blanks the details and the criteria through
  // Button4Click and Button2Click and opens Detail 1.
  clearStatus();
  {
    // The main menu hands over "GLA"; the accounts are read inside it and it is closed at
    // the end of this block.
    FileSet handedOver(recordStore(), FileSet::Adopt{});
    AccountList list = readAllAccounts(recordStore());
    // When the chart cannot be read, the account boxes get only their empty item and the reason is
    // shown.
    accounts_ = list.opened ? std::move(list.accounts) : std::vector<GlAccountRecord>{};
    if (!list.opened) showError(fromRecordText(list.message));
  }
  fillAccountLists();
  if (comboBox2_->currentIndex() < 0) comboBox2_->setCurrentIndex(1);
  // Button4Click clears the status, so a read failure shown above is captured first and shown
  // again afterwards.
  const QString failure = statusText();
  Button4Click();
  Button2Click();
  if (!failure.isEmpty()) showError(failure);
  goToTab(kDetail1);
}

void PartnersForm::fillAccountLists() {
  // Item 0 is empty and stands for no account, so account i of the chart is item i + 1;
  // showAccount and accountFieldLeft rely on this.
  QStringList items{QString()};
  for (const GlAccountRecord& account : accounts_)
    items << fromRecordText(accountDisplayText(account));
  for (QComboBox* field : accountFields_) {
    // The box is refilled with its signals blocked.
    const QSignalBlocker quiet(field);
    field->clear();
    field->addItems(items);
    field->setCurrentIndex(0);
  }
}

void PartnersForm::clearFields() {
  // An empty record blanks every control in the field table.
  showRecord(partnerFields(), PartnerRecord{});
  edit26_->clear();
  memo1_->clear();
  checkBox4_->setChecked(false);
  dateTimePicker1_->hide();
  // The verification date keeps what its control holds.
  for (std::size_t i = 0; i < kPartnerAccountFields; ++i) showAccount(accountFields_[i], {});
  // The two required boxes lose any yellow marking a failed save left.
  for (QWidget* field : {static_cast<QWidget*>(accountFields_[kPartnerGroupField]),
                         static_cast<QWidget*>(accountFields_[kSalesCost1Field])})
    markRequired(field, false);
}

void PartnersForm::Button4Click() {
  clearStatus();
  // A preset serves only the next New: it is taken out here before anything else, so a later New
  // starts blank.
  const std::optional<Preset> preset = std::exchange(preset_, std::nullopt);
  clearFields();
  // With nothing loaded, the next save adds a new partner instead of replacing one.
  loaded_.reset();
  startValueAsked_ = false;
  edit26_->setEnabled(false);
  // The kind box is enabled only when the search kind is, so a kind fixed by fixPartnerKind stays
  // fixed for the new partner.
  comboBox1_->setEnabled(comboBox2_->isEnabled());
  setKindBox(comboBox1_, searchKind());
  // The preset texts go in after clearFields, which would otherwise blank them.
  if (preset) {
    edit1_->setText(preset->name);
    findChild<QLineEdit*>("Edit20")->setText(preset->bankAccountNumber);
    findChild<QLineEdit*>("Edit41")->setText(preset->bankAccountName);
  }
  goToTab(kDetail1);
}

void PartnersForm::ToolButton1Click() {
  Button4Click();
  Button2Click();
}

void PartnersForm::Button2Click() {
  // Clears three typed criteria and hides the page buttons; the bank account criterion, listed_
  // and the pager are left as they are.
  criteriaOurNumber_->clear();
  criteriaTheirNumber_->clear();
  criteriaText_->clear();
  bitBtn1_->hide();
  bitBtn2_->hide();
}

// --- journal entry's use -------------------------------------------------------------------

void PartnersForm::fixPartnerKind(PartnerKind kind) {
  // Sets and locks both kind boxes, so search and new partners keep this one kind until
  // releasePartnerKind.
  setKindBox(comboBox2_, kind);
  setKindBox(comboBox1_, kind);
  comboBox2_->setEnabled(false);
  comboBox1_->setEnabled(false);
}

void PartnersForm::releasePartnerKind() {
  comboBox2_->setEnabled(true);
  // The detail kind box stays locked while a stored partner is shown, because a saved partner's
  // kind is not changed here.
  comboBox1_->setEnabled(!loaded_);
}

void PartnersForm::presetNewPartner(const QString& name, const QString& bankAccountNumber,
                                    const QString& bankAccountName) {
  // Kept until the next Button4Click, which writes it into a blank form and drops it; showPage
  // also calls Button4Click, so a search uses it up as well.
  preset_ = Preset{name, bankAccountNumber, bankAccountName};
}

void PartnersForm::searchPartner(PartnerKind kind, const QString& key, PartnerKeyUse use) {
  setKindBox(comboBox2_, kind);
  criteriaOurNumber_->setText(key);
  // With EveryCriterion, the key goes into all four criteria; otherwise only into our number, and
  // the other three are emptied so that earlier text does not narrow the search.
  const QString otherKey = use == PartnerKeyUse::EveryCriterion ? key : QString();
  for (QLineEdit* field : {criteriaTheirNumber_, criteriaText_, criteriaBankAccount_})
    field->setText(otherKey);
  Button1Click();
}

// --- search and list -----------------------------------------------------------------------

void PartnersForm::Button1Click() {
  clearStatus();
  // Only our number is trimmed; the other criteria go to the search as typed.
  PartnerCriteria criteria{toRecordText(criteriaOurNumber_->text().trimmed()),
                           toRecordText(criteriaTheirNumber_->text()),
                           toRecordText(criteriaText_->text()),
                           toRecordText(criteriaBankAccount_->text())};
  // first starts a new paging over the search kind; BitBtn1Click and BitBtn2Click move within it.
  showPage(pager_.first(recordStore(), searchKind(), std::move(criteria)));
}

void PartnersForm::BitBtn1Click() {
  clearStatus();
  showPage(pager_.previous(recordStore()));
}

void PartnersForm::BitBtn2Click() {
  clearStatus();
  // next is asked for only when the pager reports a following page.
  if (pager_.hasNext()) showPage(pager_.next(recordStore()));
}

void PartnersForm::showPage(const PartnerPage& page) {
  // When the file cannot be opened, the message is shown and the list and the detail tabs stay as
  // they were.
  if (!page.opened) {
    desktop().showMessage(fromRecordText(page.message));
    return;
  }
  // Clears the detail tabs and loaded_, so a partner shown before is no longer the one a save
  // would replace.
  Button4Click();
  setKindBox(comboBox1_, searchKind());
  // Kept so that a grid row number maps back to a partner number when a row is selected.
  listed_ = page.rows;
  showColumnRows(*grid_, listed_, partnerListColumns());
  bitBtn1_->setVisible(pager_.hasPrevious());
  bitBtn2_->setVisible(pager_.hasNext());
  // An empty page reports whether the file holds no partner at all or just none that match.
  if (listed_.empty()) {
    setStatus(languageText(page.fileEmpty ? kTextFileEmpty : kTextNothingFound),
              StatusKind::Notice);
    return;
  }
  // A single match that makes up the whole result opens directly on Detail 1, without the list.
  if (listed_.size() == 1 && !pager_.hasPrevious() && !pager_.hasNext()) {
    selectListedPartner(0);
    return;
  }
  button5_->setEnabled(true);
  // Focus starts on the first row, so Enter or Select row acts on it at once.
  grid_->setCurrentCell(0, 1);
  goToTab(kPartnerList);
  grid_->setFocus();
}

void PartnersForm::Selecteerrow() {
  clearStatus();
  // currentRow is -1 when no cell is current; selectListedPartner ignores that and any row past
  // listed_.
  selectListedPartner(grid_->currentRow());
}

void PartnersForm::selectListedPartner(int row) {
  if (row < 0 || row >= static_cast<int>(listed_.size())) return;
  const PartnerKind listKind = searchKind();
  const std::int32_t number = listed_[static_cast<std::size_t>(row)].ourNumber;
  // The partner is read again by number rather than taken from the listed row, so the detail tabs
  // show what the file holds now.
  PartnerLookup lookup = lookUpPartner(recordStore(), listKind, number);
  if (!lookup.opened) {
    desktop().showMessage(fromRecordText(lookup.message));
    return;
  }
  if (!lookup.partner) {
    goToTab(kDetail1);
    // A partner that left the file after the search gives an error, unless the file has become
    // empty.
    if (!lookup.fileEmpty) showError(QString("Partner %1 is no longer in the file").arg(number));
    return;
  }
  showPartner(listKind, *lookup.partner);
}

void PartnersForm::Button9Click() {
  clearStatus();
  listed_.clear();
  grid_->setRowCount(0);
  bitBtn1_->hide();
  bitBtn2_->hide();
  goToTab(kDetail1);
}

void PartnersForm::showPartner(PartnerKind kind, const PartnerRecord& partner) {
  // clearFields first, so the controls outside the field table and the account boxes start blank
  // before the stored values go in.
  clearFields();
  setKindBox(comboBox1_, kind);
  // Kept so that save replaces this partner and rebuilds the record over it, keeping the members
  // the form does not show.
  loaded_ = partner;
  startValueAsked_ = false;
  showRecord(partnerFields(), partner);
  edit26_->setText(QString::number(partner.ourNumber));
  edit26_->setEnabled(false);
  memo1_->setPlainText(fromRecordText(partner.memo));
  dateTimePicker2_->setDate(storedDate(partner.taxVerificationDate));
  // Checking the box fires its handler, which sets today; the stored date is written after that,
  // so it wins.
  checkBox4_->setChecked(!partner.suspendedDate.empty());
  if (!partner.suspendedDate.empty()) dateTimePicker1_->setDate(storedDate(partner.suspendedDate));
  // A copy, because accountMember hands out a non-const reference.
  PartnerRecord shown = partner;
  for (std::size_t i = 0; i < kPartnerAccountFields; ++i)
    showAccount(accountFields_[i], accountMember(shown, i));
  comboBox1_->setEnabled(false);
  goToTab(kDetail1);
}

// --- GL account fields ---------------------------------------------------------------------

void PartnersForm::showAccount(QComboBox* field, const std::string& number) {
  // The slot is the box's place in accountFields_; the blocker keeps the box quiet while its index
  // and text change.
  const QSignalBlocker quiet(field);
  const std::size_t slot = static_cast<std::size_t>(
      std::find(accountFields_.begin(), accountFields_.end(), field) - accountFields_.begin());
  if (number.empty()) {
    field->setCurrentIndex(0);
    field->setEditText({});
  } else {
    // The account whose number is exactly the stored one; never a neighbour.
    int found = -1;
    // Only an exact number match counts, and account i of the chart is item i + 1, after the empty
    // item.
    for (std::size_t i = 0; i < accounts_.size() && found < 0; ++i)
      if (accounts_[i].number == number) found = static_cast<int>(i) + 1;
    if (found >= 0) {
      field->setCurrentIndex(found);
    } else {
      // An unknown number stays visible as edit text with no item selected, and a warning names
      // it.
      field->setCurrentIndex(-1);
      field->setEditText(fromRecordText(number));
      setStatus(QString(kAccountNotInChart).arg(fromRecordText(number)), StatusKind::Warning);
    }
  }
  // Remembered so that accountFieldLeft can tell a box left untouched from one the user edited.
  accountShown_[slot] = field->currentText();
}

void PartnersForm::accountFieldLeft(QComboBox* field) {
  const std::size_t slot = static_cast<std::size_t>(
      std::find(accountFields_.begin(), accountFields_.end(), field) - accountFields_.begin());
  const QString text = field->currentText().trimmed();
  // A text left as shown (a stored number the chart lacks) stays.
  if (field->currentText() == accountShown_[slot]) return;
  // The trimmed text is matched against every item, ignoring case, so a typed text that equals an
  // item in other letter case selects that item.
  for (int i = 0; i < field->count(); ++i)
    if (field->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
      field->setCurrentIndex(i);
      accountShown_[slot] = field->currentText();
      return;
    }
  // A text that names no account: the first account for the two required fields, else empty.
  const bool required = slot == kPartnerGroupField || slot == kSalesCost1Field;
  // If the chart has at least one account, a required box falls back to item 1, the first account.
  // Without one, and for the other boxes, the empty item is chosen and its text cleared.
  field->setCurrentIndex(required && field->count() > 1 ? 1 : 0);
  if (field->currentIndex() == 0) field->setEditText({});
  accountShown_[slot] = field->currentText();
}

void PartnersForm::Button12Click() {
  clearStatus();
  // The defaults for the current kind go in through showAccount, so a default missing from the
  // chart shows as text with a warning.
  const auto defaults = partnerDefaultAccounts(kind(), accounts_);
  for (std::size_t i = 0; i < kPartnerAccountFields; ++i)
    showAccount(accountFields_[i], defaults[i]);
}

// --- save ----------------------------------------------------------------------------------

void PartnersForm::markRequired(QWidget* field, bool missing) {
  // An empty style sheet removes the marking.
  field->setStyleSheet(missing ? "QComboBox { background: yellow; }" : QString());
}

void PartnersForm::SavepartnerExecute() {
  clearStatus();
  // The partner group and the first sales or cost box must hold some text, and the kind box a
  // selection, before anything else is read.
  const bool groupMissing = accountFields_[kPartnerGroupField]->currentText().trimmed().isEmpty();
  const bool salesMissing = accountFields_[kSalesCost1Field]->currentText().trimmed().isEmpty();
  const bool kindMissing = comboBox1_->currentIndex() < 0;
  markRequired(accountFields_[kPartnerGroupField], groupMissing);
  markRequired(accountFields_[kSalesCost1Field], salesMissing);
  if (groupMissing || salesMissing || kindMissing) {
    showError(languageText(kTextRequiredFieldsMissing));
    return;
  }

  // The whole record first: a number that does not convert stops the save before any file
  // is opened.
  const PartnerKind partnerKind = kind();
  PartnerRecord record;
  PartnerStoreIntent intent;
  try {
    // Built over the loaded partner, so members the table does not cover keep their stored values;
    // a new partner starts from an empty record.
    record = recordFromControls(partnerFields(), loaded_.value_or(PartnerRecord{}));
    if (loaded_) {
      // A loaded partner is replaced under its own number.
      intent.kind = PartnerStoreIntent::Kind::Replace;
      intent.number = loaded_->ourNumber;
    } else if (startValueAsked_) {
      const std::string typed = toRecordText(edit26_->text().trimmed());
      std::int32_t start = 0;
      // The start value must parse completely: an empty field, text with a trailing letter such as
      // 12a, or a value that overflows int32 or lies below kLeastPartnerStartValue is refused
      // before the store is called.
      const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), start);
      if (typed.empty() || error != std::errc() || end != typed.data() + typed.size() ||
          start < kLeastPartnerStartValue) {
        showError(kBadStartValue);
        goToTab(kDetail1);
        edit26_->setFocus();
        return;
      }
      // A new partner with no start value asked for leaves intent as default-constructed.
      intent.startValue = start;
    }
  } catch (const ConversionError& e) {
    showError(fromRecordText(e.what()));
    return;
  }
  // Fields outside the table are set after the conversion step: the kind, the memo bounded to
  // width::kMemo, both dates, and the suspension date only when its box is checked, otherwise
  // empty.
  record.relationshipType = std::string(relationshipTypeOf(partnerKind));
  record.memo = readBoundText(memo1_->toPlainText(), width::kMemo);
  record.taxVerificationDate = pickerText(dateTimePicker2_);
  record.suspendedDate = checkBox4_->isChecked() ? pickerText(dateTimePicker1_) : std::string();
  // Each box's display text is cut back to the account number and bounded to width::kAccount
  // before it goes into its member.
  for (std::size_t i = 0; i < kPartnerAccountFields; ++i)
    accountMember(record, i) = readBoundText(fromRecordText(accountNumberFromDisplayText(
                                                 toRecordText(accountFields_[i]->currentText()))),
                                             width::kAccount);
  // The stamps are cut to their record widths.
  record.userId = session().userId().substr(0, width::kUserId);
  record.timestamp = programClock().timestamp().substr(0, width::kTimestamp);

  const PartnerStore stored = storePartner(recordStore(), partnerKind, record, intent);
  // Every result other than Stored returns early, leaving loaded_ and the shown fields as they
  // were.
  switch (stored.result) {
    case PartnerStore::Result::NotOpened:
      desktop().showMessage(fromRecordText(stored.message));
      return;
    case PartnerStore::Result::NeedsStartValue:
      desktop().showMessage(startValueMessage());
      // The next save takes the startValueAsked_ branch and sends the typed number along with the
      // record.
      startValueAsked_ = true;
      edit26_->setEnabled(true);
      goToTab(kDetail1);
      edit26_->setFocus();
      return;
    case PartnerStore::Result::BadStartValue:
      showError(kBadStartValue);
      goToTab(kDetail1);
      edit26_->setFocus();
      return;
    case PartnerStore::Result::NoSuchPartner:
      // intent.number is the loaded partner's number here, since only a replace can find no such
      // partner.
      showError(QString("Partner %1 is not in the file; nothing was stored").arg(intent.number));
      return;
    case PartnerStore::Result::Stored:
      break;
  }
  // From here the form holds the stored partner: a further save replaces it under stored.number,
  // and its kind can no longer change.
  record.ourNumber = stored.number;
  loaded_ = record;
  startValueAsked_ = false;
  edit26_->setText(QString::number(stored.number));
  edit26_->setEnabled(false);
  // Redisplays through the table, so the new stamps show.
  showRecord(partnerFields(), record);
  comboBox1_->setEnabled(false);
  goToTab(kDetail1);
}

// --- tabs and keys -------------------------------------------------------------------------

void PartnersForm::goToTab(int tab) { tabs_->setCurrentIndex(tab); }

void PartnersForm::ToolButton16Click() {
  clearStatus();
  // Wraps around: Next on the list tab goes back to Detail 1, and Previous on Detail 1 goes to the
  // list, since (0 + 3 - 1) % 3 is 2.
  goToTab((tabs_->currentIndex() + 1) % tabs_->count());
}

void PartnersForm::ToolButton12Click() {
  clearStatus();
  goToTab((tabs_->currentIndex() + tabs_->count() - 1) % tabs_->count());
}

bool PartnersForm::previewKey(QKeyEvent* event) {
  // F1 opens the partner help on every tab and is consumed here.
  if (event->key() == Qt::Key_F1) {
    PartnerhelpExecute();
    return true;
  }
  // Enter on the result grid selects the current row instead of reaching other handlers.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && keyTarget() == grid_) {
    Selecteerrow();
    return true;
  }
  return Form::previewKey(event);
}

bool PartnersForm::eventFilter(QObject* watched, QEvent* event) {
  // The base filter runs first and may consume the event; the account boxes are checked only for a
  // field-left event while the form is visible.
  if (Form::eventFilter(watched, event)) return true;
  if (!isFieldLeft(event) || !isVisible()) return false;
  // The filter sits on each box's line edit, so the event's target is matched against those.
  for (QComboBox* field : accountFields_)
    if (watched == field->lineEdit()) accountFieldLeft(field);
  return false;
}

}  // namespace tallymoor
