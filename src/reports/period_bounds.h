#pragma once
// The dates a reported period covers, from its label ("YYYY-PP/NN"), the administration's
// period table and the freeze records: the previous end (the date the year-opening balances
// refer to), the period's first day and the first day after it. Period "00" is the opening
// period before the first period of the book year; the last period of the year (PP = NN)
// ends the day after the book-year end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/admin_settings_record.h"
#include "records/freeze_record.h"

namespace tallymoor {

struct PeriodBounds {
  std::string previousEnd;  // YYYYMMDD
  std::string periodStart;  // YYYYMMDD, the first day of the period
  std::string periodEnd;    // YYYYMMDD, the first day after the period
};

struct PeriodBoundsResult {
  std::optional<PeriodBounds> bounds;
  // Why the label and the settings give no bounds; empty when `bounds` is set.
  std::string problem;
};

// The bounds of the period `label` names. `freezes` are the freeze records in file order:
// the one labelled `label`, else the last one, gives the previous end; without any it is the
// day before the book-year start (always so for period "01").
PeriodBoundsResult periodBounds(std::string_view label, const AdminSettingsRecord& settings,
                                const std::vector<FreezeRecord>& freezes);

}  // namespace tallymoor
