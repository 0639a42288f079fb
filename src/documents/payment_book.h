#pragma once
// The payment actions of the journalizing form, each in the open set of a posting (journal,
// invoice and payment files), so every check is decided under the files' locks and nothing
// is written when one fails.

#include <optional>

#include "documents/payment_file.h"
#include "journal/voucher_posting.h"
#include "record-store/record_store.h"

namespace tallymoor {

struct PaymentSave : FileOutcome {
  enum class Result {
    Stored,
    NotOpened,     // see `message`
    HasVoucher,    // the stored payment has its voucher
    ClosedPeriod,  // dated before the first open date
    BadDate,       // the value date is no date
    NoAmount,      // the amount is not above zero
    // A customer or vendor payment without a partner number, or an unknown kind
    NoPartner,
  };
  Result result = Result::NotOpened;
  PaymentKey key;  // the key stored, with its number
};

// Stores `payment` stamped by `stamp` (see storePayment for new and loaded payments).
[[nodiscard]] PaymentSave savePayment(RecordStore& store, PaymentRecord payment,
                                      const std::optional<PaymentKey>& loadedKey,
                                      Date firstOpenDate, const PostingStamp& stamp);

struct PaymentDeletion : FileOutcome {
  PaymentDeleteResult result = PaymentDeleteResult::NotFound;
};

// Deletes the payment with `key` when it has no voucher, as stored now.
[[nodiscard]] PaymentDeletion removePayment(RecordStore& store, const PaymentKey& key);

}  // namespace tallymoor
