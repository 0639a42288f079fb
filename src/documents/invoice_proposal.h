#pragma once
// The journal voucher proposed from a sales or purchase invoice: the partner's group
// account for the gross amount, its sales or cost account for the net amount, its VAT
// account for the VAT, and the prepayment booked back on each. VAT is rounded to the
// system decimals and the net amount is the rest, so the proposal always balances.

#include <string>

#include "documents/vat_rates.h"
#include "journal/voucher_posting.h"
#include "records/invoice_record.h"
#include "records/partner_record.h"

namespace tallymoor {

struct InvoiceProposal {
  enum class Result {
    Proposed,
    // The invoice's partner is not `partner` (number or kind differ).
    OtherPartner,
    // The partner has no group account: the voucher could not name its invoice.
    NoPartnerGroup,
    // Kind, partner number, "/" and invoice number are longer than an entry number holds.
    EntryNumberTooLong,
    // The invoice's booking date is no date.
    BadBookingDate,
  };
  Result result = Result::Proposed;
  VoucherDraft draft;
};

// The entry number of an invoice's or payment's voucher: kind, partner number, "/",
// document number.
std::string documentEntryNumber(const std::string& kind, std::int32_t partnerNumber,
                                const std::string& number);

// The voucher for `invoice` of `partner`; `prepaidCaption` describes the prepayment rows.
InvoiceProposal proposeInvoiceVoucher(const InvoiceRecord& invoice, const PartnerRecord& partner,
                                      const VatRates& rates, const std::string& prepaidCaption);

}  // namespace tallymoor
