#pragma once
// The payment file ("payment.vlt") inside the caller's open set: kept in ascending order of
// value date, kind and partner number as decimal text run together, and by sequence number
// within those; found by binary search.

#include <cstddef>
#include <optional>
#include <string>

#include "journal/journal_links.h"
#include "record-store/record_file.h"
#include "records/payment_record.h"

namespace tallymoor {

PaymentKey paymentKeyOf(const PaymentRecord& payment);

// "REC" and "PAY" carry no partner.
bool kindHasPartner(const std::string& kind);

struct PaymentPlace {
  std::size_t at = 0;
  bool found = false;
};

PaymentPlace findPayment(RecordFile& payments, const PaymentKey& key);
std::optional<PaymentRecord> readPayment(RecordFile& payments, const PaymentKey& key);

struct PaymentStore {
  enum class Result {
    Inserted,
    Overwritten,
    // The stored payment has its voucher: it is not changed from here; nothing written.
    HasVoucher,
  };
  Result result = Result::Inserted;
  PaymentKey key;  // the key stored, with its sequence number
};

// Where and as what storePayment stores `payment`, read only: the record as it is written
// (texts cut to their fields, with its key and number) and its place in the file.
struct PaymentPlacement {
  PaymentStore::Result result = PaymentStore::Result::Inserted;
  std::size_t at = 0;
  PaymentRecord record;
};
PaymentPlacement placePayment(RecordFile& payments, PaymentRecord payment,
                              const std::optional<PaymentKey>& loadedKey);
// Writes what placePayment decided (nothing for HasVoucher); the file has not changed since.
PaymentStore writePayment(RecordFile& payments, const PaymentPlacement& placement);

// Stores `payment` (voucher flag false). A new one (no `loadedKey`) gets number 1 + the
// number of the last payment with its value date, kind and partner (1 when there is none)
// and goes after that payment. A loaded one keeps its original key whatever the record
// says (value date, kind, partner and number are fixed once stored) and overwrites the
// record with that key, or is inserted again when that record has gone.
PaymentStore storePayment(RecordFile& payments, PaymentRecord payment,
                          const std::optional<PaymentKey>& loadedKey);

enum class PaymentDeleteResult {
  Deleted,
  NotFound,    // nothing changed
  HasVoucher,  // nothing changed
};

// Deletes the payment with `key` when, as it is stored now, it has no voucher.
PaymentDeleteResult deletePayment(RecordFile& payments, const PaymentKey& key);

}  // namespace tallymoor
