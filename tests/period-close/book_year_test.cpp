// A whole book year closed period by period and undone again: the year rolls over, the next
// year opens with the balances the last one closed with, and an undone freeze done again
// gives the same files byte for byte.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "journal/blank_padded_text.h"
#include "journal/voucher_key.h"
#include "period-close/period_close_fixture.h"
#include "period-close/period_freeze.h"
#include "period-close/period_unfreeze.h"
#include "reports/account_placement.h"
#include "reports/period_balances.h"
#include "reports/period_bounds.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

using testing::bookYear;
using testing::FileContents;
using testing::kCloseStamp;

Money cents(double amount) { return Money::of(amount); }

std::string month(int m) { return std::string(m < 10 ? "0" : "") + std::to_string(m); }

std::string trimmed(const std::string& text) { return std::string(withoutTrailingBlanks(text)); }

class BookYearTest : public testing::PeriodCloseBooks {
 protected:
  // The book year 2024 in months, period 1 current, and in each month a sale and a cost.
  BookYearTest() {
    writeSettings(bookYear("20240101", 12, "2023", "12/12", "2024", "01/12"));
    post("20240101", "OPEN", "1000", "0800", 1000);
    for (int m = 1; m <= 12; ++m) {
      post("2024" + month(m) + "05", "S" + month(m), "1000", "8000", sale(m));
      post("2024" + month(m) + "20", "C" + month(m), "4000", "1000", cost(m));
    }
  }
  static double sale(int m) { return 100 + m + 0.37 * m; }
  static double cost(int m) { return 10.0 * m + 0.05; }
  static Money profitOf(int m) { return cents(sale(m)) - cents(cost(m)); }

  // Freezes the months of 2024 from `first` to `last`, keeping the files after each.
  void freezeMonths(int first, int last) {
    for (int m = first; m <= last; ++m) {
      const PeriodFreeze frozen = freezePeriod(store_, "2024-" + month(m) + "/12", kCloseStamp);
      ASSERT_TRUE(frozen.frozen()) << m << ": " << frozen.failure;
      afterFreeze_[m] = contents();
    }
  }

  // The balances of the period `label` under the settings the files hold now.
  PeriodBalances balancesOf(const std::string& label, AccountPlacement& placement,
                            std::vector<GlAccountRecord>& accounts,
                            std::vector<GlCategoryRecord>& categories) {
    const AdminSettingsRecord s = settings();
    const std::vector<FreezeRecord> records = freezes();
    const PeriodBoundsResult bounds = periodBounds(label, s, records);
    EXPECT_TRUE(bounds.bounds) << bounds.problem;
    accounts = accounts_;
    categories = categories_;
    placement = placeAccounts(categories, accounts, *bounds.bounds);
    FileSet set(store_, "JVO");
    return computePeriodBalances(placement, *bounds.bounds, label, records,
                                 store_.file(FileCode::JVO));
  }

  std::map<int, FileContents> afterFreeze_;
};

TEST_F(BookYearTest, AYearClosedMonthByMonthRollsOverWithItsBalances) {
  freezeMonths(1, 12);
  const AdminSettingsRecord s = settings();
  EXPECT_EQ(s.approvedYear, "2024");
  EXPECT_EQ(s.currentYear, "2025");
  EXPECT_EQ(s.currentPeriod, "01/12");
  EXPECT_EQ(s.startDate, "20250101");
  EXPECT_EQ(s.endDate, "20251231");
  EXPECT_EQ(s.periodStarts[1], "20250201");

  // Each month's result voucher holds what that month added to the result.
  Money yearProfit;
  std::vector<JournalLineRecord> lines = systemLines();
  ASSERT_EQ(lines.size(), 2u * 12 + 2);
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    const JournalLineRecord& transfer = lines[static_cast<std::size_t>(2 * (m - 1))];
    EXPECT_EQ(trimmed(transfer.lineText), " 2024/" + month(m) + "/12");
    // A loss (December) is netted to the credit side.
    EXPECT_EQ(cents(transfer.debit) - cents(transfer.credit), profitOf(m));
    yearProfit += profitOf(m);
  }
  // The year's result moves to the retained profit on the first day of 2025.
  const JournalLineRecord& yearLine = lines[24];
  EXPECT_EQ(yearLine.date, "20250101");
  EXPECT_EQ(cents(yearLine.debit) - cents(yearLine.credit), yearProfit);
  EXPECT_EQ(trimmed(lines[25].accountNumber), "0900");

  // The next year opens every account with its closing balance; the income statement's
  // totals of the year start from nothing.
  const FreezeRecord december = freezes().back();
  AccountPlacement placement;
  std::vector<GlAccountRecord> accounts;
  std::vector<GlCategoryRecord> categories;
  const PeriodBalances january = balancesOf("2025-01/12", placement, accounts, categories);
  for (std::size_t i = 0; i < placement.accounts.size(); ++i) {
    const GlAccountRecord& account = *placement.accounts[i].account;
    SCOPED_TRACE(account.number);
    // The profit and the transfer account show the result, not balances of their own.
    if (placement.accounts[i].side == 'P' || placement.accounts[i].side == 'T') continue;
    const FreezeAccountEntry* closed = freezeEntryOf(december, account.number);
    ASSERT_NE(closed, nullptr);
    const Money closing = cents(closed->closingNormal) - cents(closed->closingOpposite);
    EXPECT_EQ(january.accounts[i].yearOpening, closing);
    if (!placement.categories[placement.accounts[i].category].balanceSheet) {
      EXPECT_EQ(january.accounts[i].openingNormal, Money());
    }
  }
}

TEST_F(BookYearTest, AnUndoneFreezeDoneAgainGivesTheSameFiles) {
  freezeMonths(1, 12);
  const FileContents closed = contents();
  const PeriodUnfreeze undone = unfreezeLastPeriod(store_, kCloseStamp);
  ASSERT_TRUE(undone.done()) << undone.failure;
  EXPECT_TRUE(undone.yearMovedBack);
  EXPECT_EQ(undone.vouchersRemoved, 2u);
  // Back to the files after November, book year and period table included.
  EXPECT_EQ(contents(), afterFreeze_[11]);
  const AdminSettingsRecord s = settings();
  EXPECT_EQ(s.startDate, "20240101");
  EXPECT_EQ(s.endDate, "20241231");
  EXPECT_EQ(s.periodStarts[12], "20250101");
  EXPECT_EQ(s.periodStarts[5], "20240601");

  const PeriodFreeze again = freezePeriod(store_, "2024-12/12", kCloseStamp);
  ASSERT_TRUE(again.frozen()) << again.failure;
  EXPECT_EQ(contents(), closed);
}

TEST_F(BookYearTest, UnfreezingAFreezeInsideTheYearLeavesTheBookYear) {
  freezeMonths(1, 5);
  // A result voucher of the older kind on the same day goes as well.
  post("20240531", "{SYSTEM}", "0995", "0990", 1, PostingMode::Profit);
  const PeriodUnfreeze undone = unfreezeLastPeriod(store_, kCloseStamp);
  ASSERT_TRUE(undone.done()) << undone.failure;
  EXPECT_EQ(undone.label, "2024-05/12");
  EXPECT_FALSE(undone.yearMovedBack);
  EXPECT_FALSE(undone.startState);
  EXPECT_EQ(undone.vouchersRemoved, 2u);
  EXPECT_EQ(contents(), afterFreeze_[4]);
  const AdminSettingsRecord s = settings();
  EXPECT_EQ(s.lastClosedPeriod, "04/12");
  EXPECT_EQ(s.currentPeriod, "05/12");
  EXPECT_EQ(s.startDate, "20240101");
}

TEST_F(BookYearTest, UndoingTheOnlyFreezeResetsTheBookYear) {
  freezeMonths(1, 1);
  const PeriodUnfreeze undone = unfreezeLastPeriod(store_, kCloseStamp);
  ASSERT_TRUE(undone.done()) << undone.failure;
  EXPECT_TRUE(undone.startState);
  EXPECT_TRUE(freezes().empty());
  EXPECT_TRUE(systemLines().empty());
  const AdminSettingsRecord s = settings();
  EXPECT_EQ(s.startDate, "20080101");
  EXPECT_EQ(s.endDate, "20081231");
  EXPECT_EQ(s.periodCount, 4);
  EXPECT_EQ(s.periodStarts[1], "20080401");
  EXPECT_EQ(s.currentYear, "2008");
  EXPECT_EQ(s.currentPeriod, "00/00");
  EXPECT_TRUE(s.lastClosedPeriod.empty());
  EXPECT_TRUE(s.approvedYear.empty());
}

TEST_F(BookYearTest, NeitherRunsInsideAnotherActionsOpenSet) {
  freezeMonths(1, 2);
  const FileContents before = contents();
  {
    FileSet other(store_, "GLA");
    ASSERT_TRUE(other.ok());
    const PeriodFreeze frozen = freezePeriod(store_, "2024-03/12", kCloseStamp);
    EXPECT_EQ(frozen.failure, kCloseInsideOpenSet);
    EXPECT_FALSE(frozen.frozen());
    const PeriodUnfreeze undone = unfreezeLastPeriod(store_, kCloseStamp);
    EXPECT_EQ(undone.failure, kCloseInsideOpenSet);
    EXPECT_FALSE(undone.done());
    EXPECT_TRUE(store_.isSetOpen());
  }
  EXPECT_EQ(contents(), before);
}

class UnfreezeHistoryTest : public testing::PeriodCloseBooks {};

FreezeRecord historyRecord(const std::string& label, const std::string& from, const std::string& to,
                           const std::string& currentPeriod) {
  FreezeRecord r;
  r.periodLabel = label;
  r.fromDate = from;
  r.toDate = to;
  r.previousEnd = "20231231";
  r.approvedYear = "2023";
  r.currentYear = "2024";
  r.currentPeriod = currentPeriod;
  return r;
}

TEST_F(UnfreezeHistoryTest, ANoPeriodStatusIsNoYearEnd) {
  // The last freeze was made while no period was current ("00/00"): undoing it keeps the
  // book year and the vouchers on its first day.
  AdminSettingsRecord s = bookYear("20240101", 4, "2023", "01/01", "2024", "01/04");
  writeSettings(s);
  writeFreezes({historyRecord("2023-01/01", "20231201", "20231231", "01/01"),
                historyRecord("2023-01/01", "20231231", "20240101", "00/00")});
  post("20240101", "! SYSTEM", "0990", "0900", 5, PostingMode::Profit);
  const PeriodUnfreeze undone = unfreezeLastPeriod(store_, kCloseStamp);
  ASSERT_TRUE(undone.done()) << undone.failure;
  EXPECT_FALSE(undone.yearMovedBack);
  const AdminSettingsRecord after = settings();
  EXPECT_EQ(after.startDate, s.startDate);
  EXPECT_EQ(after.endDate, s.endDate);
  EXPECT_EQ(after.periodStarts, s.periodStarts);
  EXPECT_EQ(after.currentPeriod, "00/00");
  EXPECT_EQ(systemLines().size(), 2u);
}

TEST_F(UnfreezeHistoryTest, AShortHistoryStopsAtTheFirstRecordAndDividesTheRestOfTheYear) {
  // A year end of four quarters with only two freezes before the roll-over: the history
  // gives the last two quarters; the first two have no record to come from and take the
  // regular quarters of the year that ended.
  writeSettings(bookYear("20250101", 4, "2024", "04/04", "2025", "01/04"));
  writeFreezes({historyRecord("2024-03/04", "20240701", "20241001", "03/04"),
                historyRecord("2024-04/04", "20241001", "20250101", "04/04")});
  const PeriodUnfreeze undone = unfreezeLastPeriod(store_, kCloseStamp);
  ASSERT_TRUE(undone.done()) << undone.failure;
  EXPECT_TRUE(undone.yearMovedBack);
  const AdminSettingsRecord& after = undone.settings;
  EXPECT_EQ(after.startDate, "20240101");
  EXPECT_EQ(after.endDate, "20241231");
  const std::vector<std::string> slots(after.periodStarts.begin(), after.periodStarts.begin() + 5);
  EXPECT_EQ(slots,
            (std::vector<std::string>{"20240101", "20240401", "20240701", "20241001", "20250101"}));
}

}  // namespace
}  // namespace tallymoor
