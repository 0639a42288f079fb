#pragma once
// The journal's links kept in step with the invoice and payment files: posting a voucher
// proposed from an invoice or a payment marks it and raises the paid amounts it settles,
// removing the voucher undoes that, all by the full keys and inside the posting's open set
// (the journal, invoice and payment files), so the voucher and its links are saved together
// or not at all.

#include <stdexcept>
#include <string>

#include "journal/journal_links.h"
#include "record-store/record_store.h"

namespace tallymoor {

// A posting whose links cannot be made; the set is abandoned, so nothing of it is written.
class DocumentLinkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DocumentLinks final : public JournalLinks {
 public:
  // The files are taken from `store`'s open set at each call.
  explicit DocumentLinks(RecordStore& store) : store_(&store) {}
  // The same, on the record store of this process at each call (which a new start
  // directory replaces).
  DocumentLinks() = default;

  // Refused (DocumentLinkError) when the invoice is not there or would be paid beyond its
  // amount.
  void raisePaidAmount(const InvoiceKey& invoice, double amount) override;
  // Refused when the payment is not there.
  void markPayment(const PaymentKey& payment) override;
  // Refused when the invoice is not there.
  void markInvoice(const InvoiceKey& invoice) override;
  // The undo never blocks a removal: a document that has gone is left alone.
  void lowerPaidAmount(const InvoiceKey& invoice, double amount) override;
  void unmarkPayment(const PaymentKey& payment) override;
  void unmarkInvoice(const InvoiceKey& invoice) override;

 private:
  RecordStore& store() const { return store_ ? *store_ : recordStore(); }

  RecordStore* store_ = nullptr;
};

// How an invoice or a payment is named in a link message.
std::string describeInvoice(const InvoiceKey& key);
std::string describePayment(const PaymentKey& key);

}  // namespace tallymoor
