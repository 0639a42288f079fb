#pragma once
// The automatic booking of a payment read from a bank statement: the payment is stored and,
// when an open invoice of its partner owes exactly its amount, the voucher that settles that
// invoice is posted at once — through the same checks as a voucher saved by hand. A voucher
// the checks refuse (a cash discount without its account, a date in a closed period, an
// unassigned difference) is not posted: the payment stays stored without voucher, for the
// user to complete on the payment page.

#include <optional>
#include <string>
#include <vector>

#include "documents/payment_book.h"
#include "journal/posting_checks.h"
#include "journal/voucher_posting.h"
#include "records/partner_record.h"
#include "records/payment_record.h"

namespace tallymoor {

struct ImportedPaymentBooking {
  enum class Result {
    Booked,                // stored, and its voucher posted with its links
    StoredWithoutVoucher,  // stored; see `matched`, `proposal` and `faults` for why not
    NotStored,             // see `save` (also when the files did not open)
  };
  Result result = Result::NotStored;
  PaymentSave save;
  // The open invoice that owes exactly the payment's amount, when there is one.
  std::optional<InvoiceKey> matched;
  PaymentProposal::Result proposal = PaymentProposal::Result::Proposed;
  // Why the proposed voucher may not be saved.
  std::vector<PostingFault> faults;
};

// Stores `payment` (a new one: it gets its number) and books its voucher settling the first
// open invoice of its partner, as the payment page lists them (newest key first), whose
// owing amount equals the payment's amount in units of the system decimals. A value date
// in a closed period stores nothing. All in one open set of the
// posting files: the payment with its voucher and links, or the payment alone. A link that
// cannot be kept raises DocumentLinkError and puts everything back.
[[nodiscard]] ImportedPaymentBooking bookImportedPayment(
    RecordStore& store, const PaymentRecord& payment, const std::string& bankBook,
    const std::optional<PartnerRecord>& partner, Date firstOpenDate, const PostingStamp& stamp);

}  // namespace tallymoor
