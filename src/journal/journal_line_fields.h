#pragma once
// Where the fields that scans of the journal read in place lie in a journal line record, so
// a scan need not decode whole records.

#include <cstddef>

namespace tallymoor::journal_line_field {

inline constexpr std::size_t kDate = 0;
inline constexpr std::size_t kEntryNumber = 9;
inline constexpr std::size_t kAccountNumber = 183;
inline constexpr std::size_t kDebit = 320;
inline constexpr std::size_t kCredit = 328;

}  // namespace tallymoor::journal_line_field
