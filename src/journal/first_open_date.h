#pragma once
// The earliest booking date the journal accepts: the start of the period after the last
// closed period. Vouchers dated before it lie in a frozen period and are read-only.

#include <string_view>

#include "record-store/conversions.h"
#include "record-store/record_file.h"
#include "records/admin_settings_record.h"

namespace tallymoor {

// When no period has been closed yet: every date is open.
inline constexpr Date kNoClosedPeriodFirstOpenDate{std::chrono::year(1900), std::chrono::month(1),
                                                   std::chrono::day(1)};

// The first open date of `settings`: 1 January 1900 while the last closed period is empty;
// the start of period 1 when period 1 is current (a new book year, or the opening period
// closed); otherwise the start of the period after the last closed one (the day after the
// book year when that was the last period). A period table whose slot holds no date is a
// ConversionError naming the period.
Date firstOpenDate(const AdminSettingsRecord& settings);

// The first day after the last frozen period as the open freeze file holds it (the to-date of
// its last record); kNoClosedPeriodFirstOpenDate when it holds none. Read under the set's
// lock, it holds even when another copy froze a period after the caller computed its first
// open date. A last record without a to-date is a damaged file (an IoError).
Date frozenUntil(RecordFile& freezes);
// `date` (YYYYMMDD) lies in a frozen period by the freeze file `freezes`, read as above.
inline bool inFrozenPeriod(RecordFile& freezes, std::string_view date) {
  return date < DateToText(frozenUntil(freezes));
}

}  // namespace tallymoor
