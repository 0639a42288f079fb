#pragma once
// What the journal holds for one GL account since a date: how many lines name it, the dates
// of the earliest and the latest of them, and their debit minus credit. The journal is in
// key order, date first, so the lines from a date on are found by binary search and only
// those are read, in block reads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "record-store/money.h"
#include "record-store/record_file.h"

namespace tallymoor {

struct AccountMovement {
  std::size_t lines = 0;
  std::string earliestDate;  // of the first line in journal order; empty without lines
  std::string latestDate;    // of the last line in journal order; empty without lines
  Money debitMinusCredit;    // each amount rounded once

  bool hasEntries() const { return lines > 0; }
  bool operator==(const AccountMovement&) const = default;
};

// The lines of the open journal whose account number, without its trailing blanks, equals
// `accountNumber`, dated on or after `fromDate` (YYYYMMDD; empty: every line). An account
// number that is empty names no line. Raises a JournalOrderError when the binary search
// finds the journal out of key order.
AccountMovement accountMovementSince(RecordFile& journal, std::string_view accountNumber,
                                     std::string_view fromDate);

}  // namespace tallymoor
