/*
 * Builds a proposed journal voucher from an invoice and its partner. The partner, group account,
 * entry number and booking date are checked first, and each refusal returns with an empty draft.
 * Otherwise rows are added for the partner's group, sales or cost, and VAT accounts, each put on
 * the debit or credit side depending on whether the invoice is a sales one.
 */
#include "documents/invoice_proposal.h"

#include "journal/voucher_navigation.h"
#include "record-store/money.h"
#include "records/journal_line_record.h"

namespace tallymoor {
namespace {

struct Split {
  double net = 0;
  double vat = 0;
};

// `gross` split at `rate` percent: the VAT rounded to the system decimals, the net the rest,
// so that the two add up to the gross exactly.
Split split(Money gross, double rate) {
  // The VAT share of a gross amount at rate r is r/(r+100). With 2 decimals, gross 10.00 at 19
  // gives 1.5966, rounded to 1.60, leaving a net of 8.40; gross 119.00 gives VAT 19.00 and net
  // 100.00. A rate of zero or below leaves the whole amount net.
  const Money vat =
      rate > 0 ? Money::of(gross.toDouble() * rate / (rate + 100)).rounded() : Money();
  return {(gross - vat).toDouble(), vat.toDouble()};
}

}  // namespace

std::string documentEntryNumber(const std::string& kind, std::int32_t partnerNumber,
                                const std::string& number) {
  // Kind, partner number and document number are run together: kind "CUS", partner 42 and number
  // "1001" give "CUS42/1001".
  return kind + std::to_string(partnerNumber) + "/" + number;
}

InvoiceProposal proposeInvoiceVoucher(const InvoiceRecord& invoice, const PartnerRecord& partner,
                                      const VatRates& rates, const std::string& prepaidCaption) {
  InvoiceProposal proposal;
  // The checks run in this order, and the first one that fails decides the result. Each returns
  // before the draft is touched.
  if (partner.ourNumber != invoice.partnerNumber ||
      partner.relationshipType != invoice.partnerType) {
    proposal.result = InvoiceProposal::Result::OtherPartner;
    return proposal;
  }
  if (partner.partnerGroup.empty()) {
    proposal.result = InvoiceProposal::Result::NoPartnerGroup;
    return proposal;
  }
  const std::string entry =
      documentEntryNumber(invoice.partnerType, invoice.partnerNumber, invoice.invoiceNumber);
  // An entry number wider than the journal line's field is refused here rather than proposed.
  if (entry.size() > JournalLineRecord::kEntryNumberWidth) {
    proposal.result = InvoiceProposal::Result::EntryNumberTooLong;
    return proposal;
  }
  if (!IsValidDateText(invoice.bookingDate)) {
    proposal.result = InvoiceProposal::Result::BadBookingDate;
    return proposal;
  }

  VoucherDraft& d = proposal.draft;
  d.bookingDate = TextToDate(invoice.bookingDate);
  d.entryNumber = entry;
  d.proposed = true;
  d.documentId = invoice.entryNumber;
  d.description = invoice.memo;
  d.partnerNumber = invoice.partnerNumber;
  d.partnerType = invoice.partnerType;
  // Points the voucher back to the invoice: the booking date text, "/", then the entry number.
  d.sourceReference = invoice.bookingDate + "/" + entry;
  d.refersToInvoice = true;

  // Any kind other than "CUS" is taken as a purchase, which moves every row to the opposite side.
  const bool sales = invoice.partnerType == "CUS";
  const double rate = vatRateOf(rates, partner.vatGroup1);
  // The invoice's own amounts, so that the voucher settles exactly what the invoice holds.
  const Money grossAmount = Money::of(invoice.amount);
  const Money prepaidAmount = Money::of(invoice.prepaidAmount);
  const double gross = grossAmount.toDouble();
  const double prepaid = prepaidAmount.toDouble();
  const bool hasPrepaid = !prepaidAmount.isZero();
  const Split grossSplit = split(grossAmount, rate);
  const Split prepaidSplit = split(prepaidAmount, rate);
  // `debitForSales`: the side of the row on a sales invoice; a purchase has the other.
  auto add = [&](const std::string& account, const std::string& description, double amount,
                 bool debitForSales, bool locked = false) {
    // On a sales invoice a row goes where `debitForSales` says; on a purchase it goes to the other
    // side. For example, the gross row is a debit on a sales invoice and a credit on a purchase.
    const bool debit = debitForSales == sales;
    d.rows.push_back(
        {description, account, "", "", debit ? amount : 0, debit ? 0 : amount, locked});
  };
  const std::string& sales1 = partner.salesCostGroups[0];
  // Only the gross row is locked; the rest are suggestions. When both the sales account and the
  // VAT account are named, the net and VAT rows together match the gross row. Each prepayment row
  // on the group account is matched by its own net and VAT rows on the opposite side.
  add(partner.partnerGroup, std::to_string(invoice.partnerNumber) + "/" + invoice.invoiceNumber,
      gross, true, true);
  if (hasPrepaid) add(partner.partnerGroup, prepaidCaption, prepaid, false);
  if (!sales1.empty()) add(sales1, "", grossSplit.net, false);
  if (!sales1.empty() && hasPrepaid) add(sales1, prepaidCaption, prepaidSplit.net, true);
  // The second and third sales or cost accounts, and the second VAT account, get zero rows for the
  // user to fill in.
  if (!partner.salesCostGroups[1].empty()) add(partner.salesCostGroups[1], "", 0, false);
  if (!partner.salesCostGroups[2].empty()) add(partner.salesCostGroups[2], "", 0, false);
  if (!partner.vatGroup1.empty()) add(partner.vatGroup1, "", grossSplit.vat, false);
  if (!partner.vatGroup1.empty() && hasPrepaid)
    add(partner.vatGroup1, prepaidCaption, prepaidSplit.vat, true);
  if (!partner.vatGroup2.empty()) add(partner.vatGroup2, "", 0, false);
  // Only the last suggestion (an amount of 0) can fall beyond the grid's 8 rows.
  if (d.rows.size() > kMaxVoucherLines) d.rows.resize(kMaxVoucherLines);
  return proposal;
}

}  // namespace tallymoor
