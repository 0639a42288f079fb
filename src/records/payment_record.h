#pragma once
// One payment (one line of a cash or bank statement) in "payment.vlt". The file is in
// ascending order of value date, kind and partner number as text, and by sequence number
// within those.

#include <array>
#include <cstdint>
#include <string>

#include "records/byte_codec.h"

namespace tallymoor {

struct PaymentRecord {
  static constexpr std::size_t kSize = 584;
  static constexpr std::size_t kDateWidth = 8;
  static constexpr std::size_t kBankAccountWidth = 15;
  static constexpr std::size_t kEntryNumberWidth = 10;
  static constexpr std::size_t kNameWidth = 60;
  static constexpr std::size_t kNarrativeWidth = 60;
  static constexpr std::size_t kMemoWidth = 60;

  std::string valueDate;                  // string[8], yyyymmdd
  std::string bankAccount;                // string[15]: the counterparty's bank account number
  std::int32_t number = 0;                // sequence number within date, kind and partner
  std::string entryNumber;                // string[10]: the user's own document number
  std::string kind;                       // string[3]: "CUS", "VEN", "REC" or "PAY"
  std::int32_t partnerNumber = 0;         // 0 for "REC" and "PAY"
  std::string counterpartyName;           // string[60]
  std::array<std::string, 6> narratives;  // string[60] each
  double amount = 0;                      // positive
  std::string memo;                       // string[60]
  bool voucherCreated = false;
  std::string userId;     // string[10]
  std::string timestamp;  // string[20]

  static PaymentRecord decode(const Bytes& bytes);
  // Padding bytes are written as zeros.
  Bytes encode() const;
};

// Where the key fields lie, for searches that read them in place.
namespace payment_offset {
inline constexpr std::size_t kValueDate = 0, kNumber = 28, kKind = 43, kPartnerNumber = 48;
}  // namespace payment_offset

}  // namespace tallymoor
