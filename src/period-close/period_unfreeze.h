#pragma once
// Undoing the last freeze: its system vouchers leave the journal, the status fields go back to
// what they were before it, a freeze that ended a book year moves the book year back, and
// its record leaves the freeze file, last. All inside one open set, so a crash or an I/O
// error leaves the freeze wholly in place or wholly undone.

#include <cstddef>
#include <string>

#include "journal/voucher_posting.h"
#include "period-close/period_freeze.h"
#include "record-store/record_table.h"
#include "records/admin_settings_record.h"

namespace tallymoor {

// The journal's links may reach into the payment file as well as the invoice file.
inline constexpr const char* kUnfreezeFileSet = "FRZ;ADS;JVO;INV;PAY";
// The language text shown when the last freeze has been undone.
inline constexpr int kTextUnfreezeDone = 10410;

struct PeriodUnfreeze : FileOutcome {
  // Nothing was written; says why (an I/O error, settings that could not be stored).
  std::string failure;
  std::string label;  // of the freeze undone; empty when the freeze file held none
  // The freeze undone closed a book year, which has been moved back.
  bool yearMovedBack = false;
  // No freeze is left: the book year is back at its start state.
  bool startState = false;
  std::size_t vouchersRemoved = 0;
  AdminSettingsRecord settings;  // as stored

  bool done() const { return opened && failure.empty(); }
};

// Undoes the last freeze. Undoing the only freeze (or running with none) puts the settings
// into the start state of a new administration: book year 2008 in four quarters, no period
// closed. On success the stored settings become the current settings; `stamp` marks them.
// Runs its own set: no set may be open when it is called.
[[nodiscard]] PeriodUnfreeze unfreezeLastPeriod(RecordStore& store, const PostingStamp& stamp);

}  // namespace tallymoor
