/*
 * Indexes invoice and payment records by key, keeping each record's place, its voucher flag and,
 * for invoices, the paid and prepaid amounts. Through the pointers from invoice() and payment(),
 * the caller records the vouchers and settlements it finds in the journal. checkAgainstJournal
 * then compares those counts with the records and adds faults to the list: all invoice faults come
 * before all payment faults, each group in record order.
 */
#include "integrity/document_index.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "documents/document_links.h"
#include "documents/invoice_file.h"
#include "documents/payment_file.h"
#include "record-store/conversions.h"
#include "record-store/file_registry.h"
#include "record-store/number_format.h"
#include "records/invoice_record.h"
#include "records/payment_record.h"

namespace tallymoor {
namespace {

std::string recordWhere(FileCode code, std::size_t record) {
  // Records are counted from 0 here but shown from 1.
  return std::string(fileEntry(code).fileName) + " record " + std::to_string(record + 1);
}

}  // namespace

DocumentIndex::InvoiceId DocumentIndex::idOf(const InvoiceKey& key) {
  // Two keys with equal values in these four fields share one entry.
  return {key.bookingDate, key.partnerType, key.partnerNumber, key.invoiceNumber};
}

DocumentIndex::PaymentId DocumentIndex::idOf(const PaymentKey& key) {
  return {key.valueDate, key.kind, key.partnerNumber, key.number};
}

void DocumentIndex::loadInvoices(RecordFile* invoices) {
  // Set even without a file, so a missing file counts as loaded with no records.
  invoicesKnown_ = true;
  if (!invoices) return;
  invoices->seek(0);
  for (std::size_t record = 0; !invoices->eof(); ++record) {
    const InvoiceRecord invoice = InvoiceRecord::decode(invoices->read());
    InvoiceState state;
    state.record = record;
    state.flagged = invoice.voucherCreated;
    // An amount that Money cannot store marks the invoice uncountable and leaves paid and prepaid
    // unset, so the check reports a bad amount instead of comparing sums.
    state.uncountable =
        !Money::storable(invoice.paidAmount) || !Money::storable(invoice.prepaidAmount);
    if (!state.uncountable) {
      state.paid = Money::of(invoice.paidAmount);
      state.prepaid = Money::of(invoice.prepaidAmount);
    }
    // try_emplace keeps the first record of a repeated key; later records with that key are not
    // indexed.
    invoices_.try_emplace(idOf(invoiceKeyOf(invoice)), state);
  }
}

void DocumentIndex::loadPayments(RecordFile* payments) {
  paymentsKnown_ = true;
  if (!payments) return;
  payments->seek(0);
  for (std::size_t record = 0; !payments->eof(); ++record) {
    const PaymentRecord payment = PaymentRecord::decode(payments->read());
    // The voucher count starts at 0 for the journal pass to raise.
    payments_.try_emplace(idOf(paymentKeyOf(payment)),
                          PaymentState{record, payment.voucherCreated, 0});
  }
}

InvoiceState* DocumentIndex::invoice(const InvoiceKey& key) {
  const auto found = invoices_.find(idOf(key));
  // nullptr when no record has this key.
  return found == invoices_.end() ? nullptr : &found->second;
}

PaymentState* DocumentIndex::payment(const PaymentKey& key) {
  const auto found = payments_.find(idOf(key));
  return found == payments_.end() ? nullptr : &found->second;
}

void DocumentIndex::checkAgainstJournal(FaultList& faults) const {
  struct Found {
    FileCode file;
    std::size_t record;
    IntegrityFault fault;
  };
  std::vector<Found> found;
  for (const auto& [id, state] : invoices_) {
    const auto& [date, type, partner, number] = id;
    const std::string name = describeInvoice({date, type, partner, number});
    const std::string where = recordWhere(FileCode::INV, state.record);
    if (state.flagged && state.vouchers == 0)
      found.push_back({FileCode::INV,
                       state.record,
                       {fault_kind::kMissingVoucher, where,
                        "The " + name +
                            " is marked as having its voucher, but the journal holds no voucher "
                            "proposed from it."}});
    if (state.uncountable)
      found.push_back({FileCode::INV,
                       state.record,
                       {fault_kind::kBadAmount, where,
                        "The " + name +
                            " has a paid or prepaid amount that is no amount the books can "
                            "hold."}});
    else if (state.paid != state.prepaid + state.settled)
      found.push_back({FileCode::INV,
                       state.record,
                       {fault_kind::kPaidAmount, where,
                        "The " + name + " says " + FormatMoneyExact(state.paid) +
                            " is paid, but its prepayment of " + FormatMoneyExact(state.prepaid) +
                            " and the settlements of " + FormatMoneyExact(state.settled) +
                            " in the journal add up to " +
                            FormatMoneyExact(state.prepaid + state.settled) + "."}});
  }
  for (const auto& [id, state] : payments_) {
    const auto& [date, kind, partner, number] = id;
    if (state.flagged && state.vouchers == 0)
      found.push_back({FileCode::PAY,
                       state.record,
                       {fault_kind::kMissingVoucher, recordWhere(FileCode::PAY, state.record),
                        "The " + describePayment({date, kind, partner, number}) +
                            " is marked as having its voucher, but the journal holds no voucher "
                            "for it."}});
  }
  // The index runs in key order, so the faults are sorted into file order, invoices first (false
  // sorts before true) and then by record. The sort is stable, so one record's faults keep the
  // order they were found in: missing voucher before paid amount.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::pair(a.file != FileCode::INV, a.record) <
           std::pair(b.file != FileCode::INV, b.record);
  });
  // The fields are moved out, so `found` is not used after this loop.
  for (Found& f : found)
    faults.add(std::move(f.fault.kind), std::move(f.fault.where), std::move(f.fault.text));
}

}  // namespace tallymoor
