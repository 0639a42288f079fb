#pragma once
// The journal links of a program that has no invoice and payment files to keep in step yet:
// a voucher without linked lines posts and deletes as usual, while any change to a linked
// voucher ends the action with one message. The set of the action is abandoned by the
// exception, so nothing of it is written.

#include <stdexcept>

#include "journal/journal_links.h"

namespace tallymoor {

inline constexpr const char* kLinkedVoucherMessage =
    "This voucher is linked to invoices or payments, which cannot be updated yet";

// Raised by every operation of LinksWithoutDocuments.
class LinkedVoucherError : public std::runtime_error {
 public:
  LinkedVoucherError() : std::runtime_error(kLinkedVoucherMessage) {}
};

class LinksWithoutDocuments final : public JournalLinks {
 public:
  void raisePaidAmount(const InvoiceKey&, double) override { throw LinkedVoucherError(); }
  void markPayment(const PaymentKey&) override { throw LinkedVoucherError(); }
  void markInvoice(const InvoiceKey&) override { throw LinkedVoucherError(); }
  void lowerPaidAmount(const InvoiceKey&, double) override { throw LinkedVoucherError(); }
  void unmarkPayment(const PaymentKey&) override { throw LinkedVoucherError(); }
  void unmarkInvoice(const InvoiceKey&) override { throw LinkedVoucherError(); }
};

}  // namespace tallymoor
