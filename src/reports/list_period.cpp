/*
 * Resolves a period label to its bounds and the freeze record before it: a label with its own
 * freeze record takes that record's dates, and any other label is looked up in the period table.
 */
#include "reports/list_period.h"

#include "reports/freeze_file.h"

namespace tallymoor {

ListPeriodResult listPeriod(std::string_view label, const AdminSettingsRecord& settings,
                            const std::vector<FreezeRecord>& freezes) {
  ListPeriod period;
  period.label = std::string(label);
  if (const std::optional<std::size_t> own = findFreezeByLabel(freezes, label)) {
    // A frozen period covers what its record says, whatever the period table says now.
    const FreezeRecord& record = freezes[*own];
    period.frozen = true;
    period.bounds = PeriodBounds{record.previousEnd, record.fromDate, record.toDate};
    if (*own > 0) period.previousFreeze = freezes[*own - 1];
    return {std::move(period), {}};
  }
  PeriodBoundsResult bounds = periodBounds(label, settings, freezes);
  if (!bounds.bounds) return {std::nullopt, std::move(bounds.problem)};
  period.bounds = *bounds.bounds;
  // An open period takes the newest freeze record as the one before it; with no freezes it has
  // none.
  if (!freezes.empty()) period.previousFreeze = freezes.back();
  return {std::move(period), {}};
}

}  // namespace tallymoor
