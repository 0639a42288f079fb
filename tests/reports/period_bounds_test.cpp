/*
 * Tests periodBounds. A label of the form YYYY-PP/NN, the administration settings and the freeze
 * records give a period's previous end, start and end dates, or a problem text explaining why no
 * dates can be given. The first test walks the normal cases: middle, first, last and opening
 * periods, fifteen-period years, and which freeze supplies the previous end. The second checks
 * that malformed labels, counts that do not match and missing dates are refused, each with a
 * reason naming the cause.
 */
#include "reports/period_bounds.h"

#include <gtest/gtest.h>

namespace tallymoor {
namespace {

// A book year from 1 January 2024 in `count` periods of a month each, ending with its last
// period, and the day after the year in the slot after the last period.
AdminSettingsRecord yearOf(int count) {
  AdminSettingsRecord s;
  s.startDate = "20240101";
  // Years of up to twelve periods end on 20241231. Longer ones run into 2025 and end on 20250331.
  s.endDate = count <= 12 ? "20241231" : "20250331";
  s.periodCount = static_cast<std::int16_t>(count);
  for (int p = 1; p <= count; ++p) {
    // Periods past the twelfth wrap into the next year, so period 13 starts on 20250101 and period
    // 15 on 20250301.
    const int month = (p - 1) % 12 + 1;
    const int year = 2024 + (p - 1) / 12;
    s.periodStarts[static_cast<std::size_t>(p - 1)] =
        std::to_string(year) + (month < 10 ? "0" : "") + std::to_string(month) + "01";
  }
  // When count reaches kMaxPeriods, the array has no slot after the last period, so the day after
  // the year is left out.
  if (count < AdminSettingsRecord::kMaxPeriods)
    s.periodStarts[static_cast<std::size_t>(count)] = count <= 12 ? "20250101" : "20250401";
  return s;
}

// Only the label and previous end are filled in, since these are all that periodBounds is shown to
// read from a freeze here.
FreezeRecord frozen(const std::string& label, const std::string& previousEnd) {
  FreezeRecord f;
  f.periodLabel = label;
  f.previousEnd = previousEnd;
  return f;
}

TEST(PeriodBounds, EachPeriodRunsFromItsStartToTheNextAndTheLastToTheDayAfterTheYear) {
  struct Case {
    const char* name;
    const char* label;
    int count;
    std::vector<FreezeRecord> freezes;
    PeriodBounds expected;
  };
  // The freezes differ in their previous end, so each case shows which one periodBounds takes.
  // January's is 20231231 and February's is 20231130.
  const std::vector<FreezeRecord> twoFreezes = {frozen("2024-01/12", "20231231"),
                                                frozen("2024-02/12", "20231130")};
  const Case cases[] = {
      {"a middle period", "2024-05/12", 12, {}, {"20231231", "20240501", "20240601"}},
      {"the first period ignores the freezes",
       "2024-01/12",
       12,
       twoFreezes,
       {"20231231", "20240101", "20240201"}},
      {"the last period ends the day after the year",
       "2024-12/12",
       12,
       {},
       {"20231231", "20241201", "20250101"}},
      {"the last of fifteen periods reads no sixteenth slot",
       "2024-15/15",
       15,
       {},
       {"20231231", "20250301", "20250401"}},
      {"the opening period ends where the year starts",
       "2024-00/12",
       12,
       {},
       {"20231231", "20231231", "20240101"}},
      {"the period's own freeze gives the previous end",
       "2024-01/12",
       12,
       twoFreezes,
       {"20231231", "20240101", "20240201"}},
      {"another period takes the last freeze's previous end",
       "2024-03/12",
       12,
       twoFreezes,
       {"20231130", "20240301", "20240401"}},
      {"a frozen period takes its own record's previous end",
       "2024-01/12",
       12,
       {frozen("2024-00/12", "20221231")},
       {"20231231", "20240101", "20240201"}},
      {"an administration without a current period reports its opening",
       "2024-00/00",
       12,
       {},
       {"20231231", "20231231", "20240101"}},
      {"the opening period takes its own record",
       "2024-00/12",
       12,
       {frozen("2024-00/12", "20221231"), frozen("2024-01/12", "20231231")},
       {"20221231", "20221231", "20240101"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PeriodBoundsResult got = periodBounds(c.label, yearOf(c.count), c.freezes);
    ASSERT_TRUE(got.bounds) << got.problem;
    EXPECT_EQ(got.bounds->previousEnd, c.expected.previousEnd);
    EXPECT_EQ(got.bounds->periodStart, c.expected.periodStart);
    EXPECT_EQ(got.bounds->periodEnd, c.expected.periodEnd);
  }
}

TEST(PeriodBounds, ALabelOrATableThatGivesNoDatesIsRefusedWithItsReason) {
  AdminSettingsRecord missingStart = yearOf(12);
  // Slot 6 holds period 7's start. Clearing it breaks both period 7 and period 6, whose end is
  // period 7's start, and both reasons name period 7.
  missingStart.periodStarts[6] = "";
  AdminSettingsRecord noYear = yearOf(12);
  // Seven digits, so the book-year end cannot be read as a date.
  noYear.endDate = "2024123";
  struct Case {
    const char* name;
    const char* label;
    AdminSettingsRecord settings;
    const char* problemHolds;
  };
  const Case cases[] = {
      {"a short label", "2024-5/12", yearOf(12), "YYYY-PP/NN"},
      {"letters for digits", "2024-ab/12", yearOf(12), "YYYY-PP/NN"},
      {"a period past the count", "2024-13/12", yearOf(12), "12 periods"},
      {"more than fifteen periods", "2024-16/16", yearOf(15), "16 periods"},
      {"a period of a year without periods", "2024-01/00", yearOf(12), "0 periods"},
      {"a period start missing", "2024-07/12", missingStart, "period 7"},
      {"the next period's start missing", "2024-06/12", missingStart, "period 7"},
      {"no book-year end", "2024-03/12", noYear, "book-year"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PeriodBoundsResult got = periodBounds(c.label, c.settings, {});
    EXPECT_FALSE(got.bounds);
    // Only a fragment of the reason is checked, so its wording can change around the number or
    // word that names the cause.
    EXPECT_NE(got.problem.find(c.problemHolds), std::string::npos) << got.problem;
  }
}

}  // namespace
}  // namespace tallymoor
