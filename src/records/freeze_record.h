#pragma once
// One frozen period in "freeze.vlt", oldest first: the balances of every account at the end
// of the period, the period's bounds and label, and the four status fields of the settings
// as they stood before the freeze (so that unfreezing can put them back).

#include <array>
#include <cstdint>
#include <string>

#include "records/byte_codec.h"

namespace tallymoor {

// The balances of one account in a freeze record (160 bytes). An entry that holds no
// account has empty texts and zero amounts.
struct FreezeAccountEntry {
  static constexpr std::size_t kSize = 160;

  std::string accountNumber;  // string[20]
  std::string caption;        // string[30]
  std::string categoryName;   // string[30]
  std::string typeLetter;     // string[1]: D, C, P or T
  std::string categoryKind;   // string[30]; begins with "B" for balance-sheet categories
  double yearOpening = 0;
  double openingNormal = 0;
  double openingOpposite = 0;
  double closingNormal = 0;
  double closingOpposite = 0;

  bool operator==(const FreezeAccountEntry&) const = default;
};

struct FreezeRecord {
  static constexpr std::size_t kSize = 64080;
  static constexpr std::size_t kEntryCount = 400;
  // A freeze fills entries 1 to 150; lookups look no further.
  static constexpr std::size_t kUsedEntries = 150;
  static constexpr std::size_t kEntriesOffset = 80;

  std::string toDate;            // string[8]: the first day after the frozen period
  std::string fromDate;          // string[8]: the first day of the frozen period
  std::string previousEnd;       // string[8]: the date the year-opening balances refer to
  std::string periodLabel;       // string[11]: "YYYY-PP/NN"
  std::string approvedYear;      // string[8], before the freeze
  std::string lastClosedPeriod;  // string[8], before the freeze
  std::string currentYear;       // string[8], before the freeze
  std::string currentPeriod;     // string[8], before the freeze
  std::int32_t year = 0;
  std::array<FreezeAccountEntry, kEntryCount> entries{};

  static FreezeRecord decode(const Bytes& bytes);
  // Padding bytes are written as zeros.
  Bytes encode() const;
};

}  // namespace tallymoor
