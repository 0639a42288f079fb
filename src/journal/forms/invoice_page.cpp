/*
 * Builds and runs the invoice page of the journalizing form, where a customer or vendor invoice is
 * entered, saved and turned into a proposed journal voucher. The partner comes from the partner
 * list page, and the net, due and booking dates are derived from the partner's terms and the
 * chosen book period. Saving passes the shown invoice to addInvoiceAndPropose and fills the
 * voucher page line by line from the draft it returns. loadInvoice shows an invoice picked on the
 * list page and fixes its key. loaded_ holds the stored invoice being shown, and keyLocked_ tells
 * every handler that its key fields must no longer change.
 */
#include "journal/forms/invoice_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>
#include <chrono>

#include "documents/invoice_book.h"
#include "documents/invoice_file.h"
#include "documents/vat_rates.h"
#include "journal/book_period.h"
#include "journal/forms/journal_form.h"
#include "partners/partner_file.h"
#include "platform/date_text.h"
#include "platform/desktop.h"
#include "platform/form.h"
#include "platform/number_text.h"
#include "platform/record_text.h"
#include "platform/typing_filter.h"
#include "record-store/clock.h"
#include "record-store/money.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"

namespace tallymoor {
namespace {

// Stamps are cut to these widths before they go to the store: user id to 10 characters, timestamp
// to 20.
constexpr std::size_t kStampUserIdWidth = 10;
constexpr std::size_t kStampWidth = 20;
constexpr int kSearchKeyWidth = 50;

// Both conversions go through the date text, so a QDate and a record Date only ever meet as text.
QDate toQDate(Date date) { return dateOfText(DateToText(date)); }
Date fromQDate(const QDate& date) { return TextToDate(textOfDate(date)); }

// Each picker shows day-month-year, opens a calendar popup and is limited to the picker date
// range; clearPage and loadInvoice later raise or lower the booking picker's minimum.
QDateEdit* datePicker(QWidget* parent, const char* name) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(name);
  picker->setCalendarPopup(true);
  picker->setDisplayFormat("dd-MM-yyyy");
  picker->setDateRange(kFirstPickerDate, kLastPickerDate);
  return picker;
}

// An amount typed in an edit; an empty edit is 0. Throws ConversionError.
double amountOf(const QLineEdit* edit) {
  // Surrounding blanks are dropped first, so an edit holding only spaces also counts as 0 rather
  // than reaching ParseAmount.
  const std::string text = toRecordText(edit->text().trimmed());
  return text.empty() ? 0.0 : ParseAmount(text);
}

// Turns a refused voucher proposal into status text; Proposed is not a refusal and yields an empty
// string.
QString proposalRefusal(InvoiceProposal::Result result, std::int32_t partner) {
  switch (result) {
    case InvoiceProposal::Result::OtherPartner:
      return QString("Partner %1 is not of the invoice's kind").arg(partner);
    case InvoiceProposal::Result::NoPartnerGroup:
      return QString(
                 "Partner %1 has no partner group account: choose one in the partner form "
                 "first")
          .arg(partner);
    case InvoiceProposal::Result::EntryNumberTooLong:
      return "The kind, partner number, \"/\" and invoice number are longer than the 20 "
             "characters of an entry number";
    case InvoiceProposal::Result::BadBookingDate:
      return "The booking date is no date";
    case InvoiceProposal::Result::Proposed:
      break;
  }
  return {};
}

}  // namespace

// The widgets are built before the actions, because makeActions refers to nothing of the layout
// but layOut connects slots that updateButtons, run later, expects to find created.
InvoicePage::InvoicePage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kInvoicePage, state, parent), form_(form) {
  setObjectName("TabSheet3");
  layOut();
  makeActions();
}

int InvoicePage::tabTextOffset() const { return kTextInvoiceTab; }

// Lays out partner, number, dates, amounts and buttons in a grid and connects every edit and
// button to its handler.
void InvoicePage::layOut() {
  // The invoice kind sits above the pages: the payment page and both lists start from it.
  kindChoice_ = new QComboBox(&form_);
  kindChoice_->setObjectName("ComboBox3");
  kindChoice_->addItems({"Customer", "Vendor"});
  form_.topStrip()->addWidget(kindChoice_);
  // A kind change updates the shared state and the kind label. When no invoice is loaded, it also
  // empties the partner fields, so a customer cannot remain on a vendor invoice.
  connect(kindChoice_, &QComboBox::currentIndexChanged, this, [this] {
    state().invoiceKind = kind();
    kindLabel_->setText(kindChoice_->currentText());
    // A partner of the other kind cannot be the invoice's.
    if (!keyLocked_) {
      for (QLineEdit* e : {partnerNumber_, partnerName_, partnerAddress_}) e->clear();
    }
    updateButtons();
  });

  auto* layout = new QVBoxLayout(this);
  QLabel* title = Form::addTitle(this, "Label13", "Invoice");
  layout->addWidget(title);

  auto* grid = new QGridLayout;
  // Small factory for the icon-only tool buttons beside the search key.
  auto toolButton = [this](const char* name, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(icon));
    return b;
  };
  // --- the partner ---
  searchKey_ = Form::addEdit(this, "Edit4", kSearchKeyWidth);
  searchPartner_ = toolButton("SpeedButton4", QStyle::SP_FileDialogContentsView);
  newPartner_ = toolButton("SpeedButton1", QStyle::SP_FileDialogNewFolder);
  auto* searchLine = new QHBoxLayout;
  searchLine->addWidget(searchKey_, 1);
  searchLine->addWidget(searchPartner_);
  searchLine->addWidget(newPartner_);
  grid->addWidget(Form::addLabel(this, "Label14", "Search key:"), 0, 0);
  grid->addLayout(searchLine, 0, 1);

  kindLabel_ = Form::addLabel(this, "Label23", "Customer");
  partnerNumber_ = Form::addEdit(this, "Edit20");
  partnerName_ = Form::addEdit(this, "Edit27");
  partnerAddress_ = Form::addEdit(this, "Edit28");
  // The partner comes from a partner selection, never typed.
  for (QLineEdit* e : {partnerNumber_, partnerName_, partnerAddress_}) e->setReadOnly(true);
  // The partner number edit is kept narrow, and name and address share the rest of the line in a 2
  // to 3 ratio.
  partnerNumber_->setMaximumWidth(90);
  auto* partnerLine = new QHBoxLayout;
  partnerLine->addWidget(partnerNumber_);
  partnerLine->addWidget(partnerName_, 2);
  partnerLine->addWidget(partnerAddress_, 3);
  grid->addWidget(kindLabel_, 1, 0);
  grid->addLayout(partnerLine, 1, 1, 1, 3);

  // --- number and dates ---
  invoiceNumber_ =
      Form::addEdit(this, "Edit7", static_cast<int>(InvoiceRecord::kInvoiceNumberWidth));
  entryNumber_ = Form::addEdit(this, "Edit87", static_cast<int>(InvoiceRecord::kEntryNumberWidth));
  copyNumber_ = new QToolButton(this);
  copyNumber_->setObjectName("SpeedButton3");
  copyNumber_->setText("==>");
  auto* numberLine = new QHBoxLayout;
  numberLine->addWidget(invoiceNumber_, 1);
  numberLine->addWidget(copyNumber_);
  grid->addWidget(Form::addLabel(this, "Label15", "Invoice"), 2, 0);
  grid->addLayout(numberLine, 2, 1);
  grid->addWidget(Form::addLabel(this, "Label51", "Entry number"), 2, 2);
  grid->addWidget(entryNumber_, 2, 3);

  invoiceDate_ = datePicker(this, "DateTimePicker3");
  netDate_ = datePicker(this, "DateTimePicker5");
  dueDate_ = datePicker(this, "DateTimePicker6");
  // Net and due dates follow the partner's terms.
  for (QDateEdit* d : {netDate_, dueDate_}) {
    d->setReadOnly(true);
    d->setCalendarPopup(false);
    d->setButtonSymbols(QAbstractSpinBox::NoButtons);
  }
  grid->addWidget(Form::addLabel(this, "Label17", "Invoice date"), 3, 0);
  grid->addWidget(invoiceDate_, 3, 1);
  grid->addWidget(Form::addLabel(this, "Label21", "Cash discount date"), 3, 2);
  grid->addWidget(netDate_, 3, 3);
  grid->addWidget(Form::addLabel(this, "Label20", "Due date"), 4, 2);
  grid->addWidget(dueDate_, 4, 3);

  // Item 0 of this combo is the blank "no period" entry (see fillBookPeriods); only with it chosen
  // can the booking date be picked by hand.
  bookPeriod_ = new QComboBox(this);
  bookPeriod_->setObjectName("ComboBox5");
  bookingDate_ = datePicker(this, "DateTimePicker4");
  grid->addWidget(Form::addLabel(this, "Label28", "Book period"), 5, 0);
  grid->addWidget(bookPeriod_, 5, 1);
  grid->addWidget(Form::addLabel(this, "Label29", "Booking date"), 5, 2);
  grid->addWidget(bookingDate_, 5, 3);

  // --- amounts ---
  amount_ = Form::addEdit(this, "Edit17");
  prepaid_ = Form::addEdit(this, "Edit124");
  paid_ = Form::addEdit(this, "Edit18");
  owing_ = Form::addEdit(this, "Edit57");
  for (QLineEdit* e : {amount_, prepaid_, paid_, owing_}) e->setAlignment(Qt::AlignRight);
  // Only amount and prepaid are typed. Leaving either rewrites it with rounded decimals and
  // recomputes paid and owing.
  for (QLineEdit* e : {amount_, prepaid_}) {
    filterTyping(e, decimalTextFilter);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { amountLeft(e); });
  }
  paid_->setReadOnly(true);
  owing_->setReadOnly(true);
  prepaidLabel_ = Form::addLabel(this, "Label73", "Prepaid");
  grid->addWidget(Form::addLabel(this, "Label19", "Amount"), 6, 0);
  grid->addWidget(amount_, 6, 1);
  grid->addWidget(prepaidLabel_, 6, 2);
  grid->addWidget(prepaid_, 6, 3);
  grid->addWidget(Form::addLabel(this, "Label42", "Paid"), 7, 0);
  grid->addWidget(paid_, 7, 1);
  grid->addWidget(Form::addLabel(this, "Label18", "Owing"), 7, 2);
  grid->addWidget(owing_, 7, 3);

  description_ = Form::addEdit(this, "Edit19", static_cast<int>(InvoiceRecord::kMemoWidth));
  grid->addWidget(Form::addLabel(this, "Label40", "Memo"), 8, 0);
  grid->addWidget(description_, 8, 1, 1, 3);
  voucherCreated_ = new QCheckBox("JV created", this);
  voucherCreated_->setObjectName("CheckBox1");
  // Shows what the file says; the voucher's save and removal change it.
  voucherCreated_->setAttribute(Qt::WA_TransparentForMouseEvents);
  voucherCreated_->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(voucherCreated_, 9, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  addButton_ = new QPushButton("Add + JV", this);
  addButton_->setObjectName("Button9");
  deleteButton_ = new QPushButton("Delete", this);
  deleteButton_->setObjectName("Button19");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Button10");
  buttons->addWidget(addButton_);
  buttons->addWidget(deleteButton_);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addStretch(1);

  // Enter in the search key and the search button both start the partner selection.
  connect(searchKey_, &QLineEdit::returnPressed, this, &InvoicePage::zoekpartner);
  connect(searchPartner_, &QToolButton::clicked, this, &InvoicePage::zoekpartner);
  connect(newPartner_, &QToolButton::clicked, this, &InvoicePage::aanroeppartner);
  connect(copyNumber_, &QToolButton::clicked, this, &InvoicePage::SpeedButton3Click);
  // Typing an invoice number can complete the page, so the add button is re-evaluated on each
  // change.
  connect(invoiceNumber_, &QLineEdit::textChanged, this, &InvoicePage::updateButtons);
  connect(invoiceDate_, &QDateEdit::dateChanged, this, &InvoicePage::invoiceDateChanged);
  connect(bookPeriod_, &QComboBox::currentIndexChanged, this, &InvoicePage::ComboBox5Change);
  connect(addButton_, &QPushButton::clicked, this,
          &InvoicePage::AddInvoiceandProposeJournalVoucher1);
  connect(deleteButton_, &QPushButton::clicked, this, &InvoicePage::Delete2);
  connect(cancel, &QPushButton::clicked, this, &InvoicePage::Cancel5);
}

void InvoicePage::makeActions() {
  // Creates a named action owned by the page whose trigger calls the given slot.
  auto action = [this](const char* name, const QString& text, void (InvoicePage::*slot)()) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QAction* newInvoice = action("NewInvoice2", "New invoice", &InvoicePage::NewInvoice2);
  QAction* selectInvoice = action("SelectInvoice2", "Select invoice", &InvoicePage::SelectInvoice2);
  // New and Select invoice go into the form's shared actions menu and speed bar; they work from
  // any page because each first resets the form.
  form_.actionsMenu()->addAction(newInvoice);
  form_.actionsMenu()->addAction(selectInvoice);
  newInvoiceButton_ = new QToolButton(&form_);
  newInvoiceButton_->setObjectName("SpeedButton5");
  newInvoiceButton_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  connect(newInvoiceButton_, &QToolButton::clicked, this, &InvoicePage::NewInvoice2);
  form_.speedBar()->addWidget(newInvoiceButton_);
  auto* selectButton = new QToolButton(&form_);
  selectButton->setObjectName("SpeedButton6");
  selectButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  connect(selectButton, &QToolButton::clicked, this, &InvoicePage::SelectInvoice2);
  form_.speedBar()->addWidget(selectButton);

  // The Invoice menu mirrors the page buttons. addAction_ and deleteAction_ are kept because their
  // enabled state is the gate that the add and delete slots check.
  QMenu* menu = form_.addPageMenu("Invoice", "Invoice1");
  addAction_ = action("AddInvoiceandProposeJournalVoucher1", "Add Invoice and Propose JV",
                      &InvoicePage::AddInvoiceandProposeJournalVoucher1);
  deleteAction_ = action("Delete2", "Delete", &InvoicePage::Delete2);
  menu->addAction(addAction_);
  menu->addAction(deleteAction_);
  menu->addAction(action("Cancel5", "Cancel", &InvoicePage::Cancel5));
  menu->addSeparator();
  menu->addAction(action("zoekpartner", "Select partner", &InvoicePage::zoekpartner));
  menu->addAction(action("aanroeppartner", "New partner", &InvoicePage::aanroeppartner));
}

// --- language and state -------------------------------------------------------------------------

QString InvoicePage::kindText(PartnerKind kind) {
  // Looks up the language text for the kind, with the English word as fallback.
  return kind == PartnerKind::Customer ? languageTextOr(kTextCustomer, "Customer")
                                       : languageTextOr(kTextVendor, "Vendor");
}

std::string InvoicePage::partnerTypeOf(PartnerKind kind) {
  return std::string(relationshipTypeOf(kind));
}

// A loaded invoice's stored partner type wins over the combo; "VEN" means supplier and any other
// type means customer.
PartnerKind InvoicePage::kind() const {
  if (loaded_) return loaded_->partnerType == "VEN" ? PartnerKind::Supplier : PartnerKind::Customer;
  return kindChoice_->currentIndex() == 1 ? PartnerKind::Supplier : PartnerKind::Customer;
}

void InvoicePage::setKind(PartnerKind kind) {
  // Index 1 is the supplier item and index 0 the customer item, matching the order of addItems in
  // layOut.
  kindChoice_->setCurrentIndex(kind == PartnerKind::Supplier ? 1 : 0);
}

// Retranslates the kind items and tool tips. updateButtons is run again because the add button's
// text and the new-invoice tip are built from language texts.
void InvoicePage::applyLanguage() {
  kindChoice_->setItemText(0, kindText(PartnerKind::Customer));
  kindChoice_->setItemText(1, kindText(PartnerKind::Supplier));
  kindLabel_->setText(kindChoice_->currentText());
  Form::describeUnlabelled(partnerName_, languageTextOr(kTextName, "Name"));
  Form::describeUnlabelled(partnerAddress_, languageTextOr(kTextAddress, "Address"));
  applyLanguageTips(form_, {{"SpeedButton4", kTextSelectPartner, "Enter"},
                            {"SpeedButton1", kTextNew},
                            {"SpeedButton6", kTextInvoiceListTab}});
  updateButtons();
}

void InvoicePage::activate() {
  // The kind choice holds one of its items; the pages start from it.
  if (kindChoice_->currentIndex() < 0) kindChoice_->setCurrentIndex(0);
  // Periods are refilled before clearPage, because clearPage's invoiceDateChanged reads the period
  // combo.
  fillBookPeriods();
  clearPage();
  state().invoiceKind = kind();
  // When the form opens the current period is chosen.
  if (bookPeriod_->count() > 1) bookPeriod_->setCurrentIndex(1);
  // Called directly because the period index can be set while the combo's signal would not fire
  // (same index as before).
  ComboBox5Change();
}

void InvoicePage::fillBookPeriods() {
  // Signals are blocked so that clearing and refilling does not run ComboBox5Change on a
  // half-filled combo.
  const QSignalBlocker quiet(bookPeriod_);
  bookPeriod_->clear();
  // The blank item carries period 0, which ComboBox5Change reads as "booking date chosen freely".
  bookPeriod_->addItem(QString(), 0);
  // Each offered period is listed by its code and carries its period number as item data, which
  // ComboBox5Change and loadInvoice read back.
  for (int period : offeredBookPeriods(state().settings))
    bookPeriod_->addItem(
        QString::fromStdString(bookPeriodCode(period, state().settings.periodCount)), period);
}

// Returns the page to an empty new invoice: unlocked, amounts at 0, no voucher, invoice date
// today.
void InvoicePage::clearPage() {
  loaded_.reset();
  lockKey(false);
  lockAmounts(false);
  for (QLineEdit* e : {searchKey_, partnerNumber_, partnerName_, partnerAddress_, invoiceNumber_,
                       entryNumber_, description_})
    e->clear();
  for (QLineEdit* e : {amount_, prepaid_, paid_, owing_}) e->setText("0");
  voucherCreated_->setChecked(false);
  deleteButton_->hide();
  deleteAction_->setEnabled(false);
  // The booking date cannot go before the first open date, nor before the picker's own first date.
  bookingDate_->setMinimumDate(std::max(toQDate(state().firstOpenDate), kFirstPickerDate));
  {
    // The date is set quietly and invoiceDateChanged is run once by hand, so the net, due and
    // booking dates are derived exactly once from the cleared partner.
    const QSignalBlocker quiet(invoiceDate_);
    invoiceDate_->setDate(QDate::currentDate());
  }
  invoiceDateChanged();
  updateButtons();
}

// Locking fixes the fields that make up an invoice's key and remembers that in keyLocked_, which
// the partner and period handlers check before changing anything.
void InvoicePage::lockKey(bool locked) {
  keyLocked_ = locked;
  for (QWidget* w :
       std::initializer_list<QWidget*>{searchKey_, searchPartner_, newPartner_, invoiceNumber_,
                                       entryNumber_, copyNumber_, invoiceDate_, bookPeriod_})
    w->setEnabled(!locked);
  // The kind is part of the key of a loaded invoice.
  kindChoice_->setEnabled(!locked);
  // The booking date is free only while unlocked and with no period chosen; an index of -1 (empty
  // combo) counts as no period.
  bookingDate_->setEnabled(!locked && bookPeriod_->currentIndex() <= 0);
}

void InvoicePage::lockAmounts(bool locked) {
  // Only the amounts and memo are locked here; this is separate from lockKey because an invoice
  // without voucher keeps them editable after loading.
  for (QLineEdit* e : {amount_, prepaid_, description_}) e->setReadOnly(locked);
}

void InvoicePage::updateButtons() {
  // Complete means a non-blank invoice number and a chosen partner; the add button and its menu
  // action are both gated on it.
  const bool complete =
      !invoiceNumber_->text().trimmed().isEmpty() && !partnerNumber_->text().isEmpty();
  addButton_->setEnabled(complete);
  addAction_->setEnabled(complete);
  // With a voucher already created, the same button opens that voucher instead of saving.
  addButton_->setText(voucherCreated_->isChecked()
                          ? languageTextOr(kTextShowVoucher, "Show JV")
                          : languageTextOr(kTextProposeVoucher, "Save + propose JV"));
  newInvoiceButton_->setToolTip(languageTextOr(kTextNewInvoice, "New invoice") + " (" +
                                kindText(kind()) + ")");
}

void InvoicePage::showError(const QString& text) { form_.setStatus(text, StatusKind::Error); }

Date InvoicePage::bookingDate() const { return fromQDate(bookingDate_->date()); }

// --- dates, book period and amounts ------------------------------------------------------------

void InvoicePage::invoiceDateChanged() {
  // The partner's terms are used only when the partner in the shared state is the one shown by
  // number. Otherwise both dates equal the invoice date. With discountDays 14 and netDays 30, the
  // net date is 14 and the due date 30 days after the invoice date.
  const std::optional<PartnerRecord>& partner = state().currentPartner;
  const bool ours = partner && !partnerNumber_->text().isEmpty() &&
                    partner->ourNumber == partnerNumber_->text().toInt();
  const QDate date = invoiceDate_->date();
  netDate_->setDate(date.addDays(ours ? partner->discountDays : 0));
  dueDate_->setDate(date.addDays(ours ? partner->netDays : 0));
  // A new invoice date can move the booking date too.
  ComboBox5Change();
}

// Derives the booking date from the invoice date and the chosen period, and refuses dates in a
// closed period. With the key locked nothing changes, so a loaded invoice keeps its stored booking
// date.
void InvoicePage::ComboBox5Change() {
  if (keyLocked_) return;
  const int period = bookPeriod_->currentData().toInt();
  bookingDate_->setEnabled(period == 0);
  std::optional<Date> wanted = fromQDate(invoiceDate_->date());
  // With a period chosen, the invoice date is moved into that period's date range by
  // dateInBookPeriod; no range in the settings leaves the booking date as it was and reports it.
  if (period > 0) {
    wanted = dateInBookPeriod(state().settings, period, *wanted);
    if (!wanted) {
      showError(QString("The period table of the administration settings holds no dates for "
                        "period %1")
                    .arg(period));
      return;
    }
  }
  // A date of a closed period is not taken.
  if (*wanted < state().firstOpenDate) {
    form_.setStatus(
        languageTextOr(kTextClosedPeriod, "This date lies in a closed period; choose a later date"),
        StatusKind::Error);
    return;
  }
  // Reached only with an open-period date; on either error above the picker keeps its previous
  // date.
  bookingDate_->setDate(toQDate(*wanted));
}

void InvoicePage::amountLeft(QLineEdit* edit) {
  // Parsed and written again with the system decimals, as every amount edit shows it.
  try {
    edit->setText(amountText(roundedAmount(amountOf(edit))));
  } catch (const ConversionError& e) {
    showError(fromRecordText(e.what()));
    return;
  }
  recomputePaidAndOwing();
}

// Paid is the prepaid amount combined by paidWithPrepayment with what the loaded invoice already
// holds (none for a new invoice); owing is the rounded amount minus that paid. For example, amount
// 100.00 with paid 30.00 shows owing 70.00.
void InvoicePage::recomputePaidAndOwing() {
  try {
    const Money paid =
        paidWithPrepayment(loaded_ ? &*loaded_ : nullptr, Money::of(amountOf(prepaid_)).rounded());
    paid_->setText(amountText(paid.toDouble()));
    owing_->setText(amountText((Money::of(amountOf(amount_)).rounded() - paid).toDouble()));
  } catch (const ConversionError& e) {
    showError(fromRecordText(e.what()));
  }
}

// --- the partner --------------------------------------------------------------------------------

void InvoicePage::partnerChosen(PartnerKind kind, const PartnerRecord& partner) {
  // A loaded invoice keeps its partner; a partner of the other kind is not the invoice's.
  if (keyLocked_ || kind != this->kind()) return;
  showPartner(partner);
  // The new partner's terms move the net and due dates.
  invoiceDateChanged();
  updateButtons();
}

void InvoicePage::showPartner(const PartnerRecord& partner) {
  partnerNumber_->setText(QString::number(partner.ourNumber));
  partnerName_->setText(fromRecordText(partner.name));
  // The address line is built by the partner list page's helper so both pages show it alike.
  partnerAddress_->setText(PartnerListPage::addressAndTown(partner));
}

void InvoicePage::zoekpartner() {
  if (keyLocked_) return;
  // The selected partner comes back to this page, named by kInvoicePage; the search key narrows
  // the list over every criterion.
  form_.partnerListPage().selectPartner(kind(), searchKey_->text(), PartnerKeyUse::EveryCriterion,
                                        kInvoicePage);
}

void InvoicePage::aanroeppartner() {
  if (keyLocked_) return;
  const PartnerKind k = kind();
  // The callback gets the new partner's number; 0 means the partner form was left without a
  // partner.
  form_.partnerListPage().openPartnerForm(k, {}, {}, [this, k](std::int32_t number) {
    if (number == 0) return;
    form_.showPage(kInvoicePage);
    // The new partner is read back from its file and announced to the form, which passes it on
    // like a selection.
    const PartnerLookup found = lookUpPartner(recordStore(), k, number);
    if (!found.opened) return desktop().showMessage(fromRecordText(found.message));
    if (found.partner) form_.announcePartner(k, *found.partner);
  });
}

void InvoicePage::SpeedButton3Click() {
  // Copies the invoice number into an empty entry number only, cut to the entry edit's maximum
  // length, so a typed entry number is never overwritten.
  if (entryNumber_->text().isEmpty())
    entryNumber_->setText(invoiceNumber_->text().left(entryNumber_->maxLength()));
}

// --- actions -----------------------------------------------------------------------------------

void InvoicePage::NewInvoice2() {
  // Both actions first reset the whole form, so no half-entered voucher or invoice survives.
  form_.annulerenExecute();
  form_.showPage(kInvoicePage);
}

void InvoicePage::SelectInvoice2() {
  form_.annulerenExecute();
  // The list opens showing the owing invoices without voucher.
  form_.invoiceListPage().presetOpenInvoiceFilters();
  form_.showPage(kInvoiceListPage);
}

// Besides clearing the page, Cancel frees the booking date: the blank period is chosen quietly and
// the booking date is set to the invoice date, or to the earliest allowed date if that is later.
void InvoicePage::Cancel5() {
  clearPage();
  const QSignalBlocker quiet(bookPeriod_);
  bookPeriod_->setCurrentIndex(0);
  bookingDate_->setEnabled(true);
  bookingDate_->setDate(std::max(invoiceDate_->date(), bookingDate_->minimumDate()));
  form_.showPage(kVoucherPage);
}

// Builds the record to save from the widgets. amountOf can throw ConversionError, so callers must
// catch it.
InvoiceRecord InvoicePage::shownInvoice() const {
  InvoiceRecord invoice;
  invoice.invoiceDate = textOfDate(invoiceDate_->date());
  invoice.invoiceNumber = toRecordText(invoiceNumber_->text().trimmed());
  invoice.partnerType = partnerTypeOf(kind());
  invoice.partnerNumber = partnerNumber_->text().toInt();
  invoice.entryNumber = toRecordText(entryNumber_->text());
  invoice.netDate = textOfDate(netDate_->date());
  invoice.dueDate = textOfDate(dueDate_->date());
  invoice.bookingDate = textOfDate(bookingDate_->date());
  invoice.amount = roundedAmount(amountOf(amount_));
  invoice.prepaidAmount = roundedAmount(amountOf(prepaid_));
  // The stored paid amount is derived the same way as the shown one, from the prepaid amount and
  // the loaded invoice.
  invoice.paidAmount =
      paidWithPrepayment(loaded_ ? &*loaded_ : nullptr, Money::of(invoice.prepaidAmount))
          .toDouble();
  invoice.memo = toRecordText(description_->text());
  return invoice;
}

// Saves the shown invoice and proposes its voucher, or opens the voucher when one exists. The slot
// is reached from both the button and the menu action.
void InvoicePage::AddInvoiceandProposeJournalVoucher1() {
  form_.clearStatus();
  // The action's enabled state is the completeness check from updateButtons; a disabled action
  // makes this a no-op.
  if (!addAction_->isEnabled()) return;
  const PartnerKind k = kind();
  const std::int32_t partner = partnerNumber_->text().toInt();

  if (voucherCreated_->isChecked()) {
    // The invoice has its voucher: open it.
    const std::string entry = documentEntryNumber(partnerTypeOf(k), partner,
                                                  toRecordText(invoiceNumber_->text().trimmed()));
    if (form_.voucherPage().openVoucher(bookingDate(), entry)) {
      form_.showPage(kVoucherPage);
      return;
    }
    // Not found (the status line says so): the invoice has no voucher after all.
    voucherCreated_->setChecked(false);
    if (loaded_) loaded_->voucherCreated = false;
    lockAmounts(false);
    updateButtons();
    return;
  }

  InvoiceRecord invoice;
  try {
    invoice = shownInvoice();
  } catch (const ConversionError& e) {
    showError(fromRecordText(e.what()));
    return;
  }
  // Checked here before the partner file is opened; the store checks the same rule again
  // (ClosedPeriod below).
  if (bookingDate() < state().firstOpenDate) {
    showError(languageTextOr(kTextClosedPeriod,
                             "This date lies in a closed period; choose a later date"));
    return;
  }
  // The partner as its file holds it now: its accounts make the voucher.
  const PartnerLookup found = lookUpPartner(recordStore(), k, partner);
  if (!found.opened) return desktop().showMessage(fromRecordText(found.message));
  if (!found.partner) {
    showError(QString("%1 %2 does not exist").arg(kindText(k)).arg(partner));
    return;
  }
  // VAT rates come from the two tax groups of the system parameters, and the stamp from the
  // session's user id and the program clock, cut to the widths above.
  const SystemParametersRecord& parameters = session().systemParameters;
  const VatRates rates = vatRatesOf(state().accounts, parameters.taxGroup1, parameters.taxGroup2);
  const PostingStamp stamp{session().userId().substr(0, kStampUserIdWidth),
                           programClock().timestamp().substr(0, kStampWidth)};
  // loaded_.has_value() tells the store whether this replaces a loaded invoice or adds a new one.
  // The prepaid label text goes along as written on the page.
  const InvoiceAddition added =
      addInvoiceAndPropose(recordStore(), invoice, loaded_.has_value(), *found.partner, rates,
                           toRecordText(prepaidLabel_->text()), state().firstOpenDate, stamp);
  // Every result but Stored leaves the page unchanged so the user can correct it.
  switch (added.save.result) {
    case InvoiceSave::Result::NotOpened:
      desktop().showMessage(fromRecordText(added.save.message));
      return;
    case InvoiceSave::Result::AlreadyExists:
      form_.setStatus(languageTextOr(kTextEntryExists, "This entry already exists"),
                      StatusKind::Notice);
      return;
    case InvoiceSave::Result::HasVoucher:
      showError("This invoice has its journal voucher: its amounts cannot change");
      return;
    case InvoiceSave::Result::ClosedPeriod:
      showError(languageTextOr(kTextClosedPeriod,
                               "This date lies in a closed period; choose a later date"));
      return;
    case InvoiceSave::Result::BadDate:
      showError("The booking date is no date");
      return;
    case InvoiceSave::Result::Incomplete:
      showError("An invoice needs an invoice number");
      return;
    case InvoiceSave::Result::Refused:
      showError(proposalRefusal(added.proposal.result, partner));
      return;
    case InvoiceSave::Result::Stored:
      break;
  }
  // From here on the page shows a stored invoice, whose values are the ones just saved.
  loaded_ = invoice;
  const VoucherDraft& draft = added.proposal.draft;
  VoucherPage& voucher = form_.voucherPage();
  // The draft's header opens a new proposal on the voucher page before its rows are filled.
  voucher.proposeVoucher({draft.bookingDate, draft.entryNumber, draft.description, draft.documentId,
                          draft.partnerNumber, draft.partnerType, draft.sourceReference,
                          draft.refersToInvoice, false});
  for (std::size_t i = 0; i < draft.rows.size(); ++i) {
    const DraftRow& row = draft.rows[i];
    // A row without an amount only suggests its account.
    const char side = !Money::of(row.debit).isZero()    ? 'D'
                      : !Money::of(row.credit).isZero() ? 'C'
                                                        : ' ';
    const int line = static_cast<int>(i) + 1;
    voucher.fillLine(line, row.accountNumber, row.description, side == 'D' ? row.debit : row.credit,
                     side);
    if (row.locked) voucher.lockLine(line);
  }
  // After saving, both key and amounts are fixed, since the proposed voucher is built from them.
  lockKey(true);
  lockAmounts(true);
  // A stored invoice is deleted from the list, never from the proposal.
  deleteButton_->hide();
  deleteAction_->setEnabled(false);
  form_.showPage(kVoucherPage);
}

// Shows a stored invoice chosen on the list page. All four dates are checked before anything is
// cleared, so a record with a bad date leaves the page as it was.
void InvoicePage::loadInvoice(const InvoiceRecord& invoice) {
  for (const std::string* date :
       {&invoice.invoiceDate, &invoice.netDate, &invoice.dueDate, &invoice.bookingDate}) {
    if (!IsValidDateText(*date)) {
      showError(QString("Invoice %1 holds no valid date (\"%2\")")
                    .arg(fromRecordText(invoice.invoiceNumber), fromRecordText(*date)));
      return;
    }
  }
  const PartnerKind k =
      invoice.partnerType == "VEN" ? PartnerKind::Supplier : PartnerKind::Customer;
  clearPage();
  // clearPage has unlocked the key, so this kind change also clears the (already empty) partner
  // fields.
  setKind(k);
  // The key is fixed from here on: the partner chosen below leaves the dates as stored.
  loaded_ = invoice;
  // With keyLocked_ set, partnerChosen and ComboBox5Change return at once, so announcing the
  // partner below cannot overwrite the stored number, dates or booking date.
  lockKey(true);
  // The partner, chosen by its number.
  partnerNumber_->setText(QString::number(invoice.partnerNumber));
  const PartnerLookup found = lookUpPartner(recordStore(), k, invoice.partnerNumber);
  // A partner file that cannot be opened is reported, but the invoice is still shown with its
  // partner number only.
  if (!found.opened) desktop().showMessage(fromRecordText(found.message));
  if (found.partner) {
    form_.announcePartner(k, *found.partner);
    showPartner(*found.partner);
  } else if (found.opened) {
    showError(QString("%1 %2 does not exist").arg(kindText(k)).arg(invoice.partnerNumber));
  }

  invoiceNumber_->setText(fromRecordText(invoice.invoiceNumber));
  entryNumber_->setText(fromRecordText(invoice.entryNumber));
  description_->setText(fromRecordText(invoice.memo));
  amount_->setText(amountText(invoice.amount));
  prepaid_->setText(amountText(invoice.prepaidAmount));
  paid_->setText(amountText(invoice.paidAmount));
  owing_->setText(amountText(owingOn(invoice).toDouble()));
  voucherCreated_->setChecked(invoice.voucherCreated);
  {
    // Signals are blocked so the stored dates are shown as stored and not derived again from the
    // partner terms or the period.
    const QSignalBlocker quietDate(invoiceDate_);
    const QSignalBlocker quietPeriod(bookPeriod_);
    invoiceDate_->setDate(dateOfText(invoice.invoiceDate));
    netDate_->setDate(dateOfText(invoice.netDate));
    dueDate_->setDate(dateOfText(invoice.dueDate));
    // An invoice of a closed period shows its own booking date.
    const QDate booked = dateOfText(invoice.bookingDate);
    if (booked < bookingDate_->minimumDate()) bookingDate_->setMinimumDate(booked);
    bookingDate_->setDate(booked);
    // The booking date's period is looked up and selected by its code. A period not offered, such
    // as a closed one, is appended with its number; no period leaves the blank item.
    const std::optional<int> period =
        bookPeriodOf(state().settings, TextToDate(invoice.bookingDate));
    int index = 0;
    if (period) {
      const QString code =
          QString::fromStdString(bookPeriodCode(*period, state().settings.periodCount));
      index = bookPeriod_->findText(code);
      if (index < 0) {
        bookPeriod_->addItem(code, *period);
        index = bookPeriod_->count() - 1;
      }
    }
    bookPeriod_->setCurrentIndex(index);
  }
  lockKey(true);
  // Amounts stay editable only while the invoice has no voucher.
  lockAmounts(invoice.voucherCreated);
  // Deletion is offered only for an invoice with no voucher and nothing paid, the same cases the
  // store refuses in Delete2.
  const bool deletable = !invoice.voucherCreated && Money::of(invoice.paidAmount).isZero();
  deleteButton_->setVisible(deletable);
  deleteAction_->setEnabled(deletable);
  updateButtons();
  form_.showPage(kInvoicePage);
}

// Deletes the loaded invoice by its key. A deleted or no longer found invoice empties both this
// page and the invoice list.
void InvoicePage::Delete2() {
  form_.clearStatus();
  if (!loaded_ || !deleteAction_->isEnabled()) return;
  const InvoiceDeletion deleted = removeInvoice(recordStore(), invoiceKeyOf(*loaded_));
  if (!deleted.opened) {
    desktop().showMessage(fromRecordText(deleted.message));
    return;
  }
  switch (deleted.result) {
    case InvoiceDeleteResult::HasVoucher:
      showError("This invoice has its journal voucher: it cannot be deleted");
      return;
    case InvoiceDeleteResult::PartlyPaid:
      showError("Something is paid on this invoice: it cannot be deleted");
      return;
    case InvoiceDeleteResult::Deleted:
    case InvoiceDeleteResult::NotFound:
      break;
  }
  // Cancel5 shows the voucher page and Cancel6 empties the list and resets its filters, so no
  // stale row of the deleted invoice stays selectable.
  Cancel5();
  form_.invoiceListPage().Cancel6();
}

}  // namespace tallymoor
