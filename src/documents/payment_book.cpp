#include "documents/payment_book.h"

#include "documents/money.h"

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
  if (amountUnits(payment.amount) <= 0) {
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
  const PaymentStore stored = storePayment(store.file(FileCode::PAY), payment, loadedKey);
  save.key = stored.key;
  save.result = stored.result == PaymentStore::Result::HasVoucher ? PaymentSave::Result::HasVoucher
                                                                  : PaymentSave::Result::Stored;
  return save;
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
