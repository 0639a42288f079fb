/*
 * Builds and runs the payment page. It holds a payment's value date, kind, partner, bank details,
 * amount, memo and narratives, beside a check list of the partner's open invoices that the payment
 * may settle. Three members carry the page's state. loadedKey_ is set once a payment is stored or
 * loaded, and then the key fields lock. hasVoucher_ marks a loaded payment that already has its
 * journal voucher; the page becomes read-only and the propose button jumps to that voucher.
 * listed_ holds the invoice records, row for row with the check list. Partners arrive from the
 * partner list page through partnerChosen. AddpaymentproposeJV1 stores the payment through
 * addPaymentAndPropose and fills the voucher page with the proposed lines, and loadPayment
 * restores a stored payment chosen on the payment list. clearFields, showKindFields, updateActions
 * and updateDifference bring the widgets back in line after each change.
 */
#include "journal/forms/payment_page.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "documents/invoice_file.h"
#include "documents/invoice_proposal.h"
#include "documents/payment_book.h"
#include "documents/payment_file.h"
#include "journal/forms/journal_form.h"
#include "partners/partner_file.h"
#include "platform/date_text.h"
#include "platform/desktop.h"
#include "platform/form.h"
#include "platform/number_text.h"
#include "platform/record_text.h"
#include "platform/typing_filter.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/money.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"

namespace tallymoor {
namespace {

// AddpaymentproposeJV1 cuts the posting stamp to these widths: at most 10 characters of the user
// id and 20 of the timestamp.
constexpr std::size_t kStampUserIdWidth = 10;
constexpr std::size_t kStampWidth = 20;

// The kinds in the order of the kind list.
constexpr const char* kKinds[] = {"CUS", "VEN", "REC", "PAY"};
// Indexes of "CUS" and "VEN" in kKinds. They are only right because fillKindList adds the four
// kind texts in the same order as kKinds.
constexpr int kCustomerIndex = 0;
constexpr int kVendorIndex = 1;

// The formatted amount is trimmed of its padding blanks before it is shown.
QString trimmedAmount(double amount) {
  return fromRecordText(FormatAmount(amount, -1, 'Y')).trimmed();
}

// Cuts trailing blanks only; leading blanks stay. An empty or all-blank text gives an empty
// string.
QString withoutTrailingBlanks(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return fromRecordText(end == std::string::npos ? std::string() : text.substr(0, end + 1));
}

// Converts through the date's text form. setValueDateMinimum falls back to kFirstPickerDate when
// the resulting QDate is not valid.
QDate qDateOf(Date date) { return dateOfText(DateToText(date)); }

QString invoiceName(const std::optional<InvoiceKey>& invoice) {
  // Without an invoice key the refusal texts name the invoice generically.
  if (!invoice) return "An invoice";
  return QString("Invoice %1 of %2")
      .arg(fromRecordText(invoice->invoiceNumber), fromRecordText(invoice->bookingDate));
}

// Why the voucher of the payment cannot be proposed.
QString refusalText(const PaymentProposal& proposal) {
  using Result = PaymentProposal::Result;
  // Result::Proposed gives an empty text. AddpaymentproposeJV1 only asks for a text when the
  // result is Refused.
  switch (proposal.result) {
    case Result::NoBankBook:
      return "Choose a cash or bank book first";
    case Result::OtherPartner:
      return "The partner chosen is not the payment's partner: search the partner again";
    case Result::EntryNumberTooLong:
      return "Kind, partner number and payment number are too long for an entry number";
    case Result::BadValueDate:
      return "The value date is no date";
    case Result::InvoiceNotFound:
      return invoiceName(proposal.invoice) +
             " is no longer in the invoice file: fetch the open invoices again";
    case Result::InvoiceOfOtherPartner:
      return invoiceName(proposal.invoice) + " belongs to another partner than the payment";
    case Result::MoreThanOpen:
      return invoiceName(proposal.invoice) +
             " owes less than the payment would settle of it: fetch the open invoices again";
    case Result::TooManyRows:
      return "The voucher would need more than 8 lines: tick fewer invoices";
    case Result::Proposed:
      break;
  }
  return {};
}

}  // namespace

PaymentPage::PaymentPage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kPaymentPage, state, parent), form_(form) {
  setObjectName("TabSheet6");

  // --- the actions, in a menu of the page ---
  auto action = [this](const char* name, const QString& text, void (PaymentPage::*slot)()) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    // A null slot leaves the action unconnected; the import action relies on this.
    if (slot) connect(a, &QAction::triggered, this, slot);
    return a;
  };
  newPayment_ = action("NewPayment2", "New payment", &PaymentPage::NewPayment2);
  selectPayment_ = action("SelectPartner3", "Select payment", &PaymentPage::SelectPartner3);
  // The payment import is not part of this program yet: its entries stay hidden.
  QAction* importPayments = action("Importpayments1", "Import payments", nullptr);
  importPayments->setVisible(false);
  searchPartner_ = action("Searchpartner1", "Search partner", &PaymentPage::Searchpartner1);
  newPartner_ = action("aanroeppartner2", "New partner", &PaymentPage::aanroeppartner2);
  proposeAction_ = action("AddpaymentproposeJV1", "Add Payment and Propose JV",
                          &PaymentPage::AddpaymentproposeJV1);
  cancelAction_ = action("Cancel4", "Cancel", &PaymentPage::Cancel4);
  deleteAction_ = action("Delete3", "Delete", &PaymentPage::Delete3);
  QMenu* menu = form.addPageMenu("Payment", "Payment1");
  menu->addActions({newPayment_, selectPayment_, importPayments});
  menu->addSeparator();
  menu->addActions({searchPartner_, newPartner_});
  menu->addSeparator();
  menu->addActions({proposeAction_, cancelAction_, deleteAction_});

  // Each tool button follows its action's enabled state through the changed signal. Its tip is the
  // action's text at creation, and applyLanguage sets it again later.
  auto toolButton = [this](const char* name, QStyle::StandardPixmap icon, QAction* runs) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(runs->text());
    connect(b, &QToolButton::clicked, runs, &QAction::trigger);
    connect(runs, &QAction::changed, b, [b, runs] { b->setEnabled(runs->isEnabled()); });
    return b;
  };
  newPaymentButton_ = toolButton("SpeedButton7", QStyle::SP_FileDialogNewFolder, newPayment_);
  selectPaymentButton_ =
      toolButton("SpeedButton8", QStyle::SP_FileDialogContentsView, selectPayment_);
  QToolButton* importButton = toolButton("SpeedButton9", QStyle::SP_ArrowDown, importPayments);
  form.speedBar()->addWidget(newPaymentButton_);
  form.speedBar()->addWidget(selectPaymentButton_);
  // QToolBar::addWidget returns the action that holds the widget, so hiding that action hides the
  // import button on the speed bar.
  form.speedBar()->addWidget(importButton)->setVisible(false);

  // --- the cash or bank book, above the pages ---
  bankBooks_ = new QComboBox(&form);
  bankBooks_->setObjectName("ComboBox4");
  bankBooks_->setMinimumContentsLength(20);
  bankBooks_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  bankBooks_->setToolTip("Cash or bank book");
  form.topStrip()->addWidget(bankBooks_);

  // --- the payment ---
  auto* layout = new QVBoxLayout(this);
  QLabel* title = Form::addTitle(this, "Label33", "Payment");
  layout->addWidget(title);

  auto* columns = new QHBoxLayout;
  auto* fields = new QGridLayout;
  valueDate_ = new QDateEdit(this);
  valueDate_->setObjectName("DateTimePicker7");
  valueDate_->setCalendarPopup(true);
  valueDate_->setDisplayFormat("dd-MM-yyyy");
  kind_ = new QComboBox(this);
  kind_->setObjectName("ComboBox6");
  fields->addWidget(Form::addLabel(this, "Label35", "Value date"), 0, 0);
  fields->addWidget(valueDate_, 0, 1);
  fields->addWidget(kind_, 0, 2, 1, 2);

  searchKeyLabel_ = Form::addLabel(this, "Label41", "Searchkey:");
  searchKey_ = Form::addEdit(this, "Edit8", 50);
  searchPartnerButton_ =
      toolButton("SpeedButton11", QStyle::SP_FileDialogContentsView, searchPartner_);
  newPartnerButton_ = toolButton("SpeedButton10", QStyle::SP_FileDialogNewFolder, newPartner_);
  auto* searchLine = new QHBoxLayout;
  searchLine->addWidget(searchKey_, 1);
  searchLine->addWidget(searchPartnerButton_);
  searchLine->addWidget(newPartnerButton_);
  fields->addWidget(searchKeyLabel_, 1, 0);
  fields->addLayout(searchLine, 1, 1, 1, 3);
  connect(searchKey_, &QLineEdit::returnPressed, searchPartner_, &QAction::trigger);

  partnerNumber_ = Form::addEdit(this, "Edit9");
  partnerName_ = Form::addEdit(this, "Edit10");
  partnerAddress_ = Form::addEdit(this, "Edit29");
  partnerAccount_ = Form::addEdit(this, "Edit40");
  // These fields are filled only by partnerChosen. They take focus only by click, so Tab moves
  // past them.
  for (QLineEdit* shownOnly : {partnerNumber_, partnerName_, partnerAddress_, partnerAccount_}) {
    shownOnly->setReadOnly(true);
    shownOnly->setFocusPolicy(Qt::ClickFocus);
  }
  fields->addWidget(partnerNumber_, 2, 0);
  fields->addWidget(partnerName_, 2, 1, 1, 3);
  fields->addWidget(partnerAddress_, 3, 1, 1, 3);
  fields->addWidget(partnerAccount_, 3, 0);

  bankAccount_ = Form::addEdit(this, "Edit37", static_cast<int>(PaymentRecord::kBankAccountWidth));
  counterparty_ = Form::addEdit(this, "Edit113", static_cast<int>(PaymentRecord::kNameWidth));
  fields->addWidget(Form::addLabel(this, "Label37", "Accountnumber"), 4, 0);
  fields->addWidget(bankAccount_, 4, 1);
  fields->addWidget(counterparty_, 4, 2, 1, 2);

  number_ = Form::addEdit(this, "Edit80");
  number_->setReadOnly(true);
  number_->setFocusPolicy(Qt::ClickFocus);
  entryNumber_ = Form::addEdit(this, "Edit96", static_cast<int>(PaymentRecord::kEntryNumberWidth));
  fields->addWidget(number_, 5, 0);
  fields->addWidget(entryNumber_, 5, 1);
  voucherCreated_ = new QCheckBox("JV created", this);
  voucherCreated_->setObjectName("CheckBox2");
  // Shown only: the posting sets it.
  voucherCreated_->setAttribute(Qt::WA_TransparentForMouseEvents);
  voucherCreated_->setFocusPolicy(Qt::NoFocus);
  fields->addWidget(voucherCreated_, 5, 2, 1, 2);

  amount_ = Form::addEdit(this, "Edit30", 20);
  amount_->setAlignment(Qt::AlignRight);
  // Typing is limited to decimal text. The event filter recalculates the difference when the field
  // is left; updateActions only checks that the field is not empty.
  filterTyping(amount_, decimalTextFilter);
  amount_->installEventFilter(this);
  memo_ = Form::addEdit(this, "Edit47", static_cast<int>(PaymentRecord::kMemoWidth));
  fields->addWidget(Form::addLabel(this, "Label36", "Amount"), 6, 0);
  fields->addWidget(amount_, 6, 1);
  fields->addWidget(Form::addLabel(this, "LabelPaymentMemo", "Memo"), 7, 0);
  fields->addWidget(memo_, 7, 1, 1, 3);

  fields->addWidget(Form::addLabel(this, "Label38", "Narrative"), 8, 0);
  const char* narrativeNames[] = {"Edit38", "Edit48", "Edit59", "Edit60", "Edit67", "Edit68"};
  for (std::size_t i = 0; i < narratives_.size(); ++i) {
    narratives_[i] =
        Form::addEdit(this, narrativeNames[i], static_cast<int>(PaymentRecord::kNarrativeWidth));
    // Two narratives per grid row. Even i goes to column 1 spanning two columns, odd i goes to
    // column 3. So i = 0, 1 land on row 8 beside the label, 2, 3 on row 9 and 4, 5 on row 10.
    const int row = 8 + static_cast<int>(i) / 2;
    fields->addWidget(narratives_[i], row, 1 + static_cast<int>(i % 2) * 2, 1, i % 2 == 0 ? 2 : 1);
  }
  fields->setColumnStretch(1, 2);
  fields->setColumnStretch(3, 2);
  columns->addLayout(fields, 3);

  // --- the open invoices of the partner and what the payment leaves over ---
  auto* settle = new QVBoxLayout;
  openInvoicesLabel_ = new QLabel("Open invoices (date/no./owing/discount)", this);
  openInvoicesLabel_->setObjectName("LabelOpenInvoices");
  invoices_ = new QListWidget(this);
  invoices_->setObjectName("CheckListBox1");
  // Ticking or unticking an invoice recalculates the difference. Code that fills or clears the
  // list blocks this signal, so the difference is not worked out halfway through a fill.
  connect(invoices_, &QListWidget::itemChanged, this, &PaymentPage::updateDifference);
  differenceLabel_ = new QLabel("Difference", this);
  differenceLabel_->setObjectName("LabelDifference");
  difference_ = Form::addEdit(this, "Edit69");
  difference_->setReadOnly(true);
  difference_->setFocusPolicy(Qt::NoFocus);
  difference_->setAlignment(Qt::AlignRight);
  auto* differenceLine = new QHBoxLayout;
  differenceLine->addWidget(differenceLabel_);
  differenceLine->addWidget(difference_, 1);
  settle->addWidget(openInvoicesLabel_);
  settle->addWidget(invoices_, 1);
  settle->addLayout(differenceLine);
  columns->addLayout(settle, 2);
  layout->addLayout(columns);

  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, QAction* runs) {
    auto* b = new QPushButton(runs->text(), this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, runs, &QAction::trigger);
    connect(runs, &QAction::changed, b, [b, runs] { b->setEnabled(runs->isEnabled()); });
    buttons->addWidget(b);
    return b;
  };
  propose_ = button("Button15", proposeAction_);
  cancel_ = button("Button16", cancelAction_);
  delete_ = button("Button21", deleteAction_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addStretch(1);

  // A change of kind clears the partner. Wherever the code sets the kind itself, it blocks the
  // combo's signals, so only the user's changes clear it.
  connect(kind_, &QComboBox::currentIndexChanged, this, &PaymentPage::kindChanged);
  connect(amount_, &QLineEdit::textChanged, this, &PaymentPage::updateActions);
  connect(partnerNumber_, &QLineEdit::textChanged, this, &PaymentPage::updateActions);

  // fillKindList must come first, because clearFields reads paymentKind() through showKindFields
  // and updateActions.
  fillKindList();
  clearFields();
}

int PaymentPage::tabTextOffset() const { return kTextPaymentTab; }

void PaymentPage::applyLanguage() {
  // Rebuilding the kind list keeps the chosen kind and does not clear the partner, because
  // fillKindList blocks the combo's signals.
  fillKindList();
  setProposeCaption();
  openInvoicesLabel_->setText(languageText(kTextOpenInvoices));
  differenceLabel_->setText(languageText(kTextDifference));
  Form::describeUnlabelled(partnerNumber_, languageText(kTextPartnerTab));
  Form::describeUnlabelled(partnerName_, languageText(kTextName));
  Form::describeUnlabelled(partnerAddress_, "Address, town");
  Form::describeUnlabelled(partnerAccount_, "Bank account of the partner");
  Form::describeUnlabelled(counterparty_, "Name of the counterparty");
  Form::describeUnlabelled(number_, languageText(kTextNumber));
  Form::describeUnlabelled(entryNumber_, languageText(kTextEntryNumber));
  kind_->setToolTip(languageText(kTextKind));
  // The buttons without a caption say what their menu entries say.
  for (auto [button, runs] :
       {std::pair{newPaymentButton_, newPayment_}, std::pair{selectPaymentButton_, selectPayment_},
        std::pair{searchPartnerButton_, searchPartner_}, std::pair{newPartnerButton_, newPartner_}})
    button->setToolTip(runs->text());
}

// Signals are blocked so that rebuilding the list does not run kindChanged. The chosen index is
// kept, and -1 from an empty combo becomes 0 (customer).
void PaymentPage::fillKindList() {
  const QSignalBlocker quiet(kind_);
  const int chosen = std::max(kind_->currentIndex(), 0);
  kind_->clear();
  kind_->addItems({languageText(kTextCustomer), languageText(kTextVendor),
                   languageText(kTextOtherReceipt), languageText(kTextOtherPayment)});
  kind_->setCurrentIndex(chosen);
}

// Lists only accounts marked as cash or bank books, as "number{caption}", which bankBook() cuts
// back to the number. With no book the index is -1 and both New payment and Select payment are
// disabled.
void PaymentPage::fillBankBooks() {
  bankBooks_->clear();
  for (const GlAccountRecord& account : state().accounts)
    if (account.cashBankBook)
      bankBooks_->addItem(fromRecordText(account.number) + "{" + fromRecordText(account.caption) +
                          "}");
  bankBooks_->setCurrentIndex(bankBooks_->count() > 0 ? 0 : -1);
  const bool books = bankBooks_->count() > 0;
  newPayment_->setEnabled(books);
  selectPayment_->setEnabled(books);
}

// The kind comes from the invoice state without running kindChanged. clearFields then resets the
// fields anyway.
void PaymentPage::activate() {
  fillKindList();
  {
    const QSignalBlocker quiet(kind_);
    kind_->setCurrentIndex(state().invoiceKind == PartnerKind::Customer ? kCustomerIndex
                                                                        : kVendorIndex);
  }
  fillBankBooks();
  clearFields();
}

void PaymentPage::clearPage() { clearFields(); }

std::string PaymentPage::paymentKind() const {
  const int at = kind_->currentIndex();
  // An index out of range, such as -1 from an empty combo, falls back to "CUS".
  return at >= 0 && at < 4 ? kKinds[at] : kKinds[0];
}

PartnerKind PaymentPage::partnerKind() const {
  // Only "VEN" maps to supplier; "REC" and "PAY" also give Customer. Callers check kindHasPartner
  // before they use this.
  return paymentKind() == "VEN" ? PartnerKind::Supplier : PartnerKind::Customer;
}

std::string PaymentPage::bankBook() const {
  const QString text = bankBooks_->currentText();
  // For "1000{Bank}" this gives "1000". Text without a brace makes indexOf return -1, and left(-1)
  // keeps the whole text.
  return toRecordText(text.left(text.indexOf('{')).trimmed());
}

// --- the state of the page ---------------------------------------------------------------------

void PaymentPage::clearFields() {
  // Resetting the key turns the page back into a new payment. Fields locked by lockStoredPayment
  // are released further down.
  loadedKey_.reset();
  hasVoucher_ = false;
  listed_.clear();
  {
    const QSignalBlocker quiet(invoices_);
    invoices_->clear();
  }
  for (QLineEdit* e :
       {searchKey_, partnerNumber_, partnerName_, partnerAddress_, partnerAccount_, bankAccount_,
        number_, entryNumber_, amount_, memo_, counterparty_, difference_})
    e->clear();
  for (QLineEdit* e : narratives_) e->clear();
  for (QLineEdit* e : {searchKey_, bankAccount_, entryNumber_, amount_, memo_, counterparty_})
    e->setReadOnly(false);
  for (QLineEdit* e : narratives_) e->setReadOnly(false);
  voucherCreated_->setChecked(false);
  valueDate_->setEnabled(true);
  kind_->setEnabled(true);
  searchPartner_->setEnabled(true);
  newPartner_->setEnabled(true);
  // Delete applies only to a stored payment without a voucher, so it starts disabled.
  deleteAction_->setEnabled(false);
  // A new payment is dated today unless today lies in a closed period.
  setValueDateMinimum(qDateOf(state().firstOpenDate));
  const QDate today = QDate::currentDate();
  // The comparison uses the minimum just set, which is kFirstPickerDate when the first open date
  // is not valid.
  if (today >= valueDate_->minimumDate()) valueDate_->setDate(today);
  setProposeCaption();
  showKindFields();
  updateActions();
  updateDifference();
}

// An invalid earliest date means no known closed period, so the picker's own first date applies.
void PaymentPage::setValueDateMinimum(const QDate& earliest) {
  valueDate_->setMinimumDate(earliest.isValid() ? earliest : kFirstPickerDate);
}

// When the language file has no text for the caption, the button reads "Add + JV".
void PaymentPage::setProposeCaption() {
  const QString caption = languageText(hasVoucher_ ? kTextShowVoucher : kTextProposeVoucher);
  propose_->setText(caption.isEmpty() ? QString("Add + JV") : caption);
}

// The partner search, the partner fields and the invoice list show only for kinds that have a
// partner.
void PaymentPage::showKindFields() {
  const bool withPartner = kindHasPartner(paymentKind());
  for (QWidget* w : std::initializer_list<QWidget*>{
           searchKeyLabel_, searchKey_, searchPartnerButton_, newPartnerButton_, partnerNumber_,
           partnerName_, partnerAddress_, partnerAccount_, openInvoicesLabel_, invoices_})
    w->setVisible(withPartner);
  // A payment with its voucher lists what the voucher settled, not what is left over.
  differenceLabel_->setVisible(withPartner && !hasVoucher_);
  difference_->setVisible(withPartner && !hasVoucher_);
}

void PaymentPage::kindChanged() {
  // A customer's number is no vendor's: the partner and its invoices go.
  for (QLineEdit* e : {partnerNumber_, partnerName_, partnerAddress_, partnerAccount_}) e->clear();
  listed_.clear();
  {
    const QSignalBlocker quiet(invoices_);
    invoices_->clear();
  }
  showKindFields();
  updateActions();
  updateDifference();
}

// Only checks that an amount was typed; pagePayment parses it when the payment is proposed. "REC"
// and "PAY" need no partner number.
void PaymentPage::updateActions() {
  const bool amount = !amount_->text().trimmed().isEmpty();
  const bool partner = !kindHasPartner(paymentKind()) || !partnerNumber_->text().isEmpty();
  proposeAction_->setEnabled(amount && partner);
}

void PaymentPage::updateDifference() {
  // With a voucher the list shows what the voucher settled rather than rows of listed_, and the
  // difference field is hidden.
  if (hasVoucher_) return;
  Money difference;
  try {
    const QString typed = amount_->text().trimmed();
    // An empty amount counts as 0. An amount of 500 with ticked invoices owing 300 and 150 gives
    // 50; ticking invoices that owe more than the amount makes it negative. Text that cannot be
    // parsed, or an amount Money cannot store, empties the field instead.
    const double amount = typed.isEmpty() ? 0 : ParseAmount(toRecordText(typed));
    if (!Money::storable(amount)) {
      difference_->clear();
      return;
    }
    difference = Money::of(amount);
  } catch (const ConversionError&) {
    difference_->clear();
    return;
  }
  // Bounded by both counts, so a list row without a matching record in listed_ is ignored.
  for (int i = 0; i < invoices_->count() && i < static_cast<int>(listed_.size()); ++i) {
    if (invoices_->item(i)->checkState() != Qt::Checked) continue;
    const InvoiceRecord& invoice = listed_[static_cast<std::size_t>(i)];
    difference -= owingOn(invoice);
  }
  difference_->setText(trimmedAmount(difference.toDouble()));
}

bool PaymentPage::eventFilter(QObject* watched, QEvent* event) {
  // Every event is still passed on; leaving the amount field only adds a recalculation.
  if (watched == amount_ && Form::isFieldLeft(event)) updateDifference();
  return JournalPage::eventFilter(watched, event);
}

void PaymentPage::showError(const QString& text) { form_.setStatus(text, StatusKind::Error); }

// Called once a payment is stored or loaded. The search key is read-only in both cases, while
// amounts and texts lock only when the payment has its voucher.
void PaymentPage::lockStoredPayment() {
  // The key of a stored payment stays as it is.
  valueDate_->setEnabled(false);
  kind_->setEnabled(false);
  searchKey_->setReadOnly(true);
  searchPartner_->setEnabled(false);
  newPartner_->setEnabled(false);
  // A payment with its voucher can only be deleted through that voucher, so Delete stays off.
  deleteAction_->setEnabled(!hasVoucher_);
  if (hasVoucher_) {
    for (QLineEdit* e : {bankAccount_, entryNumber_, amount_, memo_, counterparty_})
      e->setReadOnly(true);
    for (QLineEdit* e : narratives_) e->setReadOnly(true);
  }
  setProposeCaption();
  showKindFields();
}

// --- the partner and its open invoices -----------------------------------------------------------

void PaymentPage::partnerChosen(PartnerKind kind, const PartnerRecord& partner) {
  // A stored payment keeps its partner, whatever another page chooses.
  if (loadedKey_ && (loadedKey_->partnerNumber != partner.ourNumber ||
                     loadedKey_->kind != relationshipTypeOf(kind)))
    return;
  {
    // The kind is set under a blocker because kindChanged would clear the partner fields being
    // filled here.
    const QSignalBlocker quiet(kind_);
    kind_->setCurrentIndex(kind == PartnerKind::Customer ? kCustomerIndex : kVendorIndex);
  }
  partnerNumber_->setText(QString::number(partner.ourNumber));
  partnerName_->setText(fromRecordText(partner.name));
  // The address uses the partner list page's "<address>, <town>" form, the same on every page.
  partnerAddress_->setText(PartnerListPage::addressAndTown(partner));
  partnerAccount_->setText(fromRecordText(partner.bankAccountNumber));
  showKindFields();
  updateActions();
}

// Only for a new payment of a customer or vendor. Open invoices are fetched only when a partner is
// actually chosen, whether it is the single match or a row picked from the list.
void PaymentPage::Searchpartner1() {
  if (!kindHasPartner(paymentKind()) || loadedKey_) return;
  form_.partnerListPage().selectPartner(partnerKind(), searchKey_->text(), PartnerKeyUse::OurNumber,
                                        kPaymentPage, [this] { ophalenfacturen(); });
}

void PaymentPage::aanroeppartner2() {
  if (!kindHasPartner(paymentKind()) || loadedKey_) return;
  const PartnerKind kind = partnerKind();
  // The kind and the trimmed account are captured at call time, so what the user types while the
  // partner form is open does not change what is searched.
  const QString account = bankAccount_->text().trimmed();
  // The journal form comes back as it was left, with what was typed.
  form_.partnerListPage().openPartnerForm(
      kind, counterparty_->text(), account, [this, kind, account](std::int32_t number) {
        form_.showPage(kPaymentPage);
        // The partner with the statement's bank account, or else the one the form showed.
        const QString key = !account.isEmpty() ? account
                            : number > 0       ? QString::number(number)
                                               : QString();
        if (key.isEmpty()) return;
        form_.partnerListPage().selectPartner(kind, key, PartnerKeyUse::EveryCriterion,
                                              kPaymentPage, [this] { ophalenfacturen(); });
      });
}

// Refills the check list from the invoice file for the payment's kind and partner number.
// Non-numeric partner text gives partner 0. When the invoice file set cannot be opened, the
// message shows and the method returns before the difference is recalculated.
void PaymentPage::ophalenfacturen() {
  listed_.clear();
  const QSignalBlocker quiet(invoices_);
  invoices_->clear();
  const std::string kind = paymentKind();
  const QString partnerText = partnerNumber_->text().trimmed();
  if (kindHasPartner(kind) && !partnerText.isEmpty()) {
    const std::int32_t partner = partnerText.toInt();
    {
      FileSet set(recordStore(), "INV");
      if (!set.ok()) {
        desktop().showMessage(fromRecordText(recordStore().openFailureMessage()));
        return;
      }
      listed_ = openInvoices(recordStore().file(FileCode::INV), kind, partner);
    }
    const std::optional<PartnerRecord>& current = state().currentPartner;
    // The partner's discount rate is used only when the current partner is the payment's partner;
    // otherwise each discount is worked out at rate 0.
    const double rate = current && current->ourNumber == partner ? current->discountRate : 0.0;
    for (const InvoiceRecord& invoice : listed_) {
      const QString discount = fromRecordText(FormatMoney(invoiceDiscount(invoice.amount, rate)));
      auto* item = new QListWidgetItem(
          fromRecordText(invoice.bookingDate) + "/" + fromRecordText(invoice.invoiceNumber) + "/ " +
              trimmedAmount(owingOn(invoice).toDouble()) + " (" + discount + " )",
          invoices_);
      // Rows are checkable but start unticked, and row i describes listed_[i].
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  updateDifference();
}

std::vector<Settlement> PaymentPage::tickedSettlements() const {
  std::vector<Settlement> ticked;
  for (int i = 0; i < invoices_->count() && i < static_cast<int>(listed_.size()); ++i) {
    if (invoices_->item(i)->checkState() != Qt::Checked) continue;
    const InvoiceRecord& invoice = listed_[static_cast<std::size_t>(i)];
    // Each ticked invoice is settled for its full owing amount.
    ticked.push_back({invoiceKeyOf(invoice), owingOn(invoice).toDouble()});
  }
  return ticked;
}

// --- Add + JV -----------------------------------------------------------------------------------

PaymentRecord PaymentPage::pagePayment() const {
  PaymentRecord p;
  p.valueDate = textOfDate(valueDate_->date());
  p.kind = paymentKind();
  // An empty partner number counts as 0; other receipts and payments have none.
  p.partnerNumber = kindHasPartner(p.kind) ? partnerNumber_->text().trimmed().toInt() : 0;
  if (loadedKey_) p.number = loadedKey_->number;
  p.bankAccount = toRecordText(bankAccount_->text());
  p.entryNumber = toRecordText(entryNumber_->text());
  p.counterpartyName = toRecordText(counterparty_->text());
  for (std::size_t i = 0; i < narratives_.size(); ++i)
    p.narratives[i] = toRecordText(narratives_[i]->text());
  p.memo = toRecordText(memo_->text());
  // ParseAmount may throw ConversionError, which AddpaymentproposeJV1 catches. The voucher flag is
  // always false here, because a payment with its voucher never comes through this path.
  p.amount = ParseAmount(toRecordText(amount_->text().trimmed()));
  p.voucherCreated = false;
  return p;
}

void PaymentPage::AddpaymentproposeJV1() {
  form_.clearStatus();
  // Returns when the action is disabled, whatever triggered the call.
  if (!proposeAction_->isEnabled()) return;
  if (hasVoucher_) {
    if (openPaymentVoucher()) form_.showPage(kVoucherPage);
    return;
  }
  PaymentRecord payment;
  try {
    payment = pagePayment();
  } catch (const ConversionError& e) {
    showError(QString("The amount is no number: %1").arg(fromRecordText(e.what())));
    return;
  }
  // The current partner is passed only for customer and vendor payments.
  const std::optional<PartnerRecord> partner =
      kindHasPartner(payment.kind) ? state().currentPartner : std::nullopt;
  const PostingStamp stamp{session().userId().substr(0, kStampUserIdWidth),
                           programClock().timestamp().substr(0, kStampWidth)};
  const PaymentAddition added =
      addPaymentAndPropose(recordStore(), payment, loadedKey_, bankBook(), partner,
                           tickedSettlements(), state().firstOpenDate, stamp);
  // Every result except Stored shows its message and returns, leaving the page and loadedKey_ as
  // they were.
  switch (added.save.result) {
    case PaymentSave::Result::NotOpened:
      desktop().showMessage(fromRecordText(added.save.message));
      return;
    case PaymentSave::Result::HasVoucher:
      return showError("This payment has its journal voucher: it is changed through the voucher");
    case PaymentSave::Result::ClosedPeriod:
      return showError(languageText(kTextClosedPeriod));
    case PaymentSave::Result::BadDate:
      return showError("The value date is no date");
    case PaymentSave::Result::NoAmount:
      return showError("The amount of a payment is above zero");
    case PaymentSave::Result::NoPartner:
      return showError("A customer or vendor payment needs its partner: search the partner");
    case PaymentSave::Result::Refused:
      return showError(refusalText(added.proposal) + ". Nothing was stored");
    case PaymentSave::Result::Stored:
      break;
  }
  // From here on the page holds the stored key, which the next press passes back to
  // addPaymentAndPropose. The number field shows the payment's number.
  loadedKey_ = added.save.key;
  number_->setText(QString::number(added.save.key.number));
  lockStoredPayment();
  showProposal(added.proposal.draft);
  form_.showPage(kVoucherPage);
}

void PaymentPage::showProposal(const VoucherDraft& draft) {
  VoucherProposal proposal;
  proposal.bookingDate = draft.bookingDate;
  proposal.entryNumber = draft.entryNumber;
  proposal.description = draft.description;
  proposal.documentId = draft.documentId;
  proposal.partnerNumber = draft.partnerNumber;
  proposal.partnerType = draft.partnerType;
  proposal.sourceReference = draft.sourceReference;
  VoucherPage& page = form_.voucherPage();
  page.proposeVoucher(proposal);
  // A row of no amount (the VAT account beside the cash discount) is a suggestion on the
  // side the bank row has.
  const bool incoming = draft.partnerType == "CUS" || draft.partnerType == "REC";
  const char bankSide = incoming ? 'D' : 'C';
  for (std::size_t i = 0; i < draft.rows.size() && i < VoucherGrid::kRows; ++i) {
    const DraftRow& row = draft.rows[i];
    const int at = static_cast<int>(i) + 1;
    // Debit wins when it is not zero, then credit. A row with neither takes the bank side, so on a
    // customer payment ("CUS") an empty row is suggested as a debit.
    const char side = row.debit != 0 ? 'D' : row.credit != 0 ? 'C' : bankSide;
    page.fillLine(at, row.accountNumber, row.description, row.debit + row.credit, side);
    if (at == 1) {
      page.lockLine(at);
    } else if (!row.description.empty()) {
      // A settlement row: its description names the invoice (or the partner) and stays;
      // the account and the amount remain the user's to complete or correct.
      page.lockLine(at);
      for (int column : {VoucherGrid::kAccountNumber, VoucherGrid::kAccountCaption,
                         VoucherGrid::kDebit, VoucherGrid::kCredit})
        page.grid().edit(at, column)->setEnabled(true);
    }
  }
  page.grid().updateTotals();
}

// Rebuilds the voucher's entry number from the stored kind, partner number and payment number, and
// returns whether the voucher page opened that voucher.
bool PaymentPage::openPaymentVoucher() {
  if (!loadedKey_) return false;
  if (!IsValidDateText(loadedKey_->valueDate)) {
    showError("The value date of this payment is no date");
    return false;
  }
  const std::string entry = documentEntryNumber(loadedKey_->kind, loadedKey_->partnerNumber,
                                                std::to_string(loadedKey_->number));
  return form_.voucherPage().openVoucher(TextToDate(loadedKey_->valueDate), entry);
}

void PaymentPage::listSettlements() {
  listed_.clear();
  const QSignalBlocker quiet(invoices_);
  invoices_->clear();
  const std::optional<LoadedVoucher>& voucher = form_.voucherPage().loadedVoucher();
  if (!voucher || !loadedKey_) return;
  // Starts at index 1, so the voucher's first line is never listed. Only lines with an attached
  // invoice number are shown, with the credit for customer payments and the debit for every other
  // kind.
  for (std::size_t i = 1; i < voucher->lines.size(); ++i) {
    const JournalLineRecord& line = voucher->lines[i];
    if (!line.invoiceAttached || line.invoiceNumber.empty()) continue;
    const double amount = loadedKey_->kind == "CUS" ? line.credit : line.debit;
    auto* item = new QListWidgetItem(
        withoutTrailingBlanks(line.lineText) + "/" + trimmedAmount(amount), invoices_);
    // What the voucher settled is shown, not chosen.
    item->setFlags(Qt::ItemIsEnabled);
    // listed_ stays empty here, so tickedSettlements finds no row and these ticks settle nothing
    // again.
    item->setCheckState(Qt::Checked);
  }
}

// --- the other actions ---------------------------------------------------------------------------

void PaymentPage::loadPayment(const PaymentRecord& payment) {
  form_.clearStatus();
  {
    // The kind is set first, under a blocker, because clearFields reads it to choose which fields
    // to show. An unknown kind shows as customer.
    const QSignalBlocker quiet(kind_);
    const auto at = std::find(std::begin(kKinds), std::end(kKinds), payment.kind);
    kind_->setCurrentIndex(at == std::end(kKinds) ? kCustomerIndex
                                                  : static_cast<int>(at - std::begin(kKinds)));
  }
  // clearFields resets loadedKey_ and hasVoucher_, so both must be set after it.
  clearFields();
  loadedKey_ = paymentKeyOf(payment);
  hasVoucher_ = payment.voucherCreated;
  // A payment of a closed period shows its own date.
  const QDate date = dateOfText(payment.valueDate);
  if (date.isValid()) {
    // The minimum drops to the payment's own date when that is earlier, so the picker accepts a
    // date in a closed period.
    setValueDateMinimum(std::min(date, qDateOf(state().firstOpenDate)));
    valueDate_->setDate(date);
  }
  number_->setText(QString::number(payment.number));
  entryNumber_->setText(fromRecordText(payment.entryNumber));
  amount_->setText(amountText(payment.amount));
  memo_->setText(fromRecordText(payment.memo));
  counterparty_->setText(fromRecordText(payment.counterpartyName));
  for (std::size_t i = 0; i < narratives_.size(); ++i)
    narratives_[i]->setText(fromRecordText(payment.narratives[i]));
  voucherCreated_->setChecked(payment.voucherCreated);
  bankAccount_->setText(fromRecordText(payment.bankAccount));

  if (kindHasPartner(payment.kind)) {
    const PartnerKind kind = partnerKind();
    std::optional<PartnerRecord> partner;
    {
      // When the partner's file set cannot be opened, the message shows and the partner then also
      // counts as not found.
      FileSet set(recordStore(), partnerFileSet(kind));
      if (!set.ok()) {
        desktop().showMessage(fromRecordText(recordStore().openFailureMessage()));
      } else {
        partner = findPartner(recordStore().file(partnerFileCode(kind)), payment.partnerNumber);
      }
    }
    if (partner) {
      form_.announcePartner(kind, *partner);
    } else {
      partnerNumber_->setText(QString::number(payment.partnerNumber));
      showError(QString("Partner %1 is not in the partner file").arg(payment.partnerNumber));
    }
  }
  // Locks first, so the key fields are fixed before the lists are filled. A voucher that cannot be
  // opened leaves the invoice list empty.
  lockStoredPayment();
  if (hasVoucher_) {
    if (openPaymentVoucher()) listSettlements();
  } else {
    ophalenfacturen();
  }
  updateActions();
}

void PaymentPage::NewPayment2() {
  form_.clearStatus();
  clearFields();
  form_.showPage(kPaymentPage);
}

void PaymentPage::SelectPartner3() {
  // The form's annulerenExecute runs before the list page is set to the "Without JV" filter alone
  // and shown. No search runs until the user asks for one.
  form_.annulerenExecute();
  form_.paymentListPage().startWithoutVoucher();
  form_.showPage(kPaymentListPage);
}

void PaymentPage::Cancel4() {
  form_.clearStatus();
  clearFields();
  form_.showPage(kVoucherPage);
}

void PaymentPage::Delete3() {
  form_.clearStatus();
  // Only a stored payment without a voucher can be deleted here.
  if (!loadedKey_ || hasVoucher_) return;
  const PaymentDeletion deleted = removePayment(recordStore(), *loadedKey_);
  // When the files cannot be opened, the message shows and the page keeps the payment.
  if (!deleted.opened) {
    desktop().showMessage(fromRecordText(deleted.message));
    return;
  }
  switch (deleted.result) {
    case PaymentDeleteResult::HasVoucher:
      return showError("This payment has its journal voucher: delete the voucher first");
    case PaymentDeleteResult::NotFound:
      // A payment that is already gone clears the page, just as a deletion does, but reports it as
      // a notice.
      clearFields();
      return form_.setStatus("This payment is no longer in the payment file", StatusKind::Notice);
    case PaymentDeleteResult::Deleted:
      clearFields();
      return;
  }
}

}  // namespace tallymoor
