#pragma once
// What a freeze does to the settings: the label it stores for the period, the four status
// fields it moves on (approved year, last closed period, current year, current period), and
// at the end of a book year the move of the book year itself.

#include <string>
#include <string_view>

#include "record-store/record_file.h"
#include "records/admin_settings_record.h"
#include "reports/period_bounds.h"

namespace tallymoor {

// The label stored for the frozen period. A label "YYYY-00/00" (the opening period of a new
// administration) becomes the previous year's "YYYY-01/01" when the period lies before the
// book year, otherwise the label of the period of the book year it lies in. Any other label
// stays as offered.
std::string storedFreezeLabel(std::string_view offered, const PeriodBounds& bounds,
                              const AdminSettingsRecord& settings);

struct StatusFields {
  std::string approvedYear;
  std::string lastClosedPeriod;
  std::string currentYear;
  std::string currentPeriod;
  // The frozen period was the last of its book year.
  bool newYear = false;
  bool operator==(const StatusFields&) const = default;
};

StatusFields statusFieldsOf(const AdminSettingsRecord& settings);

// The status fields after freezing the period `label` (as stored): the next period becomes
// current; after the last period of a year the year is approved, and the current year is the
// label of the next book year (the same book year when none was approved before: the first
// freeze closes the opening period).
StatusFields statusAfterFreeze(std::string_view label, const AdminSettingsRecord& before);

// The settings after a freeze that gave `after`: on a new year the book year moves on (when a
// year had been approved before) and its periods are recomputed; then the status fields are
// set. A ConversionError when the book-year dates are no dates.
AdminSettingsRecord settingsAfterFreeze(const AdminSettingsRecord& before,
                                        const StatusFields& after);

// The settings as the open settings file holds them; the default settings when it is empty.
AdminSettingsRecord storedSettings(RecordFile& settingsFile);

}  // namespace tallymoor
