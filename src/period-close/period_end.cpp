/*
 * Derives period-close values from the settings' current period text "PP/NN": the first day after
 * that period, and the label of the next book year. An unreadable end date gives empty text.
 */
#include "period-close/period_end.h"

#include <optional>

#include "administrations/fiscal_periods.h"
#include "record-store/conversions.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

std::string dayAfter(const std::string& date) {
  if (!IsValidDateText(date)) return {};
  return DateToText(addDays(TextToDate(date), 1));
}

}  // namespace

std::string currentPeriodEnd(const AdminSettingsRecord& settings) {
  const std::string& current = settings.currentPeriod;
  const int number = twoDigitNumber(std::string_view(current).substr(0, 2)).value_or(0);
  const std::optional<int> count =
      current.size() >= 5 ? twoDigitNumber(std::string_view(current).substr(3, 2)) : std::nullopt;
  if (number == 0) return settings.periodStarts[0];
  // "12/12" has count equal to number, giving the day after endDate. "05/12" gives
  // periodStarts[5], the start of period 6.
  if (number >= kMaxPeriods || (count && *count == number)) return dayAfter(settings.endDate);
  return settings.periodStarts[static_cast<std::size_t>(number)];
}

std::string nextBookYearLabel(const AdminSettingsRecord& settings) {
  if (!IsValidDateText(settings.endDate)) return {};
  return yearLabel(addDays(TextToDate(settings.endDate), 1));
}

}  // namespace tallymoor
