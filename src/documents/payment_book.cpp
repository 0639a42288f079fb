/*
 * Runs the journalizing form's payment actions. Saving and adding first apply the checks that need
 * no file, then open the posting file set, check the freeze file again, and only then touch the
 * payment file. Adding also builds a voucher proposal from the invoice file between placing the
 * payment and writing it, so a refused proposal leaves the payment file as it was. Deleting only
 * opens the set and leaves every check to deletePayment.
 */
#include "documents/payment_book.h"

#include "journal/first_open_date.h"
#include "record-store/money.h"

namespace tallymoor {

namespace {

// What refuses a save before any file is looked at; Stored when nothing does.
PaymentSave::Result saveRefusal(const PaymentRecord& payment,
                                const std::optional<PaymentKey>& loadedKey, Date firstOpenDate) {
  // A loaded payment is judged by its original key, because storing it keeps that key whatever
  // kind, partner and date the form now holds.
  const std::string& kind = loadedKey ? loadedKey->kind : payment.kind;
  const std::int32_t partner = loadedKey ? loadedKey->partnerNumber : payment.partnerNumber;
  // A customer or vendor payment needs a partner number above zero. Any kind other than "CUS",
  // "VEN", "REC" or "PAY" is also refused here.
  if ((kindHasPartner(kind) && partner <= 0) ||
      (!kindHasPartner(kind) && kind != "REC" && kind != "PAY"))
    return PaymentSave::Result::NoPartner;
  const std::string& date = loadedKey ? loadedKey->valueDate : payment.valueDate;
  if (!IsValidDateText(date)) return PaymentSave::Result::BadDate;
  // The value date is compared as text with the first open date turned into text.
  if (date < DateToText(firstOpenDate)) return PaymentSave::Result::ClosedPeriod;
  // Zero and negative amounts are refused.
  if (Money::of(payment.amount) <= Money()) return PaymentSave::Result::NoAmount;
  return PaymentSave::Result::Stored;
}

// Judged again under the locks: another copy may have frozen the period of the payment's
// date since the form worked out its first open date.
bool frozenMeanwhile(RecordStore& store, const PaymentRecord& payment,
                     const std::optional<PaymentKey>& loadedKey) {
  return inFrozenPeriod(store.file(FileCode::FRZ),
                        loadedKey ? loadedKey->valueDate : payment.valueDate);
}

PaymentRecord stamped(PaymentRecord payment, const PostingStamp& stamp) {
  payment.userId = stamp.userId;
  payment.timestamp = stamp.timestamp;
  return payment;
}

}  // namespace

PaymentSave savePayment(RecordStore& store, PaymentRecord payment,
                        const std::optional<PaymentKey>& loadedKey, Date firstOpenDate,
                        const PostingStamp& stamp) {
  PaymentSave save;
  save.result = saveRefusal(payment, loadedKey, firstOpenDate);
  if (save.result != PaymentSave::Result::Stored) return save;
  // Everything from here to the return runs while `set` is in scope. If the set fails to open, no
  // file is read or written.
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    save.opened = false;
    save.message = store.openFailureMessage();
    save.result = PaymentSave::Result::NotOpened;
    return save;
  }
  if (frozenMeanwhile(store, payment, loadedKey)) {
    save.result = PaymentSave::Result::ClosedPeriod;
    return save;
  }
  // Both Inserted and Overwritten come back as Stored. The key is returned in every case, so the
  // form learns the number a new payment was given.
  const PaymentStore stored =
      storePayment(store.file(FileCode::PAY), stamped(std::move(payment), stamp), loadedKey);
  save.key = stored.key;
  save.result = stored.result == PaymentStore::Result::HasVoucher ? PaymentSave::Result::HasVoucher
                                                                  : PaymentSave::Result::Stored;
  return save;
}

PaymentAddition addPaymentAndPropose(RecordStore& store, const PaymentRecord& payment,
                                     const std::optional<PaymentKey>& loadedKey,
                                     const std::string& bankBook,
                                     const std::optional<PartnerRecord>& partner,
                                     const std::vector<Settlement>& ticked, Date firstOpenDate,
                                     const PostingStamp& stamp) {
  PaymentAddition addition;
  addition.save.result = saveRefusal(payment, loadedKey, firstOpenDate);
  if (addition.save.result != PaymentSave::Result::Stored) return addition;
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    addition.save.opened = false;
    addition.save.message = store.openFailureMessage();
    addition.save.result = PaymentSave::Result::NotOpened;
    return addition;
  }
  if (frozenMeanwhile(store, payment, loadedKey)) {
    addition.save.result = PaymentSave::Result::ClosedPeriod;
    return addition;
  }
  // The proposal is made from the payment as it would be stored and before anything is
  // written, so a refusal needs nothing put back: within a caller's set (an import) that set
  // keeps its own changes and stays open.
  RecordFile& payments = store.file(FileCode::PAY);
  // Placed from the stamped copy, just as storePayment would write it. The key, including the
  // number a new payment would get, is returned even when a later step refuses.
  const PaymentPlacement placement = placePayment(payments, stamped(payment, stamp), loadedKey);
  addition.save.key = paymentKeyOf(placement.record);
  if (placement.result == PaymentStore::Result::HasVoucher) {
    addition.save.result = PaymentSave::Result::HasVoucher;
    return addition;
  }
  // The proposal is built from the placed record, so its entry number carries that sequence
  // number. Only the invoice file is read here, which leaves the payment file as placePayment saw
  // it when writePayment runs.
  addition.proposal =
      proposePaymentVoucher(store.file(FileCode::INV), placement.record, bankBook, partner, ticked);
  if (addition.proposal.result != PaymentProposal::Result::Proposed) {
    addition.save.result = PaymentSave::Result::Refused;
    return addition;
  }
  writePayment(payments, placement);
  return addition;
}

PaymentDeletion removePayment(RecordStore& store, const PaymentKey& key) {
  PaymentDeletion deletion;
  FileSet set(store, kPostingFileSet);
  // When the set cannot open, `result` keeps its default of NotFound and `opened` is false.
  if (!set.ok()) {
    deletion.opened = false;
    deletion.message = store.openFailureMessage();
    return deletion;
  }
  deletion.result = deletePayment(store.file(FileCode::PAY), key);
  return deletion;
}

}  // namespace tallymoor
