/*
 * Tests computePeriodBalances through the fixture's compute. A journal and, where given, freeze
 * records are turned into five totals for each placed account, plus the balance-sheet and
 * income-statement results. The tests cover opening entries and start amounts, the period's date
 * range, exact sums over thousands of small amounts, a frozen period read from its record alone, a
 * freeze carried into the next period, and a new year opening from the previous year's freeze.
 */
#include "reports/period_balances.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "record-store/record_store.h"
#include "records/journal_line_record.h"
#include "reports/report_books_fixture.h"
#include "support/money_literals.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::line;
using PeriodBalancesTest = testing::ReportBooks;

// Each period ends on the next period's start date. A line dated 20240201 therefore falls in
// February, not January, as the C1 line below shows.
const PeriodBounds kJanuary{"20231231", "20240101", "20240201"};
const PeriodBounds kFebruary{"20231231", "20240201", "20240301"};

TEST_F(PeriodBalancesTest, ThePeriodsLinesMoveItsAccountsAndTheResultsAgree) {
  // The "! SYSTEM" entry on the first day opens 1000 and 0900 with 1000.00 each. Added to their
  // 500.00 start amounts, this gives 1500.00. The C1 entry on 20240201 falls outside January.
  writeJournal({line("20240101", "! SYSTEM", "1000", 1000, 0),
                line("20240101", "! SYSTEM", "0900", 0, 1000),
                line("20240115", "S1", "1300", 121, 0), line("20240115", "S1", "8000", 0, 121),
                line("20240120", "P1", "0990", 99, 0),  // the profit account takes no lines
                line("20240201", "C1", "4000", 50, 0), line("20240201", "C1", "1000", 0, 50)});
  const PeriodBalances january = compute("2024-01/12", kJanuary);
  // Start amounts open the bank and the equity; the opening entry adds to the opening total.
  EXPECT_EQ(totals(january, "1000"),
            (AccountTotals{cents(50000), cents(150000), cents(0), cents(150000), cents(0)}));
  EXPECT_EQ(totals(january, "0900"),
            (AccountTotals{cents(50000), cents(150000), cents(0), cents(150000), cents(0)}));
  EXPECT_EQ(totals(january, "1300"),
            (AccountTotals{cents(0), cents(0), cents(0), cents(12100), cents(0)}));
  EXPECT_EQ(totals(january, "8000"),
            (AccountTotals{cents(0), cents(0), cents(0), cents(12100), cents(0)}));
  // The only income statement movement in January is 121.00 of sales, so both results come to
  // 121.00.
  EXPECT_EQ(january.balanceClosing, cents(12100));
  EXPECT_EQ(january.profitClosing, cents(12100));
  EXPECT_EQ(january.balanceOpening, january.profitOpening);
  // 0990's own 99.00 line is left out. It shows the period's 121.00 result instead.
  EXPECT_EQ(totals(january, "0990"),
            (AccountTotals{cents(0), cents(0), cents(0), cents(12100), cents(0)}))
      << "the result on the profit account, its own line left out";
  EXPECT_EQ(totals(january, "0995"),
            (AccountTotals{cents(0), cents(0), cents(0), cents(12100), cents(0)}));

  const PeriodBalances february = compute("2024-02/12", kFebruary);
  EXPECT_EQ(totals(february, "4000"),
            (AccountTotals{cents(0), cents(0), cents(0), cents(5000), cents(0)}));
  // Only the 500.00 start amount opens 1000 in February. The 50.00 C1 credit lands in the last
  // field, and the 50.00 cost on 4000 makes both results -50.00.
  EXPECT_EQ(totals(february, "1000"),
            (AccountTotals{cents(50000), cents(50000), cents(0), cents(50000), cents(5000)}))
      << "an opening entry outside the first period is an ordinary line: none here";
  EXPECT_EQ(february.balanceClosing, cents(-5000));
  EXPECT_EQ(february.profitClosing, cents(-5000));
}

// 3000 entries, each moving 0.10 and 0.20 on both accounts, add up to 3000 × 0.30 = 900.00. A
// plain double sum of 0.1 and 0.2 would drift away from the cent.
TEST_F(PeriodBalancesTest, ManySmallAmountsAddUpToTheCent) {
  std::vector<JournalLineRecord> lines;
  for (int i = 0; i < 3000; ++i) {
    const std::string entry = "E" + std::to_string(10000 + i);
    lines.push_back(line("20240110", entry, "1300", 0.1, 0));
    lines.push_back(line("20240110", entry, "8000", 0, 0.1));
    lines.push_back(line("20240110", entry, "1300", 0.2, 0));
    lines.push_back(line("20240110", entry, "8000", 0, 0.2));
  }
  writeJournal(lines);
  const PeriodBalances b = compute("2024-01/12", kJanuary);
  EXPECT_EQ(totals(b, "1300").closingNormal, cents(90000));
  EXPECT_EQ(totals(b, "8000").closingNormal, cents(90000));
  EXPECT_EQ(b.balanceClosing, b.profitClosing);
}

TEST_F(PeriodBalancesTest, AFrozenPeriodIsTakenFromItsRecordAloneAndTheLastFreezeCarriesOver) {
  writeJournal({line("20240115", "LATE", "1300", 7, 0), line("20240115", "LATE", "8000", 0, 7),
                line("20240210", "F1", "1300", 10, 0), line("20240210", "F1", "8000", 0, 10)});
  FreezeRecord january;
  january.periodLabel = "2024-01/12";
  // Freeze entries for 1300 and 8000 closing at 121.00, 1300 with 1.00 opposite, and 1000 at
  // 500.00. The period's lines dated in January say otherwise (7.00), which shows whether they are
  // read.
  january.entries[0] = {"1300", "", "", "D", "B", 0, 0, 0, 121, 1};
  january.entries[1] = {"8000", "", "", "C", "P", 0, 0, 0, 121, 0};
  january.entries[2] = {"1000", "", "", "D", "B", 500, 500, 0, 500, 0};

  const PeriodBalances own = compute("2024-01/12", kJanuary, {january});
  EXPECT_TRUE(own.ownFreeze);
  EXPECT_EQ(totals(own, "1300"),
            (AccountTotals{cents(0), cents(0), cents(0), cents(12100), cents(100)}))
      << "exactly as frozen; the line entered later is not read";
  EXPECT_EQ(totals(own, "4000"), AccountTotals{}) << "no entry: zero";

  // February has no freeze of its own. It opens 1300 on January's frozen 121.00 normal and 1.00
  // opposite, and its F1 line adds 10.00, which closes 1300 at 131.00.
  const PeriodBalances next = compute("2024-02/12", kFebruary, {january});
  EXPECT_FALSE(next.ownFreeze);
  EXPECT_EQ(totals(next, "1300"),
            (AccountTotals{cents(0), cents(12100), cents(100), cents(13100), cents(100)}));
  EXPECT_EQ(totals(next, "8000"),
            (AccountTotals{cents(0), cents(12100), cents(0), cents(13100), cents(0)}));
  EXPECT_EQ(totals(next, "1000"),
            (AccountTotals{cents(50000), cents(50000), cents(0), cents(50000), cents(0)}));
}

TEST_F(PeriodBalancesTest, ANewYearOpensOnTheBalanceCarriedOverAndTheIncomeStatementRestarts) {
  // An empty journal, so everything in January comes from the December freeze of the year before.
  writeJournal({});
  FreezeRecord december;
  december.periodLabel = "2023-12/12";
  december.entries[0] = {"1300", "", "", "D", "B", 0, 0, 0, 300, 100};
  december.entries[1] = {"8000", "", "", "C", "P", 0, 0, 0, 200, 0};
  const PeriodBalances b = compute("2024-01/12", kJanuary, {december});
  // 1300 carries December's 300.00 and 100.00, with 200.00 net in the first field. Account 8000
  // keeps the net 200.00 in its first field, but its period totals start again at zero.
  EXPECT_EQ(totals(b, "1300"),
            (AccountTotals{cents(20000), cents(30000), cents(10000), cents(30000), cents(10000)}));
  EXPECT_EQ(totals(b, "8000"),
            (AccountTotals{cents(20000), cents(0), cents(0), cents(0), cents(0)}));
}

}  // namespace
}  // namespace tallymoor
