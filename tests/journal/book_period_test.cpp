/*
 * Tests how the 2024 book year of four quarters is split into periods: which periods are offered
 * for booking, how a date is pulled into a chosen period, and which period a date falls in.
 */
#include "journal/book_period.h"

#include <gtest/gtest.h>

#include "journal/quarter_settings.h"

#include <string>
#include <vector>

namespace tallymoor {
namespace {

// A calendar book year 2024 of four quarters, `current` the current period.
AdminSettingsRecord quarters(std::string current) {
  return testing::quarters2024({}, std::move(current));
}

using testing::ymd;

// From current period p the offer is p, p+1 and p+2, cut off at the period count. "00/00" counts
// as no current period, so the offer starts at 1. A code is the two-digit period over the count,
// so 3 of 12 gives "03/12".
TEST(BookPeriod, TheCurrentPeriodAndTheTwoAfterItAreOfferedWithinTheCount) {
  struct Case {
    const char* name;
    const char* current;
    std::vector<int> offered;
  };
  const Case cases[] = {
      {"none current: from period 1", "00/00", {1, 2, 3}},
      {"period 2", "02/04", {2, 3, 4}},
      {"period 3: only one after it", "03/04", {3, 4}},
      {"the last period", "04/04", {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(offeredBookPeriods(quarters(c.current)), c.offered);
  }
  EXPECT_EQ(bookPeriodCode(3, 12), "03/12");
}

TEST(BookPeriod, ADateIsMovedIntoThePeriodChosen) {
  const AdminSettingsRecord s = quarters("01/04");
  struct Case {
    const char* name;
    int period;
    Date date;
    Date moved;
  };
  const Case cases[] = {
      {"inside stays", 2, ymd(2024, 5, 17), ymd(2024, 5, 17)},
      {"before: the period's start", 2, ymd(2024, 1, 5), ymd(2024, 4, 1)},
      {"after: the day before the next start", 2, ymd(2024, 8, 1), ymd(2024, 6, 30)},
      {"after the last period: the book-year end", 4, ymd(2025, 2, 1), ymd(2024, 12, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dateInBookPeriod(s, c.period, c.date), c.moved);
  }
  // Clearing slot 2 removes the start that follows period 2, so period 2's last day cannot be
  // derived and the result is empty.
  AdminSettingsRecord broken = s;
  broken.periodStarts[2] = "";
  EXPECT_EQ(dateInBookPeriod(broken, 2, ymd(2024, 5, 1)), std::nullopt) << "no next start";
}

// A date lies in the last period that starts on or before it. Dates before 2024-01-01 or after
// 2024-12-31 lie in none.
TEST(BookPeriod, ADateLiesInTheLastPeriodStartedOrInNoneOutsideTheYear) {
  const AdminSettingsRecord s = quarters("01/04");
  EXPECT_EQ(bookPeriodOf(s, ymd(2024, 1, 1)), 1);
  EXPECT_EQ(bookPeriodOf(s, ymd(2024, 6, 30)), 2);
  EXPECT_EQ(bookPeriodOf(s, ymd(2024, 7, 1)), 3);
  EXPECT_EQ(bookPeriodOf(s, ymd(2024, 12, 31)), 4);
  EXPECT_EQ(bookPeriodOf(s, ymd(2023, 12, 31)), std::nullopt);
  EXPECT_EQ(bookPeriodOf(s, ymd(2025, 1, 1)), std::nullopt);
}

}  // namespace
}  // namespace tallymoor
