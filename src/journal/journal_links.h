#pragma once
// What a voucher proposed from an invoice or a payment changed in the invoice and payment
// files, undone when the voucher is removed. The journal only knows this interface; the
// invoice and payment files implement it, inside the open set of the removal.

#include <cstdint>
#include <string>

namespace tallymoor {

// An invoice by its full key, as the posting found it: booking date, partner type, partner
// number and invoice number.
struct InvoiceKey {
  std::string bookingDate;
  std::string partnerType;
  std::int32_t partnerNumber = 0;
  std::string invoiceNumber;
  bool operator==(const InvoiceKey&) const = default;
};

// A payment by its key: value date, kind (partner type), partner number and sequence number.
struct PaymentKey {
  std::string valueDate;
  std::string kind;
  std::int32_t partnerNumber = 0;
  std::int32_t number = 0;
  bool operator==(const PaymentKey&) const = default;
};

class JournalLinks {
 public:
  virtual ~JournalLinks() = default;

  // --- posting a voucher proposed from an invoice or a payment ---
  // A settlement line is posted: the invoice's paid amount goes up by `amount`.
  virtual void raisePaidAmount(const InvoiceKey& invoice, double amount) = 0;
  // The voucher of this payment is posted: the payment has its voucher.
  virtual void markPayment(const PaymentKey& payment) = 0;
  // The voucher proposed from this invoice is posted: the invoice has its voucher.
  virtual void markInvoice(const InvoiceKey& invoice) = 0;

  // --- removing it again ---
  // A settlement line of the voucher is removed: the invoice's paid amount goes down by
  // `amount`.
  virtual void lowerPaidAmount(const InvoiceKey& invoice, double amount) = 0;
  // The voucher of this payment is removed: the payment has no voucher any more.
  virtual void unmarkPayment(const PaymentKey& payment) = 0;
  // The voucher proposed from this invoice is removed: the invoice has no voucher any more.
  virtual void unmarkInvoice(const InvoiceKey& invoice) = 0;
};

}  // namespace tallymoor
