/*
 * Turns a payment, and the invoices ticked against it, into a proposed journal voucher. The
 * voucher has a locked bank row for the whole amount, a group row for each tick, cash-discount
 * rows, and a row with no account for whatever the ticks leave over. Each tick is checked against
 * the invoice as it is now stored in the invoice file. Any failed check returns a refusal with an
 * empty draft and, when a tick caused it, that tick's invoice key.
 */
#include "documents/payment_proposal.h"

#include <algorithm>
#include <utility>

#include "documents/invoice_file.h"
#include "documents/invoice_proposal.h"
#include "documents/payment_file.h"
#include "journal/voucher_navigation.h"
#include "record-store/money.h"
#include "records/journal_line_record.h"

namespace tallymoor {
namespace {

using Result = PaymentProposal::Result;

PaymentProposal refused(Result result, std::optional<InvoiceKey> invoice = std::nullopt) {
  PaymentProposal p;
  p.result = result;
  p.invoice = std::move(invoice);
  return p;
}

}  // namespace

PaymentProposal proposePaymentVoucher(RecordFile& invoices, const PaymentRecord& payment,
                                      const std::string& bankBook,
                                      const std::optional<PartnerRecord>& partner,
                                      const std::vector<Settlement>& ticked) {
  // REC and PAY payments have no partner: `partner` is not looked at for them, the group account
  // is empty and any tick is refused.
  const bool withPartner = kindHasPartner(payment.kind);
  if (bankBook.empty()) return refused(Result::NoBankBook);
  if (withPartner && (!partner || partner->ourNumber != payment.partnerNumber ||
                      partner->relationshipType != payment.kind))
    return refused(Result::OtherPartner);
  // The document number is the payment's sequence number, so partner 42's third "CUS" payment
  // gives "CUS42/3".
  const std::string entry =
      documentEntryNumber(payment.kind, payment.partnerNumber, std::to_string(payment.number));
  if (entry.size() > JournalLineRecord::kEntryNumberWidth)
    return refused(Result::EntryNumberTooLong);
  if (!IsValidDateText(payment.valueDate)) return refused(Result::BadValueDate);

  PaymentProposal proposal;
  VoucherDraft& d = proposal.draft;
  d.bookingDate = TextToDate(payment.valueDate);
  d.entryNumber = entry;
  d.proposed = true;
  d.documentId = payment.entryNumber;
  d.description = payment.memo;
  d.partnerNumber = withPartner ? payment.partnerNumber : 0;
  d.partnerType = payment.kind;
  d.sourceReference = payment.valueDate + "/" + entry;

  // Money comes in on "CUS" and "REC" payments; "VEN" and "PAY" payments go out.
  const bool incoming = payment.kind == "CUS" || payment.kind == "REC";
  // `debitIncoming`: the side of the row when money comes in; going out has the other.
  auto add = [&](const std::string& account, const std::string& description, double amount,
                 bool debitIncoming, bool locked) {
    const bool debit = debitIncoming == incoming;
    d.rows.push_back(
        {description, account, "", "", debit ? amount : 0, debit ? 0 : amount, locked});
  };
  // The payment's own amount, so that the voucher books exactly what the payment holds.
  const Money paid = Money::of(payment.amount);
  const double amount = paid.toDouble();
  // The bank row takes the whole amount and is a debit when money comes in.
  add(bankBook, "", amount, true, true);

  const std::string group = withPartner ? partner->partnerGroup : "";
  const double discountRate = withPartner ? partner->discountRate : 0;
  Money settledTotal;
  Money discount;
  // What the ticked items settle of each invoice: one invoice ticked twice counts once.
  std::vector<std::pair<InvoiceKey, Money>> settledPerInvoice;
  for (const Settlement& s : ticked) {
    if (!withPartner || s.invoice.partnerType != payment.kind ||
        s.invoice.partnerNumber != payment.partnerNumber)
      return refused(Result::InvoiceOfOtherPartner, s.invoice);
    const std::optional<InvoiceRecord> invoice = readInvoice(invoices, s.invoice);
    if (!invoice) return refused(Result::InvoiceNotFound, s.invoice);
    const Money owing = owingOn(*invoice);
    const Money settles = Money::of(s.amount);
    // Ticks are matched by the stored invoice's key, not the tick's, so that two ticks on one
    // invoice are added together.
    auto it = std::find_if(settledPerInvoice.begin(), settledPerInvoice.end(),
                           [&](const auto& p) { return p.first == invoiceKeyOf(*invoice); });
    const bool firstTick = it == settledPerInvoice.end();
    if (firstTick)
      it = settledPerInvoice.insert(settledPerInvoice.end(), {invoiceKeyOf(*invoice), Money()});
    const Money settled = it->second += settles;
    // The running total for each invoice is checked, not each tick alone. With 100.00 owing, ticks
    // of 60.00 and 50.00 reach 110.00, so the second tick is refused.
    if (settles <= Money() || settled > owing) return refused(Result::MoreThanOpen, s.invoice);
    settledTotal += settles;
    // A ticked invoice paid by its net date earns the discount the list of open invoices
    // shows, the rate of the invoice's amount, once however often it is ticked.
    if (firstTick && discountRate > 0 && invoice->netDate >= payment.valueDate)
      discount += invoiceDiscount(invoice->amount, discountRate);
    // Each tick gets its own locked group row on the side opposite the bank row, described by the
    // invoice's booking date and number.
    add(group, invoice->bookingDate + "/" + invoice->invoiceNumber, settles.toDouble(), false,
        true);
  }
  // With nothing ticked, the whole amount goes to the group account, described by the partner
  // number (0 for kinds without a partner).
  if (ticked.empty()) {
    add(group, std::to_string(d.partnerNumber.value_or(0)), amount, false, true);
  }
  if (discount > Money()) {
    add(withPartner ? partner->cashDiscountAccount : "", "", discount.toDouble(), true, false);
    // A zero VAT row follows the discount row for the user to fill in.
    add(withPartner ? partner->vatGroup1 : "", "", 0, true, false);
  }
  // Once the rest is added, the rows balance: the bank amount plus the discount against the
  // settled total. An incoming 95.00 that settles 100.00 with a 2.00 discount gives a rest of
  // -3.00, which becomes a 3.00 debit with no account. A rest of zero adds no row.
  const Money difference = withPartner ? paid - settledTotal : Money();
  const Money rest = difference + discount;
  if (!ticked.empty() && !rest.isZero()) add("", "", rest.abs().toDouble(), rest < Money(), false);
  // The row count is checked after the rows are built, and too many rows refuses the whole
  // proposal rather than cutting it.
  if (d.rows.size() > kMaxVoucherLines) return refused(Result::TooManyRows);
  return proposal;
}

}  // namespace tallymoor
