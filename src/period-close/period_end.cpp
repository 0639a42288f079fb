#include "period-close/period_end.h"

#include <optional>

#include "administrations/fiscal_periods.h"
#include "record-store/conversions.h"

namespace tallymoor {
namespace {

std::optional<int> twoDigits(std::string_view text) {
  if (text.size() < 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
    return std::nullopt;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

std::string dayAfter(const std::string& date) {
  if (!IsValidDateText(date)) return {};
  return DateToText(addDays(TextToDate(date), 1));
}

}  // namespace

std::string currentPeriodEnd(const AdminSettingsRecord& settings) {
  const std::string& current = settings.currentPeriod;
  const int number = twoDigits(current).value_or(0);
  const std::optional<int> count =
      current.size() >= 5 ? twoDigits(std::string_view(current).substr(3)) : std::nullopt;
  if (number == 0) return settings.periodStarts[0];
  if (number >= kMaxPeriods || (count && *count == number)) return dayAfter(settings.endDate);
  return settings.periodStarts[static_cast<std::size_t>(number)];
}

std::string nextBookYearLabel(const AdminSettingsRecord& settings) {
  if (!IsValidDateText(settings.endDate)) return {};
  return yearLabel(addDays(TextToDate(settings.endDate), 1));
}

}  // namespace tallymoor
