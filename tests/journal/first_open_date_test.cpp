/*
 * Tests firstOpenDate, the first day still open for booking, derived from the last closed and
 * current periods in the settings. It also checks that missing or unreadable dates raise
 * ConversionError instead of giving an open year.
 */
#include "journal/first_open_date.h"

#include <gtest/gtest.h>

#include "journal/quarter_settings.h"

#include <string>

namespace tallymoor {
namespace {

// The quarters in the state the freeze leaves them.
using testing::quarters2024;
AdminSettingsRecord quarters(std::string lastClosed, std::string current) {
  return quarters2024(std::move(lastClosed), std::move(current));
}

using testing::ymd;

TEST(FirstOpenDate, IsTheStartOfThePeriodAfterTheLastClosedOne) {
  struct Case {
    const char* name;
    AdminSettingsRecord settings;
    Date expected;
  };
  // With 15 of 15 closed, the answer is the day after the end date, 2025-01-01. The badEnd case
  // below shows that this comes from endDate.
  AdminSettingsRecord fifteen = quarters("15/15", "15/15");
  fifteen.periodCount = 15;
  // With no closed period, whether empty or all blanks, the result is 1900-01-01. If the last
  // period is closed and the current one is back at 01, the year has moved on and the result is
  // the year start. While the current period is still 04/04, the result is the day after the year
  // end. Otherwise it is the next period's start, so 03/04 closed gives 2024-10-01.
  const Case cases[] = {
      {"no period closed", quarters("", "00/00"), ymd(1900, 1, 1)},
      {"a blank last closed period is none", quarters("     ", "00/00"), ymd(1900, 1, 1)},
      {"the opening period closed: period 1 is current", quarters("01/01", "01/04"),
       ymd(2024, 1, 1)},
      {"a new book year after the last period", quarters("04/04", "01/04"), ymd(2024, 1, 1)},
      {"period 1 closed", quarters("01/04", "02/04"), ymd(2024, 4, 1)},
      {"period 3 closed", quarters("03/04", "04/04"), ymd(2024, 10, 1)},
      {"the last period closed, the year not yet moved on", quarters("04/04", "04/04"),
       ymd(2025, 1, 1)},
      {"period 15 of 15 closed: the day after the book year", fifteen, ymd(2025, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(firstOpenDate(c.settings), c.expected);
  }
}

TEST(FirstOpenDate, ASettingsRecordWithoutTheDateItNeedsIsAnErrorNotAnOpenYear) {
  struct Case {
    const char* name;
    AdminSettingsRecord settings;
  };
  AdminSettingsRecord emptySlot = quarters("02/04", "03/04");
  emptySlot.periodStarts[2] = "";
  AdminSettingsRecord badCode = quarters("xx/04", "03/04");
  AdminSettingsRecord badEnd = quarters("15/15", "15/15");
  badEnd.endDate = "2024123";
  const Case cases[] = {
      {"the period's slot is empty", emptySlot},
      {"the last closed period is no code", badCode},
      {"after period 15 the end date is needed", badEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is cast to void because only the throw matters.
    EXPECT_THROW((void)firstOpenDate(c.settings), ConversionError);
  }
}

}  // namespace
}  // namespace tallymoor
