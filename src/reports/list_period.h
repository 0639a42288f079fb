#pragma once
// The period of the ledger card and the journal report: a frozen period is the one its freeze
// record covers; an open period follows the administration's period table. The freeze before
// the period gives the ledger card its opening balances.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/admin_settings_record.h"
#include "records/freeze_record.h"
#include "reports/period_bounds.h"

namespace tallymoor {

struct ListPeriod {
  std::string label;  // "YYYY-PP/NN"
  PeriodBounds bounds;
  // The period has its own freeze record (its bounds are the record's).
  bool frozen = false;
  // The record before the period's own one; the last record when the period is open; none
  // when the period's record is the first or no period was frozen.
  std::optional<FreezeRecord> previousFreeze;
};

struct ListPeriodResult {
  std::optional<ListPeriod> period;
  // Why the label and the settings give no bounds; empty when `period` is set.
  std::string problem;
};

// `freezes` in file order, oldest first.
ListPeriodResult listPeriod(std::string_view label, const AdminSettingsRecord& settings,
                            const std::vector<FreezeRecord>& freezes);

}  // namespace tallymoor
