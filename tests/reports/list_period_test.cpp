/*
 * Resolves period labels against the 2024 month table and a list of freeze records, and checks the
 * ListPeriod that results: whether it is frozen, its three bounds and which freeze precedes it. A
 * frozen label takes its bounds from its own record, and an open one from the month table. A label
 * the table does not know comes back with no period and a problem text.
 */
#include "reports/list_period.h"

#include <gtest/gtest.h>

#include "reports/report_books_fixture.h"

namespace tallymoor {
namespace {

using testing::freezeRecord;

TEST(ListPeriod, AFrozenPeriodIsItsRecordsAndTheFreezeBeforeItOpensTheCard) {
  FreezeRecord december = freezeRecord("2023-12/12", "20231201", "20240101");
  // previousEnd is set on each record by hand, because the expected bounds take it from there.
  december.previousEnd = "20221231";
  FreezeRecord january = freezeRecord("2024-01/12", "20240101", "20240201");
  january.previousEnd = "20231231";
  // February's record runs from the 3rd to the 2nd, away from the month table's dates, so the case
  // for it shows that the record's bounds win.
  FreezeRecord february = freezeRecord("2024-02/12", "20240203", "20240302");
  february.previousEnd = "20231230";
  const std::vector<FreezeRecord> freezes = {december, january, february};
  struct Case {
    const char* name;
    std::string label;
    bool frozen;
    PeriodBounds bounds;
    std::string previousFreeze;  // its label; empty for none
  };
  // March is open and takes the table's dates. Its previousEnd, 20231230, and its previous freeze
  // come from February, the last record.
  const Case cases[] = {
      {"a frozen period, by its record", "2024-02/12", true,
       PeriodBounds{"20231230", "20240203", "20240302"}, "2024-01/12"},
      {"the first frozen period has no freeze before it", "2023-12/12", true,
       PeriodBounds{"20221231", "20231201", "20240101"}, ""},
      {"an open period by the period table, after the last freeze", "2024-03/12", false,
       PeriodBounds{"20231230", "20240301", "20240401"}, "2024-02/12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListPeriodResult result = listPeriod(c.label, testing::monthsOf2024(), freezes);
    ASSERT_TRUE(result.period) << result.problem;
    EXPECT_EQ(result.period->label, c.label);
    EXPECT_EQ(result.period->frozen, c.frozen);
    EXPECT_EQ(result.period->bounds.previousEnd, c.bounds.previousEnd);
    EXPECT_EQ(result.period->bounds.periodStart, c.bounds.periodStart);
    EXPECT_EQ(result.period->bounds.periodEnd, c.bounds.periodEnd);
    // When no freeze comes before the period, this compares an empty label.
    EXPECT_EQ(result.period->previousFreeze ? result.period->previousFreeze->periodLabel : "",
              c.previousFreeze);
  }
}

TEST(ListPeriod, AnOpenPeriodWithoutFreezesHasNoneBeforeItAndABadLabelIsRefused) {
  // With no freezes, an open period has no freeze before it.
  const ListPeriodResult open = listPeriod("2024-05/12", testing::monthsOf2024(), {});
  ASSERT_TRUE(open.period) << open.problem;
  EXPECT_FALSE(open.period->previousFreeze);
  EXPECT_EQ(open.period->bounds.periodStart, "20240501");
  // A month outside the table, a label without a month and an empty label are all refused with a
  // problem text.
  for (const char* label : {"2024-13/12", "2024", ""}) {
    SCOPED_TRACE(label);
    const ListPeriodResult bad = listPeriod(label, testing::monthsOf2024(), {});
    EXPECT_FALSE(bad.period);
    EXPECT_FALSE(bad.problem.empty());
  }
}

}  // namespace
}  // namespace tallymoor
