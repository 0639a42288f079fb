/*
 * Builds and runs the payment list page. The filter check boxes and fields feed filter(). search()
 * opens the payment file set, asks searchPayments for one page of rows starting at an offset, and
 * shows them in a column grid whose columns come from paymentListColumns(). The page keeps the
 * rows shown (rows_), the offset of the first one (skip_) and an optional payment key
 * (referredTo_); when that key is set it replaces every filter. Select1 hands the current row to
 * the payment page, and Cancel3 clears the list and its filters and returns to the voucher page.
 * openSourceOf reaches the same selection from a loaded voucher by setting referredTo_ before it
 * searches.
 */
#include "journal/forms/payment_list_page.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "journal/forms/journal_form.h"
#include "journal/voucher_writes.h"
#include "platform/column_headings.h"
#include "platform/column_table.h"
#include "platform/desktop.h"
#include "platform/form.h"
#include "platform/record_text.h"
#include "platform/typing_filter.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {
namespace {

// The columns without a text of their own in the language file keep English headings.
std::vector<ListColumn<PaymentRecord>> paymentListColumns() {
  using Row = PaymentRecord;
  // Turns a pointer to a string member into a column's cell function, so each plain text column
  // reads its field through fromRecordText.
  auto text = [](std::string Row::*field) {
    return [field](const Row& r) { return fromRecordText(r.*field); };
  };
  // The order of this list fixes the column indexes. Amount is the seventh entry, index 6, which
  // kAmountColumn must match.
  std::vector<ListColumn<Row>> columns = {
      {languageText(kTextDate), text(&Row::valueDate), 80},
      {languageText(kTextKind), [](const Row& r) { return PaymentListPage::kindText(r.kind); }, 90},
      {"Partner", [](const Row& r) { return QString::number(r.partnerNumber); }, 60},
      {languageText(kTextNumber), [](const Row& r) { return QString::number(r.number); }, 60},
      {languageText(kTextBankAccountColumn), text(&Row::bankAccount), 120},
      {languageText(kTextEntryNumber), text(&Row::entryNumber), 90},
      {languageText(kTextAmount),
       [](const Row& r) { return fromRecordText(FormatAmount(r.amount, -1, 'Y')).trimmed(); }, 100},
      {"Counterparty", text(&Row::counterpartyName), 150},
  };
  // Adds six narrative columns, headed "Narrative 1" to "Narrative 6", reading narratives[0] to
  // narratives[5]. Each lambda captures i by value, so each column keeps its own index.
  for (std::size_t i = 0; i < 6; ++i)
    columns.push_back({QString("Narrative %1").arg(i + 1),
                       [i](const Row& r) { return fromRecordText(r.narratives[i]); }, 150});
  columns.push_back({languageText(kTextInvoiceMemo), text(&Row::memo), 150});
  // The voucher flag shows as the literal words true or false, not as a language text.
  columns.push_back({languageText(kTextJvCreated),
                     [](const Row& r) { return QString(r.voucherCreated ? "true" : "false"); },
                     80});
  return columns;
}

// search() right-aligns the cells of this column, so the constant must move with any change to the
// column order above.
constexpr int kAmountColumn = 6;

}  // namespace

PaymentListPage::PaymentListPage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kPaymentListPage, state, parent), form_(form) {
  setObjectName("TabSheet7");
  // Creates an action owned by the page, with an object name so it can be found by name, and
  // connects its trigger to a slot of this page.
  auto action = [this](const char* name, const QString& text, void (PaymentListPage::*slot)()) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QAction* search = action("Search1", "Search", &PaymentListPage::Search1);
  selectAction_ = action("Select1", "Select", &PaymentListPage::Select1);
  QAction* cancel = action("Cancel3", "Cancel", &PaymentListPage::Cancel3);
  // The journal form adds a menu for this page. The buttons below trigger these same actions, so
  // the enabled state of an action governs every way of reaching it.
  QMenu* menu = form.addPageMenu("Payment list", "Paymentlist1");
  menu->addActions({search, selectAction_, cancel});

  auto* layout = new QVBoxLayout(this);
  QLabel* title = Form::addTitle(this, "Label34", "Paymentlist");
  layout->addWidget(title);

  // --- the filters ---
  auto check = [this](const char* name, const QString& text) {
    return Form::addCheckBox(this, name, text);
  };
  withoutVoucher_ = check("CheckBox7", "Without JV");
  all_ = check("CheckBox8", "All");
  byEntryNumber_ = check("CheckBox11", "Entrynumber");
  entryNumber_ = Form::addEdit(this, "Edit98", static_cast<int>(PaymentRecord::kEntryNumberWidth));
  byPartner_ = check("CheckBox9", "Selected partner");
  partner_ = Form::addEdit(this, "Edit70", 10);
  filterTyping(partner_, IntegerFieldFilter);
  partnerKind_ = new QComboBox(this);
  partnerKind_->setObjectName("ComboBox8");
  auto* filters = new QHBoxLayout;
  filters->addWidget(withoutVoucher_);
  filters->addWidget(all_);
  filters->addWidget(byEntryNumber_);
  filters->addWidget(entryNumber_);
  filters->addWidget(byPartner_);
  filters->addWidget(partnerKind_);
  filters->addWidget(partner_);
  // Both tool buttons only trigger the Search action and take its text as their tip. They differ
  // only in name and icon.
  auto searchButton = [this, filters, search](const char* name, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(search->text());
    connect(b, &QToolButton::clicked, search, &QAction::trigger);
    filters->addWidget(b);
  };
  searchButton("SpeedButton2", QStyle::SP_FileDialogContentsView);
  searchButton("Image7", QStyle::SP_BrowserReload);
  filters->addStretch(1);
  layout->addLayout(filters);
  // Pressing Return in either filter field also runs the search.
  connect(entryNumber_, &QLineEdit::returnPressed, search, &QAction::trigger);
  connect(partner_, &QLineEdit::returnPressed, search, &QAction::trigger);

  grid_ = makeColumnGrid(this, "StringGrid3", paymentListColumns());
  layout->addWidget(grid_, 1);
  // A double click on any cell goes through the Select action. Select1 still checks the current
  // row against rows_ itself.
  connect(grid_, &QTableWidget::cellDoubleClicked, selectAction_, &QAction::trigger);

  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, const QString& text, auto slot) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
    return b;
  };
  back100_ = button("BitBtn3", "100", &PaymentListPage::BitBtn3Click);
  back100_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  forward100_ = button("BitBtn4", "100", &PaymentListPage::BitBtn4Click);
  forward100_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  buttons->addStretch(1);
  // The Select button triggers the action rather than calling Select1, and follows the action's
  // enabled state through its changed signal.
  select_ = button("Button17", "Select", [this] { selectAction_->trigger(); });
  connect(selectAction_, &QAction::changed, select_,
          [this] { select_->setEnabled(selectAction_->isEnabled()); });
  button("Button18", "Cancel", &PaymentListPage::Cancel3);
  layout->addLayout(buttons);
  // clearPage uses grid_, selectAction_ and both 100 buttons, so this call must stay after all of
  // them are created.
  clearPage();
}

int PaymentListPage::tabTextOffset() const { return kTextPaymentListTab; }

// The four stored kind codes map to texts of the current language. Any other code shows as it is
// stored.
QString PaymentListPage::kindText(const std::string& kind) {
  if (kind == "CUS") return languageText(kTextCustomer);
  if (kind == "VEN") return languageText(kTextVendor);
  if (kind == "REC") return languageText(kTextOtherReceipt);
  if (kind == "PAY") return languageText(kTextOtherPayment);
  return fromRecordText(kind);
}

void PaymentListPage::applyLanguage() {
  showColumnHeadings(*grid_, paymentListColumns());
  widenColumnsToHeadings(*grid_);
  // An empty combo reports index -1, which becomes 0 (customer), so rebuilding the list always
  // leaves a kind chosen.
  const int chosen = std::max(partnerKind_->currentIndex(), 0);
  partnerKind_->clear();
  partnerKind_->addItems({languageText(kTextCustomer), languageText(kTextVendor)});
  partnerKind_->setCurrentIndex(chosen);
  Form::describeUnlabelled(partner_, languageText(kTextPartnerTab));
  applyLanguageTips(*this, {{"SpeedButton2", kTextSearch}, {"Image7", kTextSearch}});
  // The kind texts of the rows listed.
  if (!rows_.empty()) showColumnRows(*grid_, rows_, paymentListColumns());
}

// Fills the combo only when it is still empty, that is, before any language pass. It then takes
// the kind from the invoice state and empties the list. The check boxes and typed filter values
// stay as they were.
void PaymentListPage::activate() {
  if (partnerKind_->count() == 0)
    partnerKind_->addItems({languageText(kTextCustomer), languageText(kTextVendor)});
  partnerKind_->setCurrentIndex(state().invoiceKind == PartnerKind::Customer ? 0 : 1);
  clearPage();
}

void PaymentListPage::clearPage() {
  rows_.clear();
  skip_ = 0;
  referredTo_.reset();
  // Setting the row count to 0 and then to 1 drops every old item and leaves one empty row.
  grid_->setRowCount(0);
  grid_->setRowCount(1);
  selectAction_->setEnabled(false);
  back100_->hide();
  forward100_->hide();
}

// Only the kind and the number are filled in. The "Selected partner" box is not ticked, so the
// partner filter applies only once the user ticks it.
void PaymentListPage::partnerChosen(PartnerKind kind, const PartnerRecord& partner) {
  partnerKind_->setCurrentIndex(kind == PartnerKind::Customer ? 0 : 1);
  partner_->setText(QString::number(partner.ourNumber));
}

void PaymentListPage::startWithoutVoucher() {
  withoutVoucher_->setChecked(true);
  for (QCheckBox* box : {all_, byEntryNumber_, byPartner_}) box->setChecked(false);
}

PaymentListFilter PaymentListPage::filter() const {
  PaymentListFilter f;
  // A set referredTo_ bypasses every check box; Search1 resets it, so a manual search uses the
  // filters again.
  if (referredTo_) {
    // The payment of a voucher, whatever the filters say.
    f.referredTo = referredTo_;
    return f;
  }
  f.withoutVoucher = withoutVoucher_->isChecked();
  f.all = all_->isChecked();
  if (byEntryNumber_->isChecked()) f.entryNumber = toRecordText(entryNumber_->text());
  // toInt gives 0 for empty or non-numeric text, so a ticked partner filter with no number asks
  // for partner 0.
  if (byPartner_->isChecked()) f.partnerNumber = partner_->text().trimmed().toInt();
  return f;
}

void PaymentListPage::search(std::size_t skip) {
  ListPage<PaymentRecord> page;
  {
    // The file set lives only in this block, so it is closed again before the grid is filled. When
    // it cannot be opened, the page keeps its previous rows and skip_.
    FileSet set(recordStore(), "PAY");
    if (!set.ok()) {
      desktop().showMessage(fromRecordText(recordStore().openFailureMessage()));
      return;
    }
    page = searchPayments(recordStore().file(FileCode::PAY), filter(), skip);
  }
  // skip_ changes only after a successful search, so the 100 buttons always step from the page
  // actually shown.
  skip_ = skip;
  rows_ = std::move(page.rows);
  if (rows_.empty()) {
    grid_->setRowCount(0);
    grid_->setRowCount(1);
  } else {
    showColumnRows(*grid_, rows_, paymentListColumns());
    for (int row = 0; row < grid_->rowCount(); ++row)
      grid_->item(row, kAmountColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Row 0 becomes the current row, so Select1 right after a search picks the first payment.
    grid_->setCurrentCell(0, 0);
  }
  selectAction_->setEnabled(!rows_.empty());
  // The back button shows only when the page starts past the first payment. The forward button
  // shows only when searchPayments reports more.
  back100_->setVisible(skip_ > 0);
  forward100_->setVisible(page.more);
  if (rows_.empty()) form_.setStatus(languageText(kTextNothingFound), StatusKind::Notice);
}

void PaymentListPage::Search1() {
  form_.clearStatus();
  referredTo_.reset();
  search(0);
}

void PaymentListPage::BitBtn3Click() {
  form_.clearStatus();
  // skip_ is unsigned, so it is clamped at 0 instead of wrapping. With pages of 100, skip_ 250
  // goes to 150 and skip_ 50 goes to 0.
  search(skip_ >= kListPageRows ? skip_ - kListPageRows : 0);
}

void PaymentListPage::BitBtn4Click() {
  form_.clearStatus();
  // No upper bound is checked here, because the forward button is only visible while page.more is
  // true.
  search(skip_ + kListPageRows);
}

void PaymentListPage::Select1() {
  const int row = grid_->currentRow();
  // An empty list still shows one empty row, so currentRow may be 0 while rows_ is empty. It may
  // also be -1. Both cases return without doing anything.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  form_.clearStatus();
  const PaymentRecord payment = rows_[static_cast<std::size_t>(row)];
  form_.paymentPage().loadPayment(payment);
  form_.showPage(kPaymentPage);
}

// Clears the list, every filter check box and both filter fields. The kind combo keeps its choice.
void PaymentListPage::Cancel3() {
  form_.clearStatus();
  clearPage();
  for (QCheckBox* box : {withoutVoucher_, all_, byEntryNumber_, byPartner_}) box->setChecked(false);
  entryNumber_->clear();
  partner_->clear();
  form_.showPage(kVoucherPage);
}

// Returns false when the voucher is not a payment's voucher or no payment is found for its entry
// number. Returns true once a payment key is found, even when the search then lists nothing; in
// that case the "nothing found" notice shows and the current page stays.
bool PaymentListPage::openSourceOf(const LoadedVoucher& voucher) {
  if (voucher.lines.empty()) return false;
  const JournalLineRecord& first = voucher.lines.front();
  // A payment's voucher names a partner (0 for other receipts and payments) and no invoice.
  if (first.partnerNumber == -1 || !first.invoiceNumber.empty()) return false;
  const std::optional<PaymentKey> payment = paymentOfEntryNumber(first.date, first.entryNumber);
  if (!payment) return false;
  form_.clearStatus();
  referredTo_ = payment;
  search(0);
  // A single match is loaded straight into the payment page, using row 0 that search set as
  // current. Several matches show this list for the user to choose from.
  if (rows_.size() == 1) {
    Select1();
  } else if (!rows_.empty()) {
    form_.showPage(kPaymentListPage);
  }
  return true;
}

}  // namespace tallymoor
