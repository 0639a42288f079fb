/*
 * Converts a payment between its fixed 584-byte stored form and the PaymentRecord fields. decode
 * and encode visit the same offsets with the same widths in the same order, so they must be
 * changed together, and the key offsets must also be changed in payment_offset.
 */
#include "records/payment_record.h"

namespace tallymoor {
namespace {
// The six narratives sit 61 bytes apart, a length byte plus 60 characters each: the last one
// starts at 113 + 5 * 61 = 418 and ends at 478.
constexpr std::size_t kFirstNarrative = 113;
constexpr std::size_t kNarrativeStride = 61;
}  // namespace

PaymentRecord PaymentRecord::decode(const Bytes& bytes) {
  ByteReader r(bytes);
  PaymentRecord p;
  p.valueDate = r.text(0, kDateWidth);
  p.bankAccount = r.text(9, kBankAccountWidth);
  p.number = r.i32(28);
  p.entryNumber = r.text(32, kEntryNumberWidth);
  p.kind = r.text(43, 3);
  p.partnerNumber = r.i32(48);
  p.counterpartyName = r.text(52, kNameWidth);
  for (std::size_t i = 0; i < p.narratives.size(); ++i)
    p.narratives[i] = r.text(kFirstNarrative + i * kNarrativeStride, kNarrativeWidth);
  // The amount is stored at 480, just after the last narrative.
  p.amount = r.f64(480);
  p.memo = r.text(488, kMemoWidth);
  p.voucherCreated = r.boolean(549);
  p.userId = r.text(550, 10);
  p.timestamp = r.text(561, 20);
  return p;
}

Bytes PaymentRecord::encode() const {
  ByteWriter w(kSize);
  w.text(0, kDateWidth, valueDate);
  w.text(9, kBankAccountWidth, bankAccount);
  w.i32(28, number);
  w.text(32, kEntryNumberWidth, entryNumber);
  w.text(43, 3, kind);
  w.i32(48, partnerNumber);
  w.text(52, kNameWidth, counterpartyName);
  for (std::size_t i = 0; i < narratives.size(); ++i)
    w.text(kFirstNarrative + i * kNarrativeStride, kNarrativeWidth, narratives[i]);
  w.f64(480, amount);
  w.text(488, kMemoWidth, memo);
  w.boolean(549, voucherCreated);
  w.text(550, 10, userId);
  w.text(561, 20, timestamp);
  return std::move(w).bytes();
}

}  // namespace tallymoor
