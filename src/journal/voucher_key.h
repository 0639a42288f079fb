#pragma once
// The voucher key: booking date and entry number run together, compared as plain byte
// strings ("10" sorts before "9"). The journal is kept in ascending key order.

#include <compare>
#include <string>
#include <string_view>

#include "records/journal_line_record.h"

namespace tallymoor {

// System vouchers: shown, never saved or deleted from the form.
inline constexpr std::string_view kSystemEntryNumber = "! SYSTEM";
inline constexpr std::string_view kReservedSystemEntryNumber = "{SYSTEM}";

class VoucherKey {
 public:
  VoucherKey() = default;
  // The date and entry number as they are stored: cut to 8 and 20 bytes.
  VoucherKey(std::string_view date, std::string_view entryNumber);

  const std::string& date() const { return date_; }
  const std::string& entryNumber() const { return entryNumber_; }
  // Date and entry number run together, as the key is compared.
  std::string text() const { return date_ + entryNumber_; }
  bool isSystemKey() const;

  // Compares the run-together texts byte by byte (unsigned), without building them.
  std::strong_ordering operator<=>(const VoucherKey& other) const;
  bool operator==(const VoucherKey& other) const { return (*this <=> other) == 0; }

 private:
  std::string date_;
  std::string entryNumber_;
};

VoucherKey keyOf(const JournalLineRecord& line);

// A typed entry number as it goes into a key: cut to the 20 bytes the record holds.
std::string entryNumberForKey(std::string_view typed);

}  // namespace tallymoor
