/*
 * Builds and checks the period table of a book year held in the settings record. The table holds
 * the start date of each period as a date text, followed by the day after the end date when a slot
 * is left. recomputePeriods fills the table from the start date, end date and period count.
 * changeBookYearStart sets a new year and then recomputes. periodTableProblem checks a table
 * before it is stored. Period codes and counts are shown as two-digit texts.
 */
#include "administrations/fiscal_periods.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace tallymoor {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Pads to at least two digits: 7 gives "07", and 123 stays "123".
std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

bool startsOnFirstJanuary(Date start) {
  return start.month() == std::chrono::January && start.day() == std::chrono::day{1};
}

// A text that is not a date becomes nullopt instead of an exception, so the checks below can
// report it.
std::optional<Date> dateOf(std::string_view text) {
  try {
    return TextToDate(text);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

std::string shown(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// periodCode(3, 12) gives "03/12".
std::string periodCode(int number, int count) { return twoDigits(number) + "/" + twoDigits(count); }

std::string periodCountText(int count) { return twoDigits(count); }

// Only exactly two digits are accepted. "07" gives 7, while "7", "00" and any count above
// kMaxPeriods give nullopt.
std::optional<int> periodCountFromText(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
    return std::nullopt;
  const int count = (text[0] - '0') * 10 + (text[1] - '0');
  if (count < 1 || count > kMaxPeriods) return std::nullopt;
  return count;
}

// A year starting on 1 January is labelled by its year, for example "2008". A year starting on 1
// July 2008 spans two years and is labelled "0809".
std::string yearLabel(Date start) {
  const int year = static_cast<int>(start.year());
  if (startsOnFirstJanuary(start)) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", year);
    return text;
  }
  return twoDigits(year % 100) + twoDigits((year + 1) % 100);
}

// A start of 1 July 2008 ends on 30 June 2009.
Date bookYearEnd(Date start) {
  // 29 February of a year without one counts on into 1 March.
  const Date oneYearLater{start.year() + std::chrono::years{1}, start.month(), start.day()};
  return Date{sys_days{oneYearLater} - days{1}};
}

// Spreads the starts evenly over the days from start to end. For 1 January to 31 December 2008
// (365 days apart) and 3 periods, the offsets are 121 and 243, giving 1 May and 31 August.
std::vector<Date> periodStarts(Date start, Date end, int count) {
  std::vector<Date> starts;
  if (count < 1) return starts;
  starts.reserve(static_cast<std::size_t>(count));
  const sys_days first{start};
  const double length = static_cast<double>((sys_days{end} - first).count());
  starts.push_back(start);
  for (int k = 1; k < count; ++k) {
    // Multiplied before divided, so that a whole number of days stays exactly whole.
    const double offset = std::floor(length * k / count);
    starts.push_back(Date{first + days{static_cast<days::rep>(offset)}});
  }
  if (startsOnFirstJanuary(start) && (count == 12 || count == 4)) {
    // Month or quarter starts only when the last of them lies in the book year: on a
    // shorter year they would run past its end.
    const unsigned monthsApart = 12u / static_cast<unsigned>(count);
    // With 4 periods, months are 3 apart, so k = 3 gives 1 October.
    const auto monthStart = [&](int k) {
      return Date{start.year(), std::chrono::month{1u + monthsApart * static_cast<unsigned>(k)},
                  std::chrono::day{1}};
    };
    if (sys_days{monthStart(count - 1)} <= sys_days{end})
      for (int k = 1; k < count; ++k) starts[static_cast<std::size_t>(k)] = monthStart(k);
  }
  return starts;
}

bool periodsLocked(std::string_view currentPeriod) {
  // Compares the first two characters as text, so "02/12" counts as locked while "01/12" and an
  // empty text do not.
  return currentPeriod.substr(0, 2) > std::string_view("01");
}

void recomputePeriods(AdminSettingsRecord& settings) {
  // An out-of-range count falls back to one period instead of being refused.
  if (settings.periodCount < 1 || settings.periodCount > kMaxPeriods) settings.periodCount = 1;
  const Date start = TextToDate(settings.startDate);
  const Date end = TextToDate(settings.endDate);
  // Each period needs a day of its own: a book year of fewer days than periods would give
  // periods that start on the same day, a table no save accepts.
  if ((sys_days{end} - sys_days{start}).count() < settings.periodCount) settings.periodCount = 1;
  const int count = settings.periodCount;
  // The current period is reset: period 1 once a closed period is recorded, otherwise the
  // no-current-period code.
  settings.currentPeriod =
      settings.lastClosedPeriod.empty() ? kNoCurrentPeriod : periodCode(1, count);
  const std::vector<Date> starts = periodStarts(start, end, count);
  for (std::size_t p = 0; p < starts.size(); ++p) settings.periodStarts[p] = DateToText(starts[p]);
  // The slot after the last period holds the day after the end date. With kMaxPeriods periods
  // there is no slot left for it.
  if (count < kMaxPeriods)
    settings.periodStarts[static_cast<std::size_t>(count)] =
        DateToText(Date{sys_days{end} + days{1}});
}

// The start and end dates must be set before recomputePeriods, which reads them. The approval of
// the previous year is dropped along with it.
void changeBookYearStart(AdminSettingsRecord& settings, Date start) {
  settings.startDate = DateToText(start);
  settings.periodStarts[0] = settings.startDate;
  settings.endDate = DateToText(bookYearEnd(start));
  settings.approvedYear.clear();
  settings.currentYear = yearLabel(start);
  recomputePeriods(settings);
}

// Returns the first disagreement found, in the order tested, as a message; an empty result means
// the table fits its book year.
std::string periodTableProblem(const AdminSettingsRecord& settings) {
  const int count = settings.periodCount;
  if (count < 1 || count > kMaxPeriods)
    return "The number of periods must be 01 to 15, not " + std::to_string(count) + ".";
  const std::optional<Date> start = dateOf(settings.startDate);
  if (!start)
    return "The start date of the book year " + shown(settings.startDate) + " is not a date.";
  const std::optional<Date> end = dateOf(settings.endDate);
  if (!end) return "The end date of the book year " + shown(settings.endDate) + " is not a date.";
  if (sys_days{*end} <= sys_days{*start})
    return "The book year ends on " + shortDateText(*end) + ", which is not after its start on " +
           shortDateText(*start) + ".";
  if (settings.periodStarts[0] != settings.startDate)
    return "Period 1 must start on the start date of the book year (" + shortDateText(*start) +
           "), not on " + shown(settings.periodStarts[0]) + ".";
  Date previous = *start;
  // Each start from period 2 on must fall strictly after the one before it and not past the end
  // date, so every period has at least one day.
  for (int p = 2; p <= count; ++p) {
    const std::string& text = settings.periodStarts[static_cast<std::size_t>(p - 1)];
    const std::optional<Date> begin = dateOf(text);
    const std::string period = "Period " + std::to_string(p);
    if (!begin) return period + " has no valid start date (" + shown(text) + ").";
    if (sys_days{*begin} <= sys_days{previous})
      return period + " starts on " + shortDateText(*begin) +
             ", which is not after the start of period " + std::to_string(p - 1) + " on " +
             shortDateText(previous) + ".";
    if (sys_days{*begin} > sys_days{*end})
      return period + " starts on " + shortDateText(*begin) +
             ", after the end of the book year on " + shortDateText(*end) + ".";
    previous = *begin;
  }
  if (count < kMaxPeriods) {
    const std::string expected = DateToText(Date{sys_days{*end} + days{1}});
    const std::string& text = settings.periodStarts[static_cast<std::size_t>(count)];
    if (text != expected)
      return "After the last period the table must hold the day after the end date (" +
             shortDateText(TextToDate(expected)) + "), not " + shown(text) + ".";
  }
  return {};
}

// 5 March 2008 is shown as "05-03-2008".
std::string shortDateText(Date date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
  return text;
}

}  // namespace tallymoor
