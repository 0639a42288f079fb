/*
 * Carries out the journalizing form's invoice save, add-and-propose and delete. saveInvoice checks
 * the fields and the first open date before any file opens, stamps the invoice, then opens the
 * posting set and, under its locks, checks the frozen periods again before storeInvoice writes.
 * addInvoiceAndPropose runs the proposal before saveInvoice, and removeInvoice opens the same set
 * around deleteInvoice. When the set does not open, each action reports opened false with the
 * store's message.
 */
#include "documents/invoice_book.h"

#include "journal/first_open_date.h"

namespace tallymoor {

InvoiceSave saveInvoice(RecordStore& store, InvoiceRecord invoice, bool loaded, Date firstOpenDate,
                        const PostingStamp& stamp) {
  InvoiceSave save;
  // Checks that need no files come first, so a refused invoice never opens the posting set.
  if (invoice.invoiceNumber.empty() ||
      (invoice.partnerType != "CUS" && invoice.partnerType != "VEN")) {
    save.result = InvoiceSave::Result::Incomplete;
    return save;
  }
  if (!IsValidDateText(invoice.bookingDate)) {
    save.result = InvoiceSave::Result::BadDate;
    return save;
  }
  // An invoice dated exactly on the first open date passes; only an earlier date is refused here.
  if (invoice.bookingDate < DateToText(firstOpenDate)) {
    save.result = InvoiceSave::Result::ClosedPeriod;
    return save;
  }
  invoice.userId = stamp.userId;
  invoice.timestamp = stamp.timestamp;
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    save.opened = false;
    save.message = store.openFailureMessage();
    return save;
  }
  // Again under the locks: another copy may have frozen the period meanwhile.
  if (inFrozenPeriod(store.file(FileCode::FRZ), invoice.bookingDate)) {
    save.result = InvoiceSave::Result::ClosedPeriod;
    return save;
  }
  // Inserted and Overwritten both count as Stored; the other store results pass through under
  // their own names.
  switch (storeInvoice(store.file(FileCode::INV), invoice, loaded)) {
    case InvoiceStoreResult::Inserted:
    case InvoiceStoreResult::Overwritten:
      save.result = InvoiceSave::Result::Stored;
      break;
    case InvoiceStoreResult::AlreadyExists:
      save.result = InvoiceSave::Result::AlreadyExists;
      break;
    case InvoiceStoreResult::HasVoucher:
      save.result = InvoiceSave::Result::HasVoucher;
      break;
  }
  return save;
}

InvoiceAddition addInvoiceAndPropose(RecordStore& store, const InvoiceRecord& invoice, bool loaded,
                                     const PartnerRecord& partner, const VatRates& rates,
                                     const std::string& prepaidCaption, Date firstOpenDate,
                                     const PostingStamp& stamp) {
  InvoiceAddition addition;
  // The proposal first: a refused one leaves the file as it was.
  addition.proposal = proposeInvoiceVoucher(invoice, partner, rates, prepaidCaption);
  if (addition.proposal.result != InvoiceProposal::Result::Proposed) {
    // Refused is put on the save itself, so a caller that reads only save still sees that nothing
    // was stored.
    addition.save.result = InvoiceSave::Result::Refused;
    return addition;
  }
  addition.save = saveInvoice(store, invoice, loaded, firstOpenDate, stamp);
  return addition;
}

InvoiceDeletion removeInvoice(RecordStore& store, const InvoiceKey& key) {
  InvoiceDeletion deletion;
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    deletion.opened = false;
    deletion.message = store.openFailureMessage();
    return deletion;
  }
  // Missing, with voucher or partly paid is decided by deleteInvoice on the record as read under
  // the set's locks.
  deletion.result = deleteInvoice(store.file(FileCode::INV), key);
  return deletion;
}

}  // namespace tallymoor
