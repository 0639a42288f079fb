/*
 * Reads the book-period table of the administration settings: the offered periods count from the
 * current period code, and a period's start and end dates come from its table slots and the
 * book-year end. A slot that is not a valid date makes a result empty rather than raising an
 * error.
 */
#include "journal/book_period.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace tallymoor {
namespace {

std::optional<Date> dateOf(const std::string& text) {
  if (!IsValidDateText(text)) return std::nullopt;
  return TextToDate(text);
}

// A period outside 1 to kMaxPeriods, or whose slot is not valid date text, has no start.
std::optional<Date> periodStart(const AdminSettingsRecord& settings, int period) {
  if (period < 1 || period > AdminSettingsRecord::kMaxPeriods) return std::nullopt;
  return dateOf(settings.periodStarts[static_cast<std::size_t>(period - 1)]);
}

// The last day of `period`: the day before the next start, the book-year end for the last.
std::optional<Date> periodEnd(const AdminSettingsRecord& settings, int period) {
  // Any period at or beyond the period count ends on the book-year end date.
  if (period >= settings.periodCount) return dateOf(settings.endDate);
  const std::optional<Date> next = periodStart(settings, period + 1);
  if (!next) return std::nullopt;
  return addDays(*next, -1);
}

}  // namespace

std::string bookPeriodCode(int period, int count) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d", period, count);
  return text;
}

std::vector<int> offeredBookPeriods(const AdminSettingsRecord& settings) {
  int current = 0;
  const std::string& code = settings.currentPeriod;
  // The first two characters are parsed; when they fail to parse, `current` stays 0 and becomes 1.
  // E.g. "03/12" offers 3, 4 and 5; with a period count of 4 it offers 3 and 4.
  if (code.size() >= 2) std::from_chars(code.data(), code.data() + 2, current);
  if (current < 1) current = 1;
  std::vector<int> periods;
  for (int p = current; p < current + 3 && p <= settings.periodCount; ++p) periods.push_back(p);
  return periods;
}

std::optional<Date> dateInBookPeriod(const AdminSettingsRecord& settings, int period, Date date) {
  const std::optional<Date> start = periodStart(settings, period);
  const std::optional<Date> end = periodEnd(settings, period);
  // A period whose end precedes its start cannot hold a date.
  if (!start || !end || *end < *start) return std::nullopt;
  // E.g. a period from 20240301 to 20240331: 20240215 becomes 20240301, and a date inside the
  // period stays as it is.
  return std::clamp(date, *start, *end);
}

std::optional<int> bookPeriodOf(const AdminSettingsRecord& settings, Date date) {
  const std::optional<Date> yearStart = dateOf(settings.startDate);
  const std::optional<Date> yearEnd = dateOf(settings.endDate);
  if (!yearStart || !yearEnd || date < *yearStart || date > *yearEnd) return std::nullopt;
  std::optional<int> found;
  // One unusable start anywhere in the counted periods makes the whole answer empty. Otherwise
  // `found` ends as the last period whose start is not after the date, and a date before period
  // 1's start gives none.
  for (int p = 1; p <= settings.periodCount && p <= AdminSettingsRecord::kMaxPeriods; ++p) {
    const std::optional<Date> start = periodStart(settings, p);
    if (!start) return std::nullopt;
    if (*start <= date) found = p;
  }
  return found;
}

}  // namespace tallymoor
