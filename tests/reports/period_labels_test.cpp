/*
 * Tests the period-label helpers. nextPeriodLabel steps the last frozen label within its year, or
 * falls back to the given year and period text when it cannot. reportPeriodList offers the next
 * period ahead of the freezes. The smaller accessors split a label into its period number and
 * count.
 */
#include "reports/period_labels.h"

#include <gtest/gtest.h>

namespace tallymoor {
namespace {

TEST(NextPeriodLabel, StepsWithinTheYearElseTakesTheSettings) {
  struct Case {
    const char* name;
    std::string last;
    std::string next;
  };
  const Case cases[] = {
      {"within the year", "2008-08/12", "2008-09/12"},
      {"to two digits", "2008-09/12", "2008-10/12"},
      {"from the first period", "2008-01/12", "2008-02/12"},
      {"quarters", "0809-03/04", "0809-04/04"},
      {"the last period of the year: the settings", "2008-12/12", "2009-01/12"},
      {"no freeze: the settings", "", "2009-01/12"},
      {"a label too short: the settings", "2008-3/12", "2009-01/12"},
      {"a period number that is no number: the settings", "2008-ab/cd", "2009-01/12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "2009" and "01/12" are the fallback year and period. Every case that cannot step the last
    // label returns them as "2009-01/12".
    EXPECT_EQ(nextPeriodLabel(c.last, "2009", "01/12"), c.next);
  }
}

TEST(ReportPeriodList, OffersTheNextPeriodFirstThenEveryFreezeNewestFirst) {
  auto frozen = [](const char* label) {
    FreezeRecord f;
    f.periodLabel = label;
    return f;
  };
  // With no freezes, the list holds only the label built from the settings, even the opening-style
  // "00/00".
  EXPECT_EQ(reportPeriodList({}, "2008", "00/00"), std::vector<std::string>{"2008-00/00"});
  // The freezes are given oldest first and come back after the next period in reverse order,
  // newest first.
  EXPECT_EQ(reportPeriodList({frozen("2007-00/00"), frozen("2008-01/12")}, "2008", "02/12"),
            (std::vector<std::string>{"2008-02/12", "2008-01/12", "2007-00/00"}));
  EXPECT_EQ(periodLabel("2008", "03/12"), "2008-03/12");
  EXPECT_EQ(periodNumberOf("2008-03/12"), "03");
  EXPECT_EQ(periodCountOf("2008-03/12"), "12");
}

}  // namespace
}  // namespace tallymoor
