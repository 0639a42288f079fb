#pragma once
// The invoice file ("invsum.vlt") inside the caller's open set: kept in ascending order of
// the key text (booking date, partner type, partner number as decimal text, invoice
// number, run together), found by binary search. Two invoices are the same only when every
// key field is equal: partner 1 invoice "23" and partner 12 invoice "3" on one date share
// the key text but are different invoices, side by side in the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_links.h"
#include "record-store/money.h"
#include "record-store/record_file.h"
#include "records/invoice_record.h"

namespace tallymoor {

// What is still owed on `invoice`: its amount less what is paid.
inline Money owingOn(const InvoiceRecord& invoice) {
  return Money::of(invoice.amount) - Money::of(invoice.paidAmount);
}

// The paid amount of an invoice whose prepayment becomes `prepaid`: what was paid on the
// `stored` invoice besides its prepayment stays paid (none stored: the prepayment alone).
inline Money paidWithPrepayment(const InvoiceRecord* stored, Money prepaid) {
  if (!stored) return prepaid;
  return Money::of(stored->paidAmount) + prepaid - Money::of(stored->prepaidAmount);
}

InvoiceKey invoiceKeyOf(const InvoiceRecord& invoice);
// The fields run together, as the file is ordered.
std::string invoiceKeyText(const InvoiceKey& key);

// Where a key stands: the record that holds it, or where an invoice with it is inserted
// (after every record whose key text is not above it).
struct InvoicePlace {
  std::size_t at = 0;
  bool found = false;
};

InvoicePlace findInvoice(RecordFile& invoices, const InvoiceKey& key);
std::optional<InvoiceRecord> readInvoice(RecordFile& invoices, const InvoiceKey& key);

enum class InvoiceStoreResult {
  Inserted,
  Overwritten,
  // A new invoice whose key is in the file; nothing written.
  AlreadyExists,
  // The stored invoice has its voucher: its amounts are fixed; nothing written.
  HasVoucher,
};

// Stores `invoice` (voucher flag false). A new one is inserted at its key; a loaded one
// (`loaded`) overwrites the record with its key, found now under the caller's lock, and is
// inserted when that record has gone. A loaded invoice keeps what was paid since it was
// loaded: its paid amount becomes the stored paid amount moved by the change of prepayment.
InvoiceStoreResult storeInvoice(RecordFile& invoices, InvoiceRecord invoice, bool loaded);

enum class InvoiceDeleteResult {
  Deleted,
  NotFound,    // nothing changed
  HasVoucher,  // nothing changed
  PartlyPaid,  // something is paid; nothing changed
};

// Deletes the invoice with `key` when, as it is stored now, it has no voucher and nothing
// is paid.
InvoiceDeleteResult deleteInvoice(RecordFile& invoices, const InvoiceKey& key);

// Every invoice of the partner with an amount still owing (above zero), newest key first;
// all of them, however many.
std::vector<InvoiceRecord> openInvoices(RecordFile& invoices, const std::string& partnerType,
                                        std::int32_t partnerNumber);

}  // namespace tallymoor
