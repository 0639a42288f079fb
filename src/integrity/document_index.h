#pragma once
// The invoices and payments of an administration by their full keys, with what the journal
// says about them: the vouchers that name them and the settlements booked on each invoice.
// The journal scan fills in the journal's side; checkDocuments then compares both sides.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "integrity/fault_list.h"
#include "journal/journal_links.h"
#include "record-store/money.h"
#include "record-store/record_file.h"

namespace tallymoor {

struct InvoiceState {
  std::size_t record = 0;  // from 0
  bool flagged = false;    // the invoice says its voucher exists
  Money paid;
  Money prepaid;
  Money settled;  // the journal's settlement lines for it
  // The paid or prepaid amount is no amount the books can hold: not compared.
  bool uncountable = false;
  int vouchers = 0;  // journal vouchers proposed from it
};

struct PaymentState {
  std::size_t record = 0;
  bool flagged = false;
  int vouchers = 0;
};

class DocumentIndex {
 public:
  // Every invoice of the open invoice file (null: the file holds none); an invoice whose
  // key is there already is counted once (the first).
  void loadInvoices(RecordFile* invoices);
  void loadPayments(RecordFile* payments);

  // Whether the file was read (a file that could not be read is not judged).
  bool invoicesKnown() const { return invoicesKnown_; }
  bool paymentsKnown() const { return paymentsKnown_; }

  // The invoice or payment with this key; none when the file holds none.
  InvoiceState* invoice(const InvoiceKey& key);
  PaymentState* payment(const PaymentKey& key);

  // Every marked invoice or payment without a voucher in the journal, and every invoice
  // whose paid amount is not its prepayment plus its settlements, in file order.
  void checkAgainstJournal(FaultList& faults) const;

 private:
  using InvoiceId = std::tuple<std::string, std::string, std::int32_t, std::string>;
  using PaymentId = std::tuple<std::string, std::string, std::int32_t, std::int32_t>;
  static InvoiceId idOf(const InvoiceKey& key);
  static PaymentId idOf(const PaymentKey& key);

  bool invoicesKnown_ = false;
  bool paymentsKnown_ = false;
  std::map<InvoiceId, InvoiceState> invoices_;
  std::map<PaymentId, PaymentState> payments_;
};

}  // namespace tallymoor
