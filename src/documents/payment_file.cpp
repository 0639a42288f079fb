/*
 * Reads, places, writes and deletes payment records in a file sorted by one text (value date, kind
 * and partner) and then by sequence number. Every lookup goes through one binary search over keys
 * read straight from the record bytes. Each key is first passed through encode and decode so that
 * it matches the stored fields. Storing is split in two: placePayment only reads and decides the
 * place, number and result, and writePayment carries that out. storePayment runs the two back to
 * back.
 */
#include "documents/payment_file.h"

#include <compare>
#include <limits>
#include <utility>

#include "record-store/record_search.h"

namespace tallymoor {
namespace {

// What the file is ordered by: value date, kind and partner as one text, then the number.
using Order = std::pair<std::string, std::int32_t>;

// The partner number joins the text as decimal, so partner 10 sorts before partner 9 ("CUS10" <
// "CUS9"). std::pair compares the text first and the number only when the texts are equal.
Order orderOf(const PaymentKey& key) {
  return {key.valueDate + key.kind + std::to_string(key.partnerNumber), key.number};
}

// Only the key fields are read from the record's bytes in place, not the whole record, since the
// search calls this once per step.
PaymentKey keyAt(RecordFile& payments, std::size_t at) {
  payments.seek(at);
  const std::span<const std::uint8_t> bytes = payments.readInPlace();
  const ByteReader r(bytes);
  return {std::string(textView(bytes, payment_offset::kValueDate, PaymentRecord::kDateWidth)),
          std::string(textView(bytes, payment_offset::kKind, 3)),
          r.i32(payment_offset::kPartnerNumber), r.i32(payment_offset::kNumber)};
}

// The first record whose order is not below `order` (or above it, with `strictlyAbove`).
std::size_t firstFrom(RecordFile& payments, const Order& order, bool strictlyAbove) {
  // Along the sorted file the predicate is false up to some place and true from there on, which a
  // search for the first place where it holds depends on.
  return firstPlaceWhere(0, payments.size(), [&](std::size_t place) {
    const Order here = orderOf(keyAt(payments, place));
    return strictlyAbove ? order < here : !(here < order);
  });
}

// The key as the record holds it: texts cut to their field widths.
PaymentKey stored(const PaymentKey& key) {
  PaymentRecord r;
  r.valueDate = key.valueDate;
  r.kind = key.kind;
  r.partnerNumber = key.partnerNumber;
  r.number = key.number;
  return paymentKeyOf(PaymentRecord::decode(r.encode()));
}

}  // namespace

PaymentKey paymentKeyOf(const PaymentRecord& payment) {
  return {payment.valueDate, payment.kind, payment.partnerNumber, payment.number};
}

bool kindHasPartner(const std::string& kind) { return kind == "CUS" || kind == "VEN"; }

PaymentPlace findPayment(RecordFile& payments, const PaymentKey& wanted) {
  // The key is compared in its stored form, so an over-long text in `wanted` still matches the
  // record that holds its cut form.
  const PaymentKey key = stored(wanted);
  const std::size_t at = firstFrom(payments, orderOf(key), false);
  // When the key is not found, the place returned is the lower bound, where a record with this key
  // would be inserted.
  if (at < payments.size() && keyAt(payments, at) == key) return {at, true};
  return {at, false};
}

std::optional<PaymentRecord> readPayment(RecordFile& payments, const PaymentKey& key) {
  const PaymentPlace place = findPayment(payments, key);
  if (!place.found) return std::nullopt;
  return PaymentRecord::decode(payments.readAt(place.at));
}

PaymentPlacement placePayment(RecordFile& payments, PaymentRecord payment,
                              const std::optional<PaymentKey>& loadedKey) {
  payment.voucherCreated = false;
  // Payments of kinds without a partner are stored with partner 0, so all of them with one date
  // and kind form a single group for numbering.
  if (!kindHasPartner(payment.kind)) payment.partnerNumber = 0;
  payment = PaymentRecord::decode(payment.encode());  // texts as they are stored
  if (loadedKey) {
    const PaymentKey key = stored(*loadedKey);
    payment.valueDate = key.valueDate;
    payment.kind = key.kind;
    payment.partnerNumber = key.partnerNumber;
    payment.number = key.number;
    const PaymentPlace place = findPayment(payments, key);
    // A loaded payment whose record has gone is inserted again at its original key and number.
    if (!place.found) return {PaymentStore::Result::Inserted, place.at, std::move(payment)};
    if (PaymentRecord::decode(payments.readAt(place.at)).voucherCreated)
      return {PaymentStore::Result::HasVoucher, place.at, std::move(payment)};
    return {PaymentStore::Result::Overwritten, place.at, std::move(payment)};
  }
  PaymentKey key = paymentKeyOf(payment);
  key.number = 0;
  const Order group = orderOf(key);
  // After the last payment of the group: its number plus one.
  const std::size_t at =
      firstFrom(payments, {group.first, std::numeric_limits<std::int32_t>::max()}, true);
  payment.number = 1;
  if (at > 0) {
    const PaymentKey last = keyAt(payments, at - 1);
    // The record before `at` belongs to the group only when its text matches. Otherwise the group
    // is empty and the number stays 1.
    if (orderOf(last).first == group.first) payment.number = last.number + 1;
  }
  return {PaymentStore::Result::Inserted, at, std::move(payment)};
}

PaymentStore writePayment(RecordFile& payments, const PaymentPlacement& placement) {
  switch (placement.result) {
    case PaymentStore::Result::Inserted:
      payments.insertRecords(placement.at, {placement.record.encode()});
      break;
    case PaymentStore::Result::Overwritten:
      payments.writeAt(placement.at, placement.record.encode());
      break;
    case PaymentStore::Result::HasVoucher:
      break;
  }
  return {placement.result, paymentKeyOf(placement.record)};
}

PaymentStore storePayment(RecordFile& payments, PaymentRecord payment,
                          const std::optional<PaymentKey>& loadedKey) {
  return writePayment(payments, placePayment(payments, std::move(payment), loadedKey));
}

PaymentDeleteResult deletePayment(RecordFile& payments, const PaymentKey& key) {
  const PaymentPlace place = findPayment(payments, key);
  if (!place.found) return PaymentDeleteResult::NotFound;
  // The voucher flag is read from the record as it is stored now, not from any copy the caller
  // holds.
  if (PaymentRecord::decode(payments.readAt(place.at)).voucherCreated)
    return PaymentDeleteResult::HasVoucher;
  payments.removeRecords(place.at, 1);
  return PaymentDeleteResult::Deleted;
}

}  // namespace tallymoor
