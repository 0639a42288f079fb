#include "documents/payment_book.h"

#include "journal/first_open_date.h"
#include "record-store/money.h"

namespace tallymoor {

PaymentSave savePayment(RecordStore& store, PaymentRecord payment,
                        const std::optional<PaymentKey>& loadedKey, Date firstOpenDate,
                        const PostingStamp& stamp) {
  PaymentSave save;
  const std::string& kind = loadedKey ? loadedKey->kind : payment.kind;
  const std::int32_t partner = loadedKey ? loadedKey->partnerNumber : payment.partnerNumber;
  if ((kindHasPartner(kind) && partner <= 0) ||
      (!kindHasPartner(kind) && kind != "REC" && kind != "PAY")) {
    save.result = PaymentSave::Result::NoPartner;
    return save;
  }
  const std::string& date = loadedKey ? loadedKey->valueDate : payment.valueDate;
  if (!IsValidDateText(date)) {
    save.result = PaymentSave::Result::BadDate;
    return save;
  }
  if (date < DateToText(firstOpenDate)) {
    save.result = PaymentSave::Result::ClosedPeriod;
    return save;
  }
  if (Money::of(payment.amount) <= Money()) {
    save.result = PaymentSave::Result::NoAmount;
    return save;
  }
  payment.userId = stamp.userId;
  payment.timestamp = stamp.timestamp;
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    save.opened = false;
    save.message = store.openFailureMessage();
    return save;
  }
  // Again under the locks: another copy may have frozen the period meanwhile.
  if (date < DateToText(frozenUntil(store.file(FileCode::FRZ)))) {
    save.result = PaymentSave::Result::ClosedPeriod;
    return save;
  }
  const PaymentStore stored = storePayment(store.file(FileCode::PAY), payment, loadedKey);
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
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    addition.save.opened = false;
    addition.save.message = store.openFailureMessage();
    return addition;
  }
  // Nested in the set above: the save's own open only counts a level.
  addition.save = savePayment(store, payment, loadedKey, firstOpenDate, stamp);
  if (addition.save.result != PaymentSave::Result::Stored) return addition;
  const PaymentRecord stored = *readPayment(store.file(FileCode::PAY), addition.save.key);
  addition.proposal =
      proposePaymentVoucher(store.file(FileCode::INV), stored, bankBook, partner, ticked);
  if (addition.proposal.result != PaymentProposal::Result::Proposed) {
    store.abandonFileSet();  // the stored payment goes back with the set
    set.close();
    addition.save.result = PaymentSave::Result::Refused;
  }
  return addition;
}

PaymentDeletion removePayment(RecordStore& store, const PaymentKey& key) {
  PaymentDeletion deletion;
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    deletion.opened = false;
    deletion.message = store.openFailureMessage();
    return deletion;
  }
  deletion.result = deletePayment(store.file(FileCode::PAY), key);
  return deletion;
}

}  // namespace tallymoor
