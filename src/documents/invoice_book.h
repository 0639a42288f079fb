#pragma once
// The invoice actions of the journalizing form, each in the open set of a posting (journal,
// invoice and payment files), so every check is decided under the files' locks and nothing
// is written when one fails.

#include "documents/invoice_file.h"
#include "documents/invoice_proposal.h"
#include "journal/voucher_posting.h"
#include "record-store/record_store.h"

namespace tallymoor {

struct InvoiceSave : FileOutcome {
  enum class Result {
    Stored,
    NotOpened,      // see `message`
    AlreadyExists,  // a new invoice whose key is in the file
    HasVoucher,     // the stored invoice has its voucher: its amounts are fixed
    ClosedPeriod,   // booked before the first open date
    BadDate,        // the booking date is no date
    // No invoice number, or a kind other than "CUS" and "VEN"
    Incomplete,
    // Its voucher cannot be proposed (see the proposal's result); nothing stored
    Refused,
  };
  Result result = Result::NotOpened;
};

// Stores `invoice` stamped by `stamp` (see storeInvoice for new and loaded invoices).
[[nodiscard]] InvoiceSave saveInvoice(RecordStore& store, InvoiceRecord invoice, bool loaded,
                                      Date firstOpenDate, const PostingStamp& stamp);

struct InvoiceAddition {
  InvoiceSave save;
  InvoiceProposal proposal;  // looked at only when the invoice was stored
};

// "Add + JV" of a new or changed invoice: stores it and proposes its voucher in one open
// set; when the proposal is refused nothing is stored.
[[nodiscard]] InvoiceAddition addInvoiceAndPropose(RecordStore& store, const InvoiceRecord& invoice,
                                                   bool loaded, const PartnerRecord& partner,
                                                   const VatRates& rates,
                                                   const std::string& prepaidCaption,
                                                   Date firstOpenDate, const PostingStamp& stamp);

struct InvoiceDeletion : FileOutcome {
  InvoiceDeleteResult result = InvoiceDeleteResult::NotFound;
};

// Deletes the invoice with `key` when it has no voucher and nothing paid, as stored now.
[[nodiscard]] InvoiceDeletion removeInvoice(RecordStore& store, const InvoiceKey& key);

}  // namespace tallymoor
