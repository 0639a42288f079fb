#pragma once
// The payment actions of the journalizing form, each in the open set of a posting (journal,
// invoice and payment files), so every check is decided under the files' locks and nothing
// is written when one fails.

#include <optional>

#include "documents/payment_file.h"
#include "documents/payment_proposal.h"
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
    // Its voucher cannot be proposed (see the proposal's result); nothing stored
    Refused,
  };
  Result result = Result::NotOpened;
  PaymentKey key;  // the key stored, with its number
};

// Stores `payment` stamped by `stamp` (see storePayment for new and loaded payments).
[[nodiscard]] PaymentSave savePayment(RecordStore& store, PaymentRecord payment,
                                      const std::optional<PaymentKey>& loadedKey,
                                      Date firstOpenDate, const PostingStamp& stamp);

struct PaymentAddition {
  PaymentSave save;
  PaymentProposal proposal;  // looked at only when the payment was stored
};

// "Add + JV" of a new or changed payment: stores it and proposes its voucher settling
// `ticked`, in one open set of every file both need; when the proposal is refused (an
// invoice not open for what is settled, or another partner's) nothing is stored.
[[nodiscard]] PaymentAddition addPaymentAndPropose(RecordStore& store, const PaymentRecord& payment,
                                                   const std::optional<PaymentKey>& loadedKey,
                                                   const std::string& bankBook,
                                                   const std::optional<PartnerRecord>& partner,
                                                   const std::vector<Settlement>& ticked,
                                                   Date firstOpenDate, const PostingStamp& stamp);

struct PaymentDeletion : FileOutcome {
  PaymentDeleteResult result = PaymentDeleteResult::NotFound;
};

// Deletes the payment with `key` when it has no voucher, as stored now.
[[nodiscard]] PaymentDeletion removePayment(RecordStore& store, const PaymentKey& key);

}  // namespace tallymoor
