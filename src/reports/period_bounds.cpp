/*
 * Checks a "YYYY-PP/NN" label against the book year and derives its dates from the settings' year
 * dates and period-start table and from the freeze records. When the label or the settings fall
 * short, it returns a problem text instead of bounds. The previous end is found first because
 * period 00 starts at it.
 */
#include "reports/period_bounds.h"

#include <chrono>

#include "record-store/conversions.h"
#include "reports/freeze_file.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

PeriodBoundsResult refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

PeriodBoundsResult periodBounds(std::string_view label, const AdminSettingsRecord& settings,
                                const std::vector<FreezeRecord>& freezes) {
  // A label too short to hold PP or NN gives an empty text here, and twoDigitNumber refuses that
  // just as it refuses "2008-3/12".
  const std::optional<int> period = twoDigitNumber(periodNumberOf(label));
  const std::optional<int> count = twoDigitNumber(periodCountOf(label));
  if (!period || !count)
    return refused("The period \"" + std::string(label) + "\" is not of the form YYYY-PP/NN");
  // "00/00" is the opening period of an administration that has no current period yet.
  if (*count > AdminSettingsRecord::kMaxPeriods || *period > *count || (*count < 1 && *period != 0))
    return refused("The period \"" + std::string(label) + "\" does not lie in a book year of " +
                   std::to_string(*count) + " periods");
  if (!IsValidDateText(settings.startDate) || !IsValidDateText(settings.endDate))
    return refused("The administration settings hold no valid book-year start and end date");

  const std::string yearBefore = shiftDateText(settings.startDate, -1);
  PeriodBounds bounds;
  bounds.previousEnd = yearBefore;
  // Period 01 keeps the day before the year start. For other periods the period's own freeze
  // record, else the last one, may replace it, and an invalid date in that record leaves the
  // default.
  if (*period != 1 && !freezes.empty()) {
    const std::optional<std::size_t> own = findFreezeByLabel(freezes, label);
    const FreezeRecord& freeze = freezes[own ? *own : freezes.size() - 1];
    if (IsValidDateText(freeze.previousEnd)) bounds.previousEnd = freeze.previousEnd;
  }

  // Slot p - 1 holds the start of period p. The last period ends with the year, so a slot
  // past the period count is never read.
  auto slot = [&](int p) -> std::optional<std::string> {
    const std::string& start = settings.periodStarts[static_cast<std::size_t>(p - 1)];
    if (!IsValidDateText(start)) return std::nullopt;
    return start;
  };
  if (*period == 0) {
    bounds.periodStart = bounds.previousEnd;
    bounds.periodEnd = settings.startDate;
    return {bounds, {}};
  }
  const std::optional<std::string> start = slot(*period);
  // For period 12 of 12 the end is the day after the book-year end; otherwise it is the next
  // period's start, e.g. slot(3) for period 2.
  const std::optional<std::string> next =
      *period == *count ? std::optional(shiftDateText(settings.endDate, 1)) : slot(*period + 1);
  // The message names the slot that failed: period 3 with a valid start but no valid start for
  // period 4 reports period 4.
  if (!start || !next)
    return refused("The administration settings hold no start date for period " +
                   std::to_string(start ? *period + 1 : *period));
  bounds.periodStart = *start;
  bounds.periodEnd = *next;
  return {bounds, {}};
}

}  // namespace tallymoor
