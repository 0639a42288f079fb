#pragma once
// The journal voucher proposed from a payment: the cash or bank book for the amount, one
// settlement row per ticked open invoice, the cash discount earned within the net date and
// a row for what is left over. The ticked invoices are checked against the invoice file as
// it is now: each must be the paying partner's and open for at least what is settled.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_links.h"
#include "journal/voucher_posting.h"
#include "record-store/money.h"
#include "record-store/record_file.h"
#include "records/partner_record.h"
#include "records/payment_record.h"

namespace tallymoor {

// The cash discount on an invoice of `amount` at `ratePercent`, at the system decimals: what
// the list of open invoices shows and what a full settlement by the net date books.
inline Money invoiceDiscount(double amount, double ratePercent) {
  return Money::of(amount * ratePercent / 100).rounded();
}

// One ticked open invoice and the amount the payment settles of it (at most its owing).
struct Settlement {
  InvoiceKey invoice;
  double amount = 0;
};

struct PaymentProposal {
  enum class Result {
    Proposed,
    // No cash or bank book account is chosen.
    NoBankBook,
    // A customer or vendor payment without its partner, or with another one.
    OtherPartner,
    // Kind, partner number, "/" and number are longer than an entry number holds.
    EntryNumberTooLong,
    // The payment's value date is no date.
    BadValueDate,
    // A ticked invoice is not in the invoice file (`invoice` says which).
    InvoiceNotFound,
    // A ticked invoice belongs to another partner or kind than the payment.
    InvoiceOfOtherPartner,
    // A ticked invoice would be settled beyond what it owes, or by nothing.
    MoreThanOpen,
    // The rows do not fit the 8 rows of a voucher.
    TooManyRows,
  };
  Result result = Result::Proposed;
  std::optional<InvoiceKey> invoice;  // the ticked invoice a refusal is about
  VoucherDraft draft;
};

// The voucher for `payment` (stored, with its number) through `bankBook`, settling
// `ticked` in their order. `partner` is the paying partner for customer and vendor
// payments. `invoices` is the open invoice file.
PaymentProposal proposePaymentVoucher(RecordFile& invoices, const PaymentRecord& payment,
                                      const std::string& bankBook,
                                      const std::optional<PartnerRecord>& partner,
                                      const std::vector<Settlement>& ticked);

}  // namespace tallymoor
