/*
 * Qt page of the journal form that lists invoices in a column grid, filtered by owing amount,
 * missing voucher, entry number and partner kind and number. search opens the invoice file under a
 * FileSet, fetches one page of matches from a skip, and remembers the filter and skip so the
 * paging buttons repeat the same search. Selecting a row loads it into the invoice page.
 * openSourceOf jumps from a voucher to the invoice it was proposed from. clearPage resets the grid
 * to one blank row and hides the paging buttons.
 */
#include "journal/forms/invoice_list_page.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "documents/invoice_file.h"
#include "journal/forms/journal_form.h"
#include "platform/column_headings.h"
#include "platform/column_table.h"
#include "platform/date_text.h"
#include "platform/desktop.h"
#include "platform/form.h"
#include "platform/record_text.h"
#include "record-store/conversions.h"
#include "record-store/money.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {
namespace {

// A date text that does not parse is shown as stored.
QString dateShown(const std::string& text) {
  const QDate date = dateOfText(text);
  return date.isValid() ? date.toString("dd-MM-yyyy") : fromRecordText(text);
}

// The padding that lines amounts up in fixed-width text; the grid aligns them itself.
QString amountShown(double amount) {
  return fromRecordText(FormatAmount(amount, -1, 'Y')).trimmed();
}

// Indices into invoiceListColumns: Amount, Paid, Owing and Prepaid. They must follow any change in
// that column order.
constexpr int kAmountColumns[] = {5, 6, 12, 13};

void showRows(QTableWidget& grid, const std::vector<InvoiceRecord>& rows,
              const std::vector<ListColumn<InvoiceRecord>>& columns) {
  showColumnRows(grid, rows, columns);
  // An empty cell may have no item, so each is checked before aligning.
  for (int row = 0; row < grid.rowCount(); ++row)
    for (int column : kAmountColumns)
      if (QTableWidgetItem* item = grid.item(row, column))
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

std::vector<ListColumn<InvoiceRecord>> invoiceListColumns() {
  using R = InvoiceRecord;
  return {
      {languageTextOr(kTextDate, "Date"), [](const R& r) { return dateShown(r.bookingDate); }, 80},
      {languageTextOr(kTextKind, "Kind"),
       [](const R& r) {
         // Only the partner type "VEN" is shown as a supplier; any other type shows as a customer.
         return InvoicePage::kindText(r.partnerType == "VEN" ? PartnerKind::Supplier
                                                             : PartnerKind::Customer);
       },
       70},
      {languageTextOr(kTextNumber, "Number"),
       [](const R& r) { return QString::number(r.partnerNumber); }, 70},
      {languageTextOr(kTextInvoice, "Invoice"),
       [](const R& r) { return fromRecordText(r.invoiceNumber); }, 90},
      {languageTextOr(kTextEntryNumber, "Entry number"),
       [](const R& r) { return fromRecordText(r.entryNumber); }, 90},
      {languageTextOr(kTextAmount, "Amount"), [](const R& r) { return amountShown(r.amount); }, 90},
      {languageTextOr(kTextPaid, "Paid"), [](const R& r) { return amountShown(r.paidAmount); }, 90},
      {languageTextOr(kTextInvoiceDate, "Invoice date"),
       [](const R& r) { return dateShown(r.invoiceDate); }, 80},
      {languageTextOr(kTextJvCreated, "JV created"),
       [](const R& r) { return QString(r.voucherCreated ? "true" : "false"); }, 70},
      {languageTextOr(kTextCashDiscountDate, "Cash discount date"),
       [](const R& r) { return dateShown(r.netDate); }, 80},
      {languageTextOr(kTextDueDate, "Due date"), [](const R& r) { return dateShown(r.dueDate); },
       80},
      {languageTextOr(kTextInvoiceMemo, "Memo"), [](const R& r) { return fromRecordText(r.memo); },
       160},
      {languageTextOr(kTextOwing, "Owing"),
       [](const R& r) { return amountShown(owingOn(r).toDouble()); }, 90},
      {languageTextOr(kTextPrepaid, "Prepaid"),
       [](const R& r) { return amountShown(r.prepaidAmount); }, 90},
  };
}

}  // namespace

InvoiceListPage::InvoiceListPage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kInvoiceListPage, state, parent), form_(form) {
  // Object names are kept because lookups by name depend on them, e.g. applyLanguageTips finds the
  // search button as "Image5".
  setObjectName("TabSheet4");
  auto* layout = new QVBoxLayout(this);
  QLabel* title = Form::addTitle(this, "Label32", "Invoice list");
  layout->addWidget(title);

  auto check = [this](const char* name, const QString& text) {
    return Form::addCheckBox(this, name, text);
  };
  owing_ = check("CheckBox3", "Owing amount  <> 0,00");
  withoutVoucher_ = check("CheckBox4", "Without Journal voucher");
  all_ = check("CheckBox5", "All");
  byEntryNumber_ = check("CheckBox10", "Entrynumber");
  entryNumber_ = Form::addEdit(this, "Edit97", static_cast<int>(InvoiceRecord::kEntryNumberWidth));
  byPartner_ = check("CheckBox6", "Select partner");
  kind_ = new QComboBox(this);
  kind_->setObjectName("ComboBox7");
  kind_->addItems({"Customer", "Vendor"});
  partner_ = Form::addEdit(this, "InvoiceListPartner");
  partner_->setReadOnly(true);
  partner_->setMaximumWidth(90);
  auto* search = new QToolButton(this);
  search->setObjectName("Image5");
  search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  // The search button and the menu's Search action run the same search from the filters shown.
  connect(search, &QToolButton::clicked, this, &InvoiceListPage::SearchInvoice1);

  auto* filters = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{owing_, withoutVoucher_, all_, byEntryNumber_, entryNumber_})
    filters->addWidget(w);
  filters->addStretch(1);
  layout->addLayout(filters);
  auto* partnerFilter = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{byPartner_, kind_, partner_, search})
    partnerFilter->addWidget(w);
  partnerFilter->addStretch(1);
  layout->addLayout(partnerFilter);

  grid_ = makeColumnGrid(this, "StringGrid2", invoiceListColumns());
  layout->addWidget(grid_, 1);
  // A double click selects the row just as the Select button does.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &InvoiceListPage::Selectrow3);

  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, const QString& text,
                                void (InvoiceListPage::*slot)()) {
    auto* made = new QPushButton(text, this);
    made->setObjectName(name);
    connect(made, &QPushButton::clicked, this, slot);
    buttons->addWidget(made);
    return made;
  };
  back100_ = button("BitBtn5", "100", &InvoiceListPage::BitBtn5Click);
  back100_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  forward100_ = button("BitBtn6", "100", &InvoiceListPage::BitBtn6Click);
  forward100_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  buttons->addStretch(1);
  select_ = button("Button13", "Select", &InvoiceListPage::Selectrow3);
  button("Button14", "Cancel", &InvoiceListPage::Cancel6);
  layout->addLayout(buttons);

  auto action = [this](const char* name, const QString& text, void (InvoiceListPage::*slot)()) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* menu = form_.addPageMenu("Invoice list", "Invoicelist1");
  menu->addAction(action("SearchInvoice1", "Search", &InvoiceListPage::SearchInvoice1));
  menu->addAction(action("Selectrow3", "Select row", &InvoiceListPage::Selectrow3));
  menu->addAction(action("Cancel6", "Cancel", &InvoiceListPage::Cancel6));
  // clearPage runs last because it uses select_, back100_ and forward100_, which exist only from
  // here on.
  clearPage();
}

int InvoiceListPage::tabTextOffset() const { return kTextInvoiceListTab; }

void InvoiceListPage::applyLanguage() {
  showColumnHeadings(*grid_, invoiceListColumns());
  widenColumnsToHeadings(*grid_);
  // The rows are drawn again so texts that depend on the language, such as the kind column, change
  // too.
  if (!rows_.empty()) showRows(*grid_, rows_, invoiceListColumns());
  kind_->setItemText(0, InvoicePage::kindText(PartnerKind::Customer));
  kind_->setItemText(1, InvoicePage::kindText(PartnerKind::Supplier));
  Form::describeUnlabelled(entryNumber_, languageTextOr(kTextEntryNumber, "Entry number"));
  Form::describeUnlabelled(partner_, languageTextOr(kTextNumber, "Number"));
  applyLanguageTips(form_, {{"Image5", kTextSearch}});
}

void InvoiceListPage::activate() {
  // Activating takes the kind from the shared journal state and forgets any partner chosen before.
  kind_->setCurrentIndex(state().invoiceKind == PartnerKind::Supplier ? 1 : 0);
  partnerNumber_.reset();
  partner_->clear();
  clearPage();
}

void InvoiceListPage::clearPage() {
  // The heading row and one empty row, as an empty result list shows.
  rows_.clear();
  skip_ = 0;
  // Setting the count to 0 first drops every old item, and the second call leaves one blank row.
  grid_->setRowCount(0);
  grid_->setRowCount(1);
  select_->setEnabled(false);
  back100_->hide();
  forward100_->hide();
}

void InvoiceListPage::resetFilters() {
  for (QCheckBox* box : {owing_, withoutVoucher_, all_, byEntryNumber_, byPartner_})
    box->setChecked(false);
  entryNumber_->clear();
}

void InvoiceListPage::presetOpenInvoiceFilters() {
  resetFilters();
  owing_->setChecked(true);
  withoutVoucher_->setChecked(true);
}

void InvoiceListPage::partnerChosen(PartnerKind kind, const PartnerRecord& partner) {
  kind_->setCurrentIndex(kind == PartnerKind::Supplier ? 1 : 0);
  partnerNumber_ = partner.ourNumber;
  partner_->setText(QString::number(partner.ourNumber));
}

InvoiceListFilter InvoiceListPage::filterShown() const {
  InvoiceListFilter filter;
  filter.owing = owing_->isChecked();
  filter.withoutVoucher = withoutVoucher_->isChecked();
  filter.all = all_->isChecked();
  // The entry number filters only while its check box is on; otherwise the edit's text is ignored.
  if (byEntryNumber_->isChecked()) filter.entryNumber = toRecordText(entryNumber_->text());
  if (byPartner_->isChecked()) {
    // Without a chosen partner the kind alone narrows the list.
    filter.partnerType = InvoicePage::partnerTypeOf(
        kind_->currentIndex() == 1 ? PartnerKind::Supplier : PartnerKind::Customer);
    filter.partnerNumber = partnerNumber_;
  }
  return filter;
}

void InvoiceListPage::search(const InvoiceListFilter& filter, std::size_t skip) {
  // When the file set cannot be opened the page keeps its previous rows, filter and skip, and only
  // the message is shown.
  form_.clearStatus();
  ListPage<InvoiceRecord> found;
  std::size_t stored = 0;
  {
    // The block closes the file set before the grid is updated, so the file is held only while
    // searching.
    FileSet set(recordStore(), "INV;");
    if (!set.ok()) {
      desktop().showMessage(fromRecordText(recordStore().openFailureMessage()));
      return;
    }
    RecordFile& invoices = recordStore().file(FileCode::INV);
    stored = invoices.size();
    found = searchInvoices(invoices, filter, skip);
  }
  // Filter and skip are stored so the paging buttons search the same filter again.
  filter_ = filter;
  skip_ = skip;
  rows_ = std::move(found.rows);
  if (rows_.empty()) {
    clearPage();
  } else {
    showRows(*grid_, rows_, invoiceListColumns());
    grid_->setCurrentCell(0, 0);
  }
  select_->setEnabled(!rows_.empty());
  back100_->setVisible(skip_ > 0);
  forward100_->setVisible(found.more);
  // "Nothing found" is only shown when the file holds invoices; an empty file just shows the empty
  // grid.
  if (rows_.empty() && stored > 0)
    form_.setStatus(languageTextOr(kTextNothingFound, "Nothing found"), StatusKind::Notice);
}

void InvoiceListPage::SearchInvoice1() { search(filterShown(), 0); }

void InvoiceListPage::BitBtn5Click() {
  // One page back, never below skip 0.
  search(filter_, skip_ > kListPageRows ? skip_ - kListPageRows : 0);
}

void InvoiceListPage::BitBtn6Click() {
  // Forward starts after the rows shown now. The visibility test keeps a stray click from paging
  // past the last match.
  if (forward100_->isVisible()) search(filter_, skip_ + rows_.size());
}

void InvoiceListPage::Selectrow3() {
  const int row = grid_->currentRow();
  // No current row, or the blank row of an empty list, selects nothing.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  form_.clearStatus();
  form_.invoicePage().loadInvoice(rows_[static_cast<std::size_t>(row)]);
}

void InvoiceListPage::Cancel6() {
  clearPage();
  resetFilters();
  // Cancel clears the list and its filters and returns to the voucher page.
  form_.showPage(kVoucherPage);
}

bool InvoiceListPage::openSourceOf(const LoadedVoucher& voucher) {
  // The voucher must have at least one line; only the first line names the invoice it was proposed
  // from.
  const JournalLineRecord& first = voucher.lines.front();
  // Returns false when the first line names no invoice or no partner, so the caller can look for
  // another source.
  if (first.invoiceNumber.empty() || first.partnerNumber == -1) return false;
  InvoiceListFilter filter;
  // The invoice is looked up by the voucher's date, the first line's partner type and number, and
  // its invoice number.
  filter.referredTo =
      InvoiceKey{voucher.key.date(), first.partnerType, first.partnerNumber, first.invoiceNumber};
  resetFilters();
  search(filter, 0);
  // With exactly one match the invoice opens directly; otherwise the list shows the matches, or
  // none with a notice.
  if (rows_.size() == 1) {
    form_.invoicePage().loadInvoice(rows_.front());
  } else {
    form_.showPage(kInvoiceListPage);
    if (rows_.empty())
      form_.setStatus(languageTextOr(kTextNothingFound, "Nothing found"), StatusKind::Notice);
  }
  return true;
}

}  // namespace tallymoor
