#include "documents/payment_proposal.h"

#include <algorithm>
#include <utility>

#include "documents/invoice_file.h"
#include "documents/invoice_proposal.h"
#include "documents/money.h"
#include "documents/payment_file.h"
#include "journal/voucher_navigation.h"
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

double cashDiscount(const InvoiceRecord& invoice, double discountRate) {
  return roundedAmount(invoice.amount * discountRate / 100);
}

PaymentProposal proposePaymentVoucher(RecordFile& invoices, const PaymentRecord& payment,
                                      const std::string& bankBook,
                                      const std::optional<PartnerRecord>& partner,
                                      const std::vector<Settlement>& ticked) {
  const bool withPartner = kindHasPartner(payment.kind);
  if (bankBook.empty()) return refused(Result::NoBankBook);
  if (withPartner && (!partner || partner->ourNumber != payment.partnerNumber ||
                      partner->relationshipType != payment.kind))
    return refused(Result::OtherPartner);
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

  const bool incoming = payment.kind == "CUS" || payment.kind == "REC";
  // `debitIncoming`: the side of the row when money comes in; going out has the other.
  auto add = [&](const std::string& account, const std::string& description, double amount,
                 bool debitIncoming, bool locked) {
    const bool debit = debitIncoming == incoming;
    d.rows.push_back(
        {description, account, "", "", debit ? amount : 0, debit ? 0 : amount, locked});
  };
  const double amount = roundedAmount(payment.amount);
  add(bankBook, "", amount, true, true);

  const std::string group = withPartner ? partner->partnerGroup : "";
  const double discountRate = withPartner ? partner->discountRate : 0;
  long long settledUnits = 0;
  long long discountUnits = 0;
  // What the ticked items settle of each invoice: one invoice ticked twice counts once.
  std::vector<std::pair<InvoiceKey, long long>> settledPerInvoice;
  for (const Settlement& s : ticked) {
    if (!withPartner || s.invoice.partnerType != payment.kind ||
        s.invoice.partnerNumber != payment.partnerNumber)
      return refused(Result::InvoiceOfOtherPartner, s.invoice);
    const std::optional<InvoiceRecord> invoice = readInvoice(invoices, s.invoice);
    if (!invoice) return refused(Result::InvoiceNotFound, s.invoice);
    const long long owing = amountUnits(invoice->amount) - amountUnits(invoice->paidAmount);
    const long long units = amountUnits(s.amount);
    auto it = std::find_if(settledPerInvoice.begin(), settledPerInvoice.end(),
                           [&](const auto& p) { return p.first == invoiceKeyOf(*invoice); });
    if (it == settledPerInvoice.end())
      it = settledPerInvoice.insert(settledPerInvoice.end(), {invoiceKeyOf(*invoice), 0});
    const long long settled = it->second += units;
    if (units <= 0 || settled > owing) return refused(Result::MoreThanOpen, s.invoice);
    settledUnits += units;
    // The discount is earned by paying the invoice by its net date.
    if (discountRate > 0 && invoice->netDate >= payment.valueDate)
      discountUnits += amountUnits(cashDiscount(*invoice, discountRate));
    add(group, invoice->bookingDate + "/" + invoice->invoiceNumber, roundedAmount(s.amount), false,
        true);
  }
  if (ticked.empty()) {
    add(group, std::to_string(d.partnerNumber.value_or(0)), amount, false, true);
  }
  if (discountUnits > 0) {
    add(withPartner ? partner->cashDiscountAccount : "", "", amountOfUnits(discountUnits), true,
        false);
    add(withPartner ? partner->vatGroup1 : "", "", 0, true, false);
  }
  const long long difference = withPartner ? amountUnits(amount) - settledUnits : 0;
  const long long rest = difference + discountUnits;
  if (!ticked.empty() && rest != 0)
    add("", "", amountOfUnits(rest < 0 ? -rest : rest), rest < 0, false);
  if (d.rows.size() > kMaxVoucherLines) return refused(Result::TooManyRows);
  return proposal;
}

}  // namespace tallymoor
