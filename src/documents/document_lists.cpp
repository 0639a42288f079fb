/*
 * Implements the invoice and payment list searches. One shared scan walks a record file from its
 * last record to its first and keeps the records a filter accepts. It skips the first skip of
 * those and collects up to rows. The two listed overloads hold the filter rules, and the template
 * only pages.
 */
#include "documents/document_lists.h"

#include "documents/invoice_file.h"
#include "documents/payment_file.h"
#include "record-store/money.h"

namespace tallymoor {
namespace {

bool listed(const InvoiceRecord& i, const InvoiceListFilter& f) {
  if (f.partnerType && i.partnerType != *f.partnerType) return false;
  if (f.partnerNumber && i.partnerNumber != *f.partnerNumber) return false;
  // The partner fields only narrow; after that any one ticked criterion admits the record, so a
  // fully paid invoice without voucher is still listed when withoutVoucher is ticked.
  return f.all || (f.owing && !sameAmount(i.amount, i.paidAmount)) ||
         (f.withoutVoucher && !i.voucherCreated) ||
         (f.entryNumber && i.entryNumber == *f.entryNumber) ||
         (f.referredTo && invoiceKeyOf(i) == *f.referredTo);
}

bool listed(const PaymentRecord& p, const PaymentListFilter& f) {
  if (f.partnerNumber && p.partnerNumber != *f.partnerNumber) return false;
  // A referred-to payment overrides every ticked flag: after the partner narrowing, only that key
  // is listed.
  if (f.referredTo) return paymentKeyOf(p) == *f.referredTo;
  return f.all || (f.withoutVoucher && !p.voucherCreated) ||
         (f.entryNumber && p.entryNumber == *f.entryNumber);
}

template <typename Record, typename Filter>
ListPage<Record> search(RecordFile& file, const Filter& filter, std::size_t skip,
                        std::size_t rows) {
  ListPage<Record> page;
  std::size_t matched = 0;
  // Counting down with at-- > 0 runs from size-1 to 0 without unsigned wrap; an empty file gives
  // an empty page.
  for (std::size_t at = file.size(); at-- > 0;) {
    file.seek(at);
    const auto bytes = file.readInPlace();
    Record record = Record::decode(Bytes(bytes.begin(), bytes.end()));
    if (!listed(record, filter)) continue;
    if (matched++ < skip) continue;
    // One match beyond a full page sets more instead of being added: with skip 100 and rows 100,
    // the 201st match ends the scan.
    if (page.rows.size() == rows) {
      page.more = true;
      break;
    }
    page.rows.push_back(std::move(record));
  }
  return page;
}

}  // namespace

ListPage<InvoiceRecord> searchInvoices(RecordFile& invoices, const InvoiceListFilter& filter,
                                       std::size_t skip, std::size_t rows) {
  return search<InvoiceRecord>(invoices, filter, skip, rows);
}

ListPage<PaymentRecord> searchPayments(RecordFile& payments, const PaymentListFilter& filter,
                                       std::size_t skip, std::size_t rows) {
  return search<PaymentRecord>(payments, filter, skip, rows);
}

}  // namespace tallymoor
