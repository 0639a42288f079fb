/*
 * Computes what a freeze changes in the settings. storedFreezeLabel turns the offered label into
 * the stored one, statusAfterFreeze moves the status fields on from that stored label, and
 * settingsAfterFreeze applies them, moving the book year first when newYear is set. Both later
 * steps use nextBookYearStart, so the new current-year label and the moved book year agree.
 */
#include "period-close/freeze_status.h"

#include "administrations/admin_settings.h"
#include "administrations/fiscal_periods.h"
#include "record-store/conversions.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

// The start of the book year that follows a year-end freeze: the day after the end, unless
// no year was approved before (then the freeze closed the opening period of this year).
Date nextBookYearStart(const AdminSettingsRecord& before) {
  // An empty approvedYear means no year-end freeze happened yet, so the book year's own start is
  // kept rather than moved past its end.
  if (before.approvedYear.empty()) return TextToDate(before.startDate);
  return addDays(TextToDate(before.endDate), 1);
}

}  // namespace

std::string storedFreezeLabel(std::string_view offered, const PeriodBounds& bounds,
                              const AdminSettingsRecord& settings) {
  if (periodCountOf(offered) != "00") return std::string(offered.substr(0, 11));
  const std::string& from = bounds.periodStart;
  // A period starting before period 1 belongs to an earlier year and is stored as period 1 of 1 of
  // the year the previous end lies in.
  if (from < settings.periodStarts[0]) return bounds.previousEnd.substr(0, 4) + "-01/01";
  int period = kMaxPeriods;
  // The first later period start marks the period after the one holding from; with none later,
  // from lies in period kMaxPeriods.
  for (int p = 1; p < kMaxPeriods; ++p) {
    if (from < settings.periodStarts[static_cast<std::size_t>(p)]) {
      period = p;
      break;
    }
  }
  return from.substr(0, 4) + "-" + periodCode(period, settings.periodCount);
}

StatusFields statusFieldsOf(const AdminSettingsRecord& settings) {
  return {settings.approvedYear, settings.lastClosedPeriod, settings.currentYear,
          settings.currentPeriod, false};
}

StatusFields statusAfterFreeze(std::string_view label, const AdminSettingsRecord& before) {
  StatusFields after = statusFieldsOf(before);
  const std::string number(periodNumberOf(label));
  const std::string count(periodCountOf(label));
  std::string next = number;
  bool moved = false;
  // The labels are zero-padded, so string order is numeric order. With count "12", number "03"
  // matches p = 3 and "12" > "03", so next is "04". Number "12" finds no p, so the year closes
  // below.
  for (int p = 1; p < kMaxPeriods && !moved; ++p) {
    const std::string value = periodCountText(p);
    if (number == value && count > value) {
      next = periodCountText(p + 1);
      moved = true;
    }
  }
  if (!moved && number == count) {
    next = "01";
    after.newYear = true;
    after.approvedYear = std::string(label.substr(0, 4));
    after.currentYear = yearLabel(nextBookYearStart(before));
  }
  after.lastClosedPeriod = std::string(label.substr(5, 5));
  after.currentPeriod = next + "/" + periodCountText(before.periodCount);
  return after;
}

AdminSettingsRecord settingsAfterFreeze(const AdminSettingsRecord& before,
                                        const StatusFields& after) {
  AdminSettingsRecord settings = before;
  if (after.newYear) changeBookYearStart(settings, nextBookYearStart(before));
  settings.approvedYear = after.approvedYear;
  settings.lastClosedPeriod = after.lastClosedPeriod;
  settings.currentYear = after.currentYear;
  settings.currentPeriod = after.currentPeriod;
  return settings;
}

AdminSettingsRecord storedSettings(RecordFile& settingsFile) {
  if (settingsFile.size() == 0) return defaultSettings();
  return AdminSettingsRecord::decode(settingsFile.readAt(0));
}

}  // namespace tallymoor
