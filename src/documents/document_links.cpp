/*
 * Applies the journal's link changes to stored invoice and payment records: each record is found
 * by its full key, decoded, changed in one field and written back at the same place. The two
 * templates share this read-change-write path. The three forward actions throw DocumentLinkError
 * when the record is absent or an invoice would be overpaid, while the three undo actions drop the
 * found flag, so a removal is never stopped. Each call fetches its file from store() at that
 * moment, so it works on whichever set is open then.
 */
#include "documents/document_links.h"

#include "documents/invoice_file.h"
#include "documents/payment_file.h"
#include "record-store/money.h"

namespace tallymoor {
namespace {

// Changes the stored invoice with `key`; false when it is not there.
template <typename Change>
bool changeInvoice(RecordFile& invoices, const InvoiceKey& key, Change change) {
  // The record is rewritten where it was found, so the file keeps its key order only while the
  // change leaves the key fields alone.
  const InvoicePlace place = findInvoice(invoices, key);
  if (!place.found) return false;
  InvoiceRecord invoice = InvoiceRecord::decode(invoices.readAt(place.at));
  change(invoice);
  invoices.writeAt(place.at, invoice.encode());
  return true;
}

// The same read-change-write as changeInvoice, on the payment file and located by findPayment.
template <typename Change>
bool changePayment(RecordFile& payments, const PaymentKey& key, Change change) {
  const PaymentPlace place = findPayment(payments, key);
  if (!place.found) return false;
  PaymentRecord payment = PaymentRecord::decode(payments.readAt(place.at));
  change(payment);
  payments.writeAt(place.at, payment.encode());
  return true;
}

}  // namespace

// For invoice number A7 of partner CUS 12 this gives "invoice A7 of CUS 12 booked on " followed by
// the booking date text.
std::string describeInvoice(const InvoiceKey& key) {
  return "invoice " + key.invoiceNumber + " of " + key.partnerType + " " +
         std::to_string(key.partnerNumber) + " booked on " + key.bookingDate;
}

// Kind and partner number are joined without a space: kind CUS, partner 12 and number 3 give
// "payment CUS12/3 of " followed by the value date.
std::string describePayment(const PaymentKey& key) {
  return "payment " + key.kind + std::to_string(key.partnerNumber) + "/" +
         std::to_string(key.number) + " of " + key.valueDate;
}

void DocumentLinks::raisePaidAmount(const InvoiceKey& key, double amount) {
  // Set inside the change and reported only after the record is written; the throw relies on the
  // open set being abandoned, so the overpaid record is not kept.
  bool beyond = false;
  const bool found = changeInvoice(store().file(FileCode::INV), key, [&](InvoiceRecord& i) {
    // The sum of what the journal settles, exactly: the integrity check holds the two equal, and
    // an invoice stored with more decimals than are shown now is still settled to nothing.
    const Money paid = Money::of(i.paidAmount) + Money::of(amount);
    // Example: amount 100.00, paid 60.00, raised by 50.00 gives 110.00 > 100.00, so the call
    // throws.
    beyond = paid > Money::of(i.amount);
    i.paidAmount = paid.toDouble();
  });
  if (!found)
    throw DocumentLinkError("The " + describeInvoice(key) + " is not in the invoice file");
  if (beyond)
    throw DocumentLinkError("This voucher settles more than is open on the " +
                            describeInvoice(key));
}

void DocumentLinks::markPayment(const PaymentKey& key) {
  if (!changePayment(store().file(FileCode::PAY), key,
                     [](PaymentRecord& p) { p.voucherCreated = true; }))
    throw DocumentLinkError("The " + describePayment(key) + " is not in the payment file");
}

void DocumentLinks::markInvoice(const InvoiceKey& key) {
  if (!changeInvoice(store().file(FileCode::INV), key,
                     [](InvoiceRecord& i) { i.voucherCreated = true; }))
    throw DocumentLinkError("The " + describeInvoice(key) + " is not in the invoice file");
}

void DocumentLinks::lowerPaidAmount(const InvoiceKey& key, double amount) {
  // The found flag is ignored: a missing invoice simply has nothing to lower. Lowering 110.00 by
  // 50.00 gives 60.00 back.
  changeInvoice(store().file(FileCode::INV), key, [&](InvoiceRecord& i) {
    i.paidAmount = (Money::of(i.paidAmount) - Money::of(amount)).toDouble();
  });
}

void DocumentLinks::unmarkPayment(const PaymentKey& key) {
  changePayment(store().file(FileCode::PAY), key,
                [](PaymentRecord& p) { p.voucherCreated = false; });
}

void DocumentLinks::unmarkInvoice(const InvoiceKey& key) {
  changeInvoice(store().file(FileCode::INV), key,
                [](InvoiceRecord& i) { i.voucherCreated = false; });
}

}  // namespace tallymoor
