/*
 * Builds and drives the journalizing voucher page: a header (booking date, entry number,
 * description, document ID, partner and reference), the VoucherGrid, Add/Delete/New actions with
 * mirrored buttons, and navigation and search controls. A voucher reaches the page in one of three
 * ways: showVoucher (read from the journal), proposeVoucher (an invoice or payment proposal) or
 * bookSystemVoucher. draft() collects header and grid into a VoucherDraft, saveRefusal checks it,
 * and save and remove hand the result to postVoucher and deleteVoucher. updateActions reruns the
 * check after every grid, entry number or date change to enable the actions. The shared
 * JournalState holds the mode (Add, Change, Profit), the accounts, the current journal and the
 * first open date, which most methods here read or set.
 */
#include "journal/forms/voucher_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "journal/blank_padded_text.h"
#include "journal/first_open_date.h"
#include "platform/desktop.h"
#include "platform/form.h"
#include "platform/number_text.h"
#include "platform/record_text.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/money.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/program_texts.h"
#include "startup/session.h"

namespace tallymoor {
namespace {

// In save, the user id is cut to 10 characters and the clock timestamp to 20 before they go into
// the posting stamp.
constexpr std::size_t kStampUserIdWidth = 10;
constexpr std::size_t kStampWidth = 20;

// The chrono month and day convert to a number only through an explicit unsigned cast, hence the
// double casts.
QDate toQDate(Date date) {
  return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())));
}

Date fromQDate(const QDate& date) {
  return Date{std::chrono::year(date.year()),
              std::chrono::month(static_cast<unsigned>(date.month())),
              std::chrono::day(static_cast<unsigned>(date.day()))};
}

// One message per PostingFault. The return after the switch covers a value outside the enum.
QString faultText(PostingFault fault) {
  switch (fault) {
    case PostingFault::Unbalanced:
      return "Debit and credit differ: the voucher does not balance";
    case PostingFault::AmountWithoutAccount:
      return "Every line with an amount needs a GL account";
    case PostingFault::FewerThanTwoAmountRows:
      return "A voucher needs at least two lines with an amount";
    case PostingFault::SystemEntryNumber:
      return "The entry numbers \"! SYSTEM\" and \"{SYSTEM}\" are kept for the program's own "
             "vouchers";
    case PostingFault::BeforeFirstOpenDate:
      return "The booking date lies in a closed period";
    case PostingFault::ProposedEntryNumberTooLong:
      return "The entry number is longer than 20 characters";
    case PostingFault::AmountOutOfRange:
      // The program text is filled with the largest bookable amount, formatted and trimmed.
      return fromRecordText(programText(ProgramText::AmountTooLarge))
          .arg(fromRecordText(FormatAmount(Money::kLargestAmount, 0, 'Y')).trimmed());
    case PostingFault::InFrozenPeriod:
      return fromRecordText(programText(ProgramText::PeriodFrozenMeanwhile));
  }
  return {};
}

// `lines` is the count found under the key; for example, 11 gives "This voucher has 11 lines under
// one key…".
QString overlongWarning(std::size_t lines) {
  return QString(
             "This voucher has %1 lines under one key, more than the 8 a voucher holds: the "
             "first 8 are shown, and it can be neither saved nor deleted here")
      .arg(lines);
}

}  // namespace

VoucherPage::VoucherPage(JournalState& state, Form& form, JournalLinks& links, QWidget* parent)
    : JournalPage(kVoucherPage, state, parent), form_(form), links_(links) {
  setObjectName("TabSheet1");
  // Each action is named and wired to its slot. The buttons created below only trigger these
  // actions, so enabling an action is all updateActions has to do.
  auto action = [this](const char* name, const QString& text, void (VoucherPage::*slot)()) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  // Kept, together with saveButton_, so setSaveCaption can switch both between Add and Change.
  opslaan_ = action("Opslaan", "Add", &VoucherPage::save);
  verwijderen_ = action("Verwijderen", "Delete", &VoucherPage::remove);
  // New emits the page's newWanted signal directly, rather than calling a method here.
  annuleren_ = action("annuleren", "New", &VoucherPage::newWanted);
  select_ = action("SelectJournalVoucher", "Select", &VoucherPage::select);

  auto* layout = new QVBoxLayout(this);
  QLabel* title = Form::addTitle(this, "Label27", "Journalize");
  journalName_ = Form::addLabel(this, "Label72", {});
  // The journal name is set by showVoucher and newVoucher, but the label is never shown.
  journalName_->hide();
  layout->addWidget(title);

  // --- header: key, description, document and the partner of a proposed voucher ---
  auto* header = new QGridLayout;
  bookingDate_ = new QDateEdit(this);
  bookingDate_->setObjectName("DateTimePicker2");
  bookingDate_->setCalendarPopup(true);
  bookingDate_->setDisplayFormat("dd-MM-yyyy");
  entryNumber_ =
      Form::addEdit(this, "Edit3", static_cast<int>(JournalLineRecord::kEntryNumberWidth));
  description_ = Form::addEdit(this, "Edit116", 50);
  documentId_ = Form::addEdit(this, "Edit123", 15);
  header->addWidget(Form::addLabel(this, "Label3", "Booking date"), 0, 0);
  header->addWidget(bookingDate_, 0, 1);
  header->addWidget(Form::addLabel(this, "Label2", "Entry number"), 0, 2);
  header->addWidget(entryNumber_, 0, 3);
  header->addWidget(Form::addLabel(this, "Label71", "Document ID"), 0, 4);
  header->addWidget(documentId_, 0, 5);
  header->addWidget(Form::addLabel(this, "Label4", "Description"), 1, 0);
  header->addWidget(description_, 1, 1, 1, 5);
  partnerLabel_ = Form::addLabel(this, "Label6", "Number");
  partner_ = Form::addEdit(this, "Edit5");
  partnerKind_ = Form::addLabel(this, "Label30", {});
  referenceKind_ = Form::addLabel(this, "Label31", "Invoice");
  reference_ = Form::addEdit(this, "Edit6");
  jump_ = new QPushButton("==>", this);
  jump_->setObjectName("Button23");
  connect(jump_, &QPushButton::clicked, this, &VoucherPage::sourceWanted);
  // Partner and reference are only shown; a voucher's links come from the loaded voucher or the
  // proposal, not from these fields.
  for (QLineEdit* shownOnly : {partner_, reference_}) shownOnly->setReadOnly(true);
  auto* partnerLine = new QHBoxLayout;
  partnerLine->addWidget(partnerKind_);
  partnerLine->addWidget(partner_, 1);
  header->addWidget(partnerLabel_, 2, 0);
  header->addLayout(partnerLine, 2, 1, 1, 3);
  header->addWidget(referenceKind_, 2, 4);
  auto* referenceLine = new QHBoxLayout;
  referenceLine->addWidget(reference_, 1);
  referenceLine->addWidget(jump_);
  header->addLayout(referenceLine, 2, 5);
  header->setColumnStretch(1, 2);
  header->setColumnStretch(3, 2);
  header->setColumnStretch(5, 2);
  layout->addLayout(header);

  grid_ = new VoucherGrid(this);
  layout->addWidget(grid_);
  // Any grid change, entry number edit or date change reruns the save check, so Add follows the
  // typing.
  connect(grid_, &VoucherGrid::changed, this, &VoucherPage::updateActions);
  connect(grid_, &VoucherGrid::unknownAccount, this, [this](const QString& text) {
    form_.setStatus(QString("No GL account is named \"%1\"").arg(text), StatusKind::Error);
  });
  connect(entryNumber_, &QLineEdit::textChanged, this, &VoucherPage::updateActions);
  connect(bookingDate_, &QDateEdit::dateChanged, this, &VoucherPage::updateActions);

  // --- the actions of the voucher ---
  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, QAction* action) {
    auto* b = new QPushButton(action->text(), this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, action, &QAction::trigger);
    // Each button follows its action's enabled state through QAction::changed.
    connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    buttons->addWidget(b);
    return b;
  };
  saveButton_ = button("Button5", opslaan_);
  button("Button6", verwijderen_);
  button("Button7", annuleren_);
  buttons->addStretch(1);

  // Navigation over the journal, and choosing a voucher by date and entry number.
  auto arrow = [this, buttons](const char* name, QStyle::StandardPixmap icon, const QString& tip,
                               void (VoucherPage::*slot)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(tip);
    connect(b, &QToolButton::clicked, this, slot);
    buttons->addWidget(b);
    return b;
  };
  arrow("Image2", QStyle::SP_ArrowBack, "Previous journal voucher", &VoucherPage::readPrevious);
  arrow("Image3", QStyle::SP_ArrowForward, "Next journal voucher", &VoucherPage::readNext);
  arrow("Image4", QStyle::SP_MediaSkipForward, "Last journal voucher", &VoucherPage::readLast);
  buttons->addSpacing(16);
  searchDate_ = new QDateEdit(this);
  searchDate_->setObjectName("DateTimePicker1");
  searchDate_->setCalendarPopup(true);
  searchDate_->setDisplayFormat("dd-MM-yyyy");
  searchEntry_ =
      Form::addEdit(this, "Edit1", static_cast<int>(JournalLineRecord::kEntryNumberWidth));
  buttons->addWidget(Form::addLabel(this, "Label5", "Booking date"));
  buttons->addWidget(searchDate_);
  buttons->addWidget(Form::addLabel(this, "Label12", "Entry number"));
  buttons->addWidget(searchEntry_);
  arrow("Image1", QStyle::SP_FileDialogContentsView, "Select journal voucher",
        &VoucherPage::select);
  // Return in the search entry selects, like the Select button.
  connect(searchEntry_, &QLineEdit::returnPressed, this, &VoucherPage::select);
  layout->addLayout(buttons);
  layout->addStretch(1);

  // Runs last because it touches the grid, saveButton_ and every header field created above.
  clearPage();
}

int VoucherPage::tabTextOffset() const { return kTextJournalizeTab; }

void VoucherPage::applyLanguage() {
  setSaveCaption();
  if (loaded_) {
    // Only a loaded voucher has partner labels to translate. Its first line decides: an empty
    // invoice number means Payment.
    partnerKind_->setText(partnerKindText(loaded_->lines.front().partnerType));
    referenceKind_->setText(loaded_->lines.front().invoiceNumber.empty()
                                ? languageTextOr(kTextPayment, "Payment")
                                : languageTextOr(kTextInvoice, "Invoice"));
  }
  applyLanguageTips(*this, {{"Image1", kTextSelect, "Enter"}});
}

void VoucherPage::activate() {
  // A new voucher and a search start today, unless today lies in a closed period.
  const QDate today = QDate::currentDate();
  grid_->setAccounts(state().accounts);
  refreshFirstOpenDate();
  // The minimum is set first, so today is applied only when it is not before the first open date;
  // otherwise the picker keeps its date.
  if (today >= bookingDate_->minimumDate()) bookingDate_->setDate(today);
  searchDate_->setDate(today);
  // Starts with a cleared, editable voucher in Add mode.
  newVoucher();
}

void VoucherPage::clearPage() {
  loaded_.reset();
  proposal_.reset();
  readOnly_ = false;
  grid_->clear();
  for (QLineEdit* e : {entryNumber_, description_, documentId_, partner_, reference_}) e->clear();
  for (QWidget* w : {static_cast<QWidget*>(partnerLabel_), static_cast<QWidget*>(partner_),
                     static_cast<QWidget*>(partnerKind_), static_cast<QWidget*>(reference_),
                     static_cast<QWidget*>(referenceKind_), static_cast<QWidget*>(jump_)})
    w->hide();
  bookingDate_->setEnabled(true);
  entryNumber_->setEnabled(true);
  description_->setEnabled(true);
  documentId_->setReadOnly(false);
  // Profit mode survives clearing; every other mode becomes Add. Callers that must leave Profit
  // set Add before calling here.
  if (state().mode != VoucherMode::Profit) state().mode = VoucherMode::Add;
  setSaveCaption();
  updateActions();
}

// --- state of the page ---------------------------------------------------------------------

void VoucherPage::refreshFirstOpenDate() {
  try {
    state().firstOpenDate = firstOpenDate(state().settings);
    state().firstOpenDateProblem.clear();
  } catch (const ConversionError& e) {
    // Without a first open date nothing can be told open: nothing is saved.
    state().firstOpenDateProblem = e.what();
  }
  // The minimum is set even after a failure, from whatever firstOpenDate already held.
  const QDate minimum = toQDate(state().firstOpenDate);
  bookingDate_->setMinimumDate(minimum);
}

Date VoucherPage::bookingDate() const { return fromQDate(bookingDate_->date()); }

VoucherKey VoucherPage::shownKey() const {
  if (loaded_) return loaded_->key;
  // With nothing loaded, the key comes from the picker and the typed entry number. readPrevious
  // and readNext start from it.
  return VoucherKey(DateToText(bookingDate()),
                    entryNumberForKey(toRecordText(entryNumber_->text())));
}

void VoucherPage::setSaveCaption() {
  const bool change = state().mode == VoucherMode::Change;
  // Profit mode shows Add too.
  const QString caption =
      change ? languageTextOr(kTextChange, "Change") : languageTextOr(kTextAdd, "Add");
  opslaan_->setText(caption);
  saveButton_->setText(caption);
  // The form's own Save1/Opslaan1 actions, where present, carry the same caption.
  for (const char* name : {"Save1", "Opslaan1"})
    if (auto* save = form_.findChild<QAction*>(name)) save->setText(caption);
}

VoucherDraft VoucherPage::draft() const {
  VoucherDraft d;
  d.bookingDate = bookingDate();
  // The key is built from what the record holds: the typed number cut to 20.
  d.entryNumber = entryNumberForKey(toRecordText(entryNumber_->text()));
  d.journalName = state().currentJournal;
  d.description = toRecordText(description_->text());
  d.documentId = toRecordText(documentId_->text());
  if (proposal_) {
    // The proposal's number replaces the typed one as it stands, even when it is longer than the
    // key field; proposeVoucher warns about that case.
    d.entryNumber = proposal_->entryNumber;
    d.proposed = true;
    d.partnerNumber = proposal_->partnerNumber;
    d.partnerType = proposal_->partnerType;
    d.sourceReference = proposal_->sourceReference;
    d.refersToInvoice = proposal_->refersToInvoice;
  } else if (loaded_) {
    // Changing a loaded voucher keeps the links it already had.
    keepLinksOf(*loaded_, d);
  }
  // draftRows can throw ConversionError for an amount that is no number; updateActions and save
  // catch it.
  d.rows = grid_->draftRows();
  return d;
}

QString VoucherPage::saveRefusal(const VoucherDraft& d, std::optional<PostingFault>* fault) const {
  // The checks run in a fixed order: first open date problem, Profit mode, read-only, posting
  // faults, unknown accounts. The first that fails gives the text.
  if (!state().firstOpenDateProblem.empty()) return fromRecordText(state().firstOpenDateProblem);
  // A system voucher skips every further check here; postVoucher still checks it when saving.
  if (state().mode == VoucherMode::Profit) return {};
  if (readOnly_) return "This voucher can only be shown";
  PostingVoucher checked{d.bookingDate, d.entryNumber, d.proposed, {}};
  for (const DraftRow& row : d.rows)
    checked.rows.push_back({row.accountNumber, row.debit, row.credit});
  const std::vector<PostingFault> faults = postingFaults(checked, state().firstOpenDate, false);
  if (!faults.empty()) {
    // Only the first fault is reported, through `fault` when asked and as the returned text.
    if (fault) *fault = faults.front();
    return faultText(faults.front());
  }
  // Unless the chart could not be read, every account of an amount row is one of it.
  if (!state().accounts.empty()) {
    for (const DraftRow& row : d.rows) {
      // Rows with a zero net amount and linked rows are not checked against the chart.
      if (netAmount({row.accountNumber, row.debit, row.credit}).isZero() || row.locked) continue;
      // Stored account numbers are blank-padded, so the blanks are cut before comparing with the
      // chart's numbers.
      const std::string_view number = withoutTrailingBlanks(row.accountNumber);
      const bool known = std::any_of(state().accounts.begin(), state().accounts.end(),
                                     [&](const GlAccountRecord& a) { return a.number == number; });
      if (!known)
        return QString("GL account %1 is not in the chart of accounts")
            .arg(fromRecordText(row.accountNumber));
    }
  }
  return {};
}

void VoucherPage::updateActions() {
  bool mayBeSaved = false;
  std::optional<PostingFault> fault;
  // A read-only voucher is not checked at all: default totals, no fault, and Add disabled.
  const VoucherGrid::Totals totals = readOnly_ ? VoucherGrid::Totals{} : grid_->updateTotals();
  // A too-large amount makes the totals incomplete, so saveRefusal is skipped; the fault is set
  // here instead so the message still shows.
  if (!readOnly_ && totals.tooLarge) fault = PostingFault::AmountOutOfRange;
  if (!readOnly_ && totals.complete) {
    try {
      mayBeSaved = saveRefusal(draft(), &fault).isEmpty();
    } catch (const ConversionError&) {
      mayBeSaved = false;
    }
  }
  // An amount too large to book looks like any other in the grid: say why Add stays grey,
  // for as long as it does.
  const QString tooLarge = faultText(PostingFault::AmountOutOfRange);
  // Only this message is cleared here; any other status text stays.
  if (fault == PostingFault::AmountOutOfRange)
    form_.setStatus(tooLarge, StatusKind::Error);
  else if (form_.statusText() == tooLarge)
    form_.clearStatus();
  opslaan_->setEnabled(mayBeSaved);
  // Delete needs a loaded voucher that may be changed.
  verwijderen_->setEnabled(loaded_.has_value() && !readOnly_);
  for (const char* name : {"Save1", "Opslaan1"})
    if (auto* save = form_.findChild<QAction*>(name)) save->setEnabled(mayBeSaved);
  if (auto* delete1 = form_.findChild<QAction*>("Delete1"))
    delete1->setEnabled(verwijderen_->isEnabled());
}

void VoucherPage::showText(int offset, const char* english, StatusKind kind) {
  form_.setStatus(languageTextOr(offset, english), kind);
}

void VoucherPage::showOpenFailure(const FileOutcome& outcome) {
  desktop().showMessage(fromRecordText(outcome.message));
}

// The four partner codes get language texts; any other code is shown as stored.
QString VoucherPage::partnerKindText(const std::string& partnerType) const {
  if (partnerType == "CUS") return languageTextOr(kTextCustomer, "Customer");
  if (partnerType == "VEN") return languageTextOr(kTextVendor, "Vendor");
  if (partnerType == "REC") return languageTextOr(kTextOtherReceipt, "Other receipt");
  if (partnerType == "PAY") return languageTextOr(kTextOtherPayment, "Other payment");
  return fromRecordText(partnerType);
}

// --- showing a voucher -----------------------------------------------------------------------

void VoucherPage::showVoucher(const LoadedVoucher& voucher, const std::string& damage) {
  // Dropped before clearPage, which would otherwise keep Profit mode.
  if (state().mode == VoucherMode::Profit) state().mode = VoucherMode::Add;
  clearPage();
  loaded_ = voucher;
  const JournalLineRecord& first = voucher.lines.front();
  const Date date = TextToDate(voucher.key.date());
  // A voucher of a closed period shows its own date.
  if (toQDate(date) < bookingDate_->minimumDate()) bookingDate_->setMinimumDate(toQDate(date));
  bookingDate_->setDate(toQDate(date));
  entryNumber_->setText(fromRecordText(voucher.key.entryNumber()));
  description_->setText(fromRecordText(first.voucherText));
  documentId_->setText(fromRecordText(first.documentId));
  // The key of a loaded voucher stays as it is.
  bookingDate_->setEnabled(false);
  entryNumber_->setEnabled(false);
  state().currentJournal = first.journalName;
  journalName_->setText(first.journalName.empty() ? QString("*")
                                                  : fromRecordText(first.journalName));

  // A partner number of -1 means the voucher has no partner. The reference shown is "date/entry
  // number" of the voucher's own key.
  if (first.partnerNumber != -1)
    showPartner(
        first.partnerNumber, first.partnerType,
        fromRecordText(voucher.key.date()) + "/" + fromRecordText(voucher.key.entryNumber()),
        !first.invoiceNumber.empty());
  // Only a voucher read from the journal leads back to its document.
  jump_->setVisible(first.partnerNumber != -1);

  const bool systemKey = voucher.key.isSystemKey();
  const bool openPartnerRow = first.partnerType == "REC" || first.partnerType == "PAY";
  for (std::size_t i = 0; i < voucher.lines.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const JournalLineRecord& line = voucher.lines[i];
    // A system voucher shows zero amounts on its first two rows: a zero debit in row 1 and a zero
    // credit in row 2.
    grid_->showLine(row, line, systemKey && row == 1, systemKey && row == 2);
    // Rows carrying an invoice mark are locked. Row 2 of a REC or PAY voucher stays editable, as
    // its partner row.
    grid_->setRowLinked(row, line.invoiceAttached && !(row == 2 && openPartnerRow));
  }

  state().mode = VoucherMode::Change;
  // Read-only when the voucher has a system key, lies before the first open date, is overlong, or
  // was read with damage.
  readOnly_ = systemKey || date < state().firstOpenDate || voucher.overlong() || !damage.empty();
  if (readOnly_) {
    description_->setEnabled(false);
    documentId_->setReadOnly(true);
    grid_->setAllRowsReadOnly(true);
  }
  setSaveCaption();
  updateActions();
  if (voucher.overlong()) form_.setStatus(overlongWarning(voucher.lineCount), StatusKind::Warning);
  // Set last, so a damage report follows an overlong warning.
  if (!damage.empty()) form_.setStatus(fromRecordText(damage), StatusKind::Warning);
}

// Shows the five partner widgets. The jump button is not among them; the caller decides on it.
void VoucherPage::showPartner(std::int32_t number, const std::string& partnerType,
                              const QString& reference, bool refersToInvoice) {
  partner_->setText(QString::number(number));
  partnerKind_->setText(partnerKindText(partnerType));
  reference_->setText(reference);
  referenceKind_->setText(refersToInvoice ? languageTextOr(kTextInvoice, "Invoice")
                                          : languageTextOr(kTextPayment, "Payment"));
  for (QWidget* w : {static_cast<QWidget*>(partnerLabel_), static_cast<QWidget*>(partner_),
                     static_cast<QWidget*>(partnerKind_), static_cast<QWidget*>(reference_),
                     static_cast<QWidget*>(referenceKind_)})
    w->show();
}

// --- proposals ---------------------------------------------------------------------------------

void VoucherPage::proposeVoucher(const VoucherProposal& proposal) {
  form_.clearStatus();
  // Set before clearPage so a Profit mode is not kept.
  state().mode = VoucherMode::Add;
  clearPage();
  refreshFirstOpenDate();
  proposal_ = proposal;
  bookingDate_->setDate(toQDate(proposal.bookingDate));
  entryNumber_->setText(fromRecordText(proposal.entryNumber));
  description_->setText(fromRecordText(proposal.description));
  documentId_->setText(fromRecordText(proposal.documentId));
  // The key is the document's: changing it would make the marks miss the document.
  bookingDate_->setEnabled(false);
  entryNumber_->setEnabled(false);
  if (proposal.partnerNumber)
    showPartner(*proposal.partnerNumber, proposal.partnerType,
                fromRecordText(proposal.sourceReference), proposal.refersToInvoice);
  // A proposal that changes an earlier posting saves in Change mode.
  state().mode = proposal.change ? VoucherMode::Change : VoucherMode::Add;
  setSaveCaption();
  updateActions();
  // Set after updateActions, whose status handling clears only the too-large message.
  if (proposal.entryNumber.size() > JournalLineRecord::kEntryNumberWidth)
    form_.setStatus(faultText(PostingFault::ProposedEntryNumberTooLong), StatusKind::Error);
}

void VoucherPage::fillLine(int row, std::string_view accountNumber, std::string_view description,
                           double amount, char side) {
  // The caption comes from the chart; with no matching account it stays empty, and with several
  // matches the last one wins.
  QString caption;
  const std::string number(withoutTrailingBlanks(accountNumber));
  for (const GlAccountRecord& account : state().accounts)
    if (account.number == number) caption = fromRecordText(account.caption);
  grid_->edit(row, VoucherGrid::kDescription)->setText(fromRecordText(description));
  grid_->edit(row, VoucherGrid::kAccountNumber)->setText(fromRecordText(number));
  grid_->edit(row, VoucherGrid::kAccountCaption)->setText(caption);
  grid_->edit(row, VoucherGrid::kCostCentre)->clear();
  // `side` 'D' fills debit and 'C' credit; any other value leaves both amounts empty. The writes
  // are not signal-blocked, so each one reruns updateActions.
  grid_->edit(row, VoucherGrid::kDebit)->setText(side == 'D' ? amountText(amount) : QString());
  grid_->edit(row, VoucherGrid::kCredit)->setText(side == 'C' ? amountText(amount) : QString());
}

// --- actions -----------------------------------------------------------------------------------

void VoucherPage::newVoucher() {
  form_.clearStatus();
  if (state().mode == VoucherMode::Profit) state().mode = VoucherMode::Add;
  clearPage();
  // Restores the date minimum that showVoucher or bookSystemVoucher may have lowered.
  refreshFirstOpenDate();
  journalName_->setText(fromRecordText(state().currentJournal));
}

void VoucherPage::save() {
  form_.clearStatus();
  // Read before anything changes the mode.
  const bool profit = state().mode == VoucherMode::Profit;
  VoucherDraft d;
  try {
    d = draft();
  } catch (const ConversionError& e) {
    form_.setStatus(fromRecordText(e.what()), StatusKind::Error);
    return;
  }
  if (const QString refusal = saveRefusal(d); !refusal.isEmpty()) {
    form_.setStatus(refusal, StatusKind::Error);
    return;
  }
  // Profit mode posts as Profit, Change mode as Change, and everything else as Add.
  const PostingMode mode = profit                                ? PostingMode::Profit
                           : state().mode == VoucherMode::Change ? PostingMode::Change
                                                                 : PostingMode::Add;
  const PostingStamp stamp{session().userId().substr(0, kStampUserIdWidth),
                           programClock().timestamp().substr(0, kStampWidth)};
  const VoucherPosting posted =
      postVoucher(recordStore(), d, mode, state().firstOpenDate, stamp, links_);
  switch (posted.result) {
    case VoucherPosting::Result::NotOpened:
      showOpenFailure(posted);
      return;
    case VoucherPosting::Result::Refused:
      // A refusal without faults clears the status line.
      form_.setStatus(posted.faults.empty() ? QString() : faultText(posted.faults.front()),
                      StatusKind::Error);
      return;
    case VoucherPosting::Result::AlreadyExists:
      showText(kTextEntryExists, "This entry already exists", StatusKind::Notice);
      return;
    case VoucherPosting::Result::Overlong:
      form_.setStatus(overlongWarning(loaded_ ? loaded_->lineCount : 0), StatusKind::Warning);
      return;
    case VoucherPosting::Result::Saved:
      break;
  }
  // Only a successful save leaves Profit mode. bookSystemVoucher reads the mode afterwards to tell
  // whether the voucher was saved.
  if (profit) state().mode = VoucherMode::Add;
  emit newWanted();
}

void VoucherPage::remove() {
  form_.clearStatus();
  if (!loaded_) return;
  if (readOnly_) {
    form_.setStatus("This voucher can only be shown", StatusKind::Error);
    return;
  }
  // A deletion counts as a change of an existing voucher.
  state().mode = VoucherMode::Change;
  const VoucherDeletion deleted =
      deleteVoucher(recordStore(), loaded_->key, state().firstOpenDate, links_);
  switch (deleted.result) {
    case VoucherDeletion::Result::NotOpened:
      showOpenFailure(deleted);
      return;
    case VoucherDeletion::Result::SystemVoucher:
      form_.setStatus(faultText(PostingFault::SystemEntryNumber), StatusKind::Error);
      return;
    case VoucherDeletion::Result::ClosedPeriod:
      form_.setStatus(faultText(PostingFault::BeforeFirstOpenDate), StatusKind::Error);
      return;
    case VoucherDeletion::Result::FrozenMeanwhile:
      form_.setStatus(faultText(PostingFault::InFrozenPeriod), StatusKind::Error);
      return;
    case VoucherDeletion::Result::Overlong:
      form_.setStatus(overlongWarning(loaded_->lineCount), StatusKind::Warning);
      return;
    case VoucherDeletion::Result::NotFound:
      // In these two cases the page asks for a new voucher first and then sets the notice.
      emit newWanted();
      showText(kTextVoucherNotFound, "Journal voucher not found", StatusKind::Notice);
      return;
    case VoucherDeletion::Result::EmptyJournal:
      emit newWanted();
      showText(kTextFileEmpty, "The file is empty: no records", StatusKind::Error);
      return;
    case VoucherDeletion::Result::Deleted:
      break;
  }
  emit newWanted();
}

void VoucherPage::readLast() {
  form_.clearStatus();
  // readLast starts from the journal's end, not from the shown key.
  const JournalRead got = readLastVoucher(recordStore());
  if (!got.opened) return showOpenFailure(got);
  if (!got.read.voucher)
    return showText(kTextFileEmpty, "The file is empty: no records", StatusKind::Notice);
  showVoucher(*got.read.voucher, got.damage);
}

void VoucherPage::readPrevious() {
  form_.clearStatus();
  const JournalRead got = readPreviousVoucher(recordStore(), shownKey());
  if (!got.opened) return showOpenFailure(got);
  if (got.read.step == VoucherStep::NoRecords)
    return showText(kTextFileEmpty, "The file is empty: no records", StatusKind::Notice);
  // At the start a voucher may still be returned and shown before the notice.
  if (got.read.voucher) showVoucher(*got.read.voucher, got.damage);
  if (got.read.step == VoucherStep::AtStart)
    showText(kTextFirstVoucher, "This is the first journal voucher", StatusKind::Notice);
}

void VoucherPage::readNext() {
  form_.clearStatus();
  const JournalRead got = readNextVoucher(recordStore(), shownKey());
  if (!got.opened) return showOpenFailure(got);
  if (got.read.step == VoucherStep::NoRecords)
    return showText(kTextFileEmpty, "The file is empty: no records", StatusKind::Notice);
  // At the end nothing new is shown; the current voucher stays.
  if (got.read.step == VoucherStep::AtEnd)
    return showText(kTextLastVoucher, "This is the last journal voucher", StatusKind::Notice);
  showVoucher(*got.read.voucher, got.damage);
}

void VoucherPage::select() {
  form_.clearStatus();
  // The search uses its own date and entry fields, not the voucher's header.
  const JournalSelection got = selectVoucher(recordStore(), fromQDate(searchDate_->date()),
                                             entryNumberForKey(toRecordText(searchEntry_->text())));
  if (!got.opened) return showOpenFailure(got);
  if (got.empty)
    return showText(kTextFileEmpty, "The file is empty: no records", StatusKind::Notice);
  // The selection may be a different voucher than the one typed; whatever is returned is shown.
  if (got.selection.voucher) showVoucher(*got.selection.voucher, got.damage);
  if (got.selection.atEnd)
    showText(kTextLastVoucher, "This is the last journal voucher", StatusKind::Notice);
}

bool VoucherPage::openVoucher(Date bookingDate, const std::string& entryNumber) {
  form_.clearStatus();
  const std::string number = entryNumberForKey(entryNumber);
  const JournalSelection got = selectVoucher(recordStore(), bookingDate, number);
  if (!got.opened) {
    showOpenFailure(got);
    return false;
  }
  const VoucherKey wanted(DateToText(bookingDate), number);
  // Only an exact key match counts here. A nearby voucher that selectVoucher returns is not shown.
  if (!got.selection.voucher || !(got.selection.voucher->key == wanted)) {
    showText(kTextVoucherNotFound, "Journal voucher not found", StatusKind::Notice);
    return false;
  }
  showVoucher(*got.selection.voucher, got.damage);
  return true;
}

bool VoucherPage::bookSystemVoucher(const SystemVoucherBooking& booking) {
  state().mode = VoucherMode::Add;
  newVoucher();
  // A system voucher may fall on the first open date's eve (the year end).
  const QDate date = toQDate(booking.bookingDate);
  // The minimum is lowered so the picker accepts a date before the first open date.
  if (date < bookingDate_->minimumDate()) bookingDate_->setMinimumDate(date);
  bookingDate_->setDate(date);
  entryNumber_->setText(fromRecordText(kSystemEntryNumber));
  description_->setText(fromRecordText(booking.description));
  partner_->clear();
  // Row 1 takes the debit row and its amount in the debit column; row 2 takes the credit row with
  // the same amount in the credit column.
  const std::pair<const SystemVoucherBooking::Row*, int> rows[] = {
      {&booking.debitRow, VoucherGrid::kDebit}, {&booking.creditRow, VoucherGrid::kCredit}};
  int row = 1;
  for (const auto& [r, side] : rows) {
    grid_->edit(row, VoucherGrid::kDescription)->setText(fromRecordText(r->description));
    grid_->edit(row, VoucherGrid::kAccountNumber)->setText(fromRecordText(r->accountNumber));
    grid_->edit(row, VoucherGrid::kAccountCaption)->setText(fromRecordText(r->accountCaption));
    grid_->edit(row, side)->setText(amountText(booking.amount));
    ++row;
  }
  // Set just before save: the texts above were filled in Add mode, and Profit makes saveRefusal
  // skip its checks.
  state().mode = VoucherMode::Profit;
  save();
  // Saved exactly when save reset the mode from Profit to Add.
  const bool saved = state().mode != VoucherMode::Profit;
  state().mode = VoucherMode::Add;
  // Undoes the lowered date minimum and reads the first open date again.
  refreshFirstOpenDate();
  return saved;
}

}  // namespace tallymoor
