/*
 * Books a bank-statement payment inside one open posting set. savePayment stores it, and the
 * stored record is read back. An open invoice of the same partner owing exactly its amount is then
 * sought; when one is found, proposePaymentVoucher drafts the settling voucher and postVoucher
 * posts it with DocumentLinks. Every stage that stops returns the booking as filled so far, so its
 * fields tell which stage ended it.
 */
#include "documents/imported_payment.h"

#include "documents/document_links.h"
#include "documents/invoice_file.h"
#include "documents/payment_file.h"
#include "record-store/money.h"

namespace tallymoor {
namespace {

std::optional<InvoiceKey> invoiceOwing(RecordFile& invoices, const PaymentRecord& payment) {
  // Kinds without a partner are never matched.
  if (!kindHasPartner(payment.kind)) return std::nullopt;
  // The first hit in openInvoices' newest-first order wins, so with two invoices owing the same
  // amount the newer key is chosen.
  for (const InvoiceRecord& invoice : openInvoices(invoices, payment.kind, payment.partnerNumber))
    if (owingOn(invoice) == Money::of(payment.amount)) return invoiceKeyOf(invoice);
  return std::nullopt;
}

}  // namespace

ImportedPaymentBooking bookImportedPayment(RecordStore& store, const PaymentRecord& payment,
                                           const std::string& bankBook,
                                           const std::optional<PartnerRecord>& partner,
                                           Date firstOpenDate, const PostingStamp& stamp) {
  ImportedPaymentBooking booking;
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    booking.save.opened = false;
    booking.save.message = store.openFailureMessage();
    return booking;
  }
  // The steps below open the same set nested: everything commits together when it closes.
  booking.save = savePayment(store, payment, std::nullopt, firstOpenDate, stamp);
  if (booking.save.result != PaymentSave::Result::Stored) return booking;
  booking.result = ImportedPaymentBooking::Result::StoredWithoutVoucher;
  // Read back by the saved key, so the record used for matching and the proposal is the one as
  // stored, with its number.
  const PaymentRecord stored = *readPayment(store.file(FileCode::PAY), booking.save.key);
  booking.matched = invoiceOwing(store.file(FileCode::INV), stored);
  if (!booking.matched) return booking;

  // The draft settles only the matched invoice, with the whole payment amount.
  const PaymentProposal proposal = proposePaymentVoucher(
      store.file(FileCode::INV), stored, bankBook, partner, {{*booking.matched, stored.amount}});
  booking.proposal = proposal.result;
  if (proposal.result != PaymentProposal::Result::Proposed) return booking;
  // Bound to this store, so the marks and paid amounts are written in the same open set as the
  // payment.
  DocumentLinks links(store);
  const VoucherPosting posting =
      postVoucher(store, proposal.draft, PostingMode::Add, firstOpenDate, stamp, links);
  booking.faults = posting.faults;
  if (posting.result == VoucherPosting::Result::Saved)
    booking.result = ImportedPaymentBooking::Result::Booked;
  return booking;
}

}  // namespace tallymoor
