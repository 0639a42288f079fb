// Freezes and unfreezes in real processes killed at random moments, and a second copy of the
// program posting into the period being frozen: the freeze file, the settings and the system
// vouchers always agree, each step wholly done or not at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <random>

#include "integrity/integrity_check.h"
#include "journal/first_open_date.h"
#include "period-close/freeze_status.h"
#include "period-close/period_close_fixture.h"
#include "period-close/period_freeze.h"
#include "period-close/period_unfreeze.h"
#include "reports/period_labels.h"
#include "support/child_process.h"
#include "support/killed_writer.h"

namespace tallymoor {
namespace {

using testing::bookYear;
using testing::FileContents;
using testing::kCloseStamp;

constexpr int kFreezes = 6;  // the four quarters of 2024 and two of 2025
constexpr int kRounds = 20;

std::int64_t cents(double amount) { return std::llround(amount * 100); }

// The label the report form offers next, from the files as they are.
std::string nextLabel(RecordStore& store) {
  FileSet set(store, "FRZ;ADS");
  const AdminSettingsRecord s = storedSettings(store.file(FileCode::ADS));
  const auto last = readLastFreezeRecord(store.file(FileCode::FRZ));
  return nextPeriodLabel(last ? last->periodLabel : std::string(), s.currentYear, s.currentPeriod);
}

std::size_t freezeCount(const FileContents& c) { return c.freezes.size() / FreezeRecord::kSize; }

class PeriodCloseProcessTest : public testing::PeriodCloseBooks {
 protected:
  // Two book years in quarters with a sale and a cost in each quarter; the files after each
  // of the freezes, made one after the other, are the only states a kill may leave.
  PeriodCloseProcessTest() {
    writeSettings(bookYear("20240101", 4, "2023", "", "2024", "01/04"));
    post("20240101", "OPEN", "1000", "0800", 500);
    for (const char* year : {"2024", "2025"})
      for (const char* quarter : {"0210", "0510", "0810", "1110"}) {
        post(std::string(year) + quarter, std::string("S") + quarter, "1000", "8000", 77.77);
        post(std::string(year) + quarter, std::string("C") + quarter, "4000", "1000", 12.34);
      }
    states_.push_back(contents());
    for (int k = 1; k <= kFreezes; ++k) {
      const PeriodFreeze frozen = freezePeriod(store_, nextLabel(store_), kCloseStamp);
      EXPECT_TRUE(frozen.frozen()) << frozen.failure;
      states_.push_back(contents());
    }
  }

  // Kills a child that freezes forward (or unfreezes backward) from `start`, turning round at
  // the ends, and checks the files after each kill.
  void killRounds(bool forward) {
    std::mt19937_64 random(forward ? 7 : 11);
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(round);
      const int start = forward ? round % kFreezes : kFreezes - round % (kFreezes - 1);
      restore(states_[static_cast<std::size_t>(start)]);
      bool up = forward;
      const std::string dir = dir_.path();
      const std::string admin = store_.administrationDirectory;
      testing::runKilledWriter(
          [&](std::uint32_t) {
            RecordStore store(dir);
            store.administrationDirectory = admin;
            std::size_t count = 0;
            {
              FileSet set(store, "FRZ");
              count = store.file(FileCode::FRZ).size();
            }
            if (up && count == kFreezes) up = false;
            if (!up && count == 1) up = true;
            if (up) return freezePeriod(store, nextLabel(store), kCloseStamp).frozen();
            return unfreezeLastPeriod(store, kCloseStamp).done();
          },
          1, random, 40000);
      const FileContents after = contents();
      const std::size_t k = freezeCount(after);
      ASSERT_GE(k, 1u);
      ASSERT_LE(k, static_cast<std::size_t>(kFreezes));
      EXPECT_TRUE(after == states_[k])
          << "the files after a kill with " << k << " freezes are not those of that many freezes";
      EXPECT_FALSE(std::filesystem::exists(path("freeze.vlt.rollback")));
      // The administration's own check finds freeze file, settings and vouchers in step.
      AdminSettingsRecord settings;
      {
        FileSet set(store_, "ADS");
        ASSERT_TRUE(set.ok());
        settings = storedSettings(store_.file(FileCode::ADS));
      }
      const IntegrityReport check = checkIntegrity(store_, settings);
      EXPECT_TRUE(check.ok()) << (check.faults.empty() ? check.message
                                                       : check.faults.front().kind + " " +
                                                             check.faults.front().text);
    }
  }

  std::vector<FileContents> states_;
};

TEST_F(PeriodCloseProcessTest, AFreezeKilledAtAnyMomentIsWhollyDoneOrNotAtAll) { killRounds(true); }

TEST_F(PeriodCloseProcessTest, AnUnfreezeKilledAtAnyMomentIsWhollyDoneOrNotAtAll) {
  killRounds(false);
}

TEST_F(PeriodCloseProcessTest, AVoucherPostedWhileThePeriodIsFrozenIsInTheFreezeOrRefused) {
  restore(states_[0]);
  const std::string dir = dir_.path();
  const std::string admin = store_.administrationDirectory;
  // The second copy: posts sales into the first quarter, each checked against the first
  // open date under the same locks as the posting, until the journal refuses one.
  const pid_t child = testing::startInChild([&] {
    RecordStore store(dir);
    store.administrationDirectory = admin;
    for (int n = 0; n < 5000; ++n) {
      // A person between two vouchers: the other copy gets its turn at the locks.
      ::usleep(1000);
      FileSet set(store, "FRZ;ADS;JVO;INV;PAY");
      if (!set.ok()) continue;
      const Date open = firstOpenDate(storedSettings(store.file(FileCode::ADS)));
      VoucherDraft draft;
      draft.bookingDate = TextToDate("20240320");
      draft.entryNumber = "P" + std::to_string(n);
      draft.rows = {{"", "1000", "", "", 1.01, 0, false}, {"", "8000", "", "", 0, 1.01, false}};
      DocumentLinks links(store);
      const VoucherPosting posted =
          postVoucher(store, draft, PostingMode::Add, open, kCloseStamp, links);
      if (posted.result == VoucherPosting::Result::Refused) return 0;
      if (posted.result != VoucherPosting::Result::Saved) return 3;
    }
    return 4;
  });
  ::usleep(20000);
  const PeriodFreeze frozen = freezePeriod(store_, "2024-01/04", kCloseStamp);
  const testing::ChildEnd end = testing::waitForChild(child);
  ASSERT_TRUE(frozen.frozen()) << frozen.failure << frozen.message;
  EXPECT_TRUE(end.exitedWith(0)) << "the second copy never met the frozen period: " << end;

  // The frozen balances are those of the journal as it is now: every voucher of the quarter
  // posted by the second copy went in before the freeze.
  std::map<std::string, std::int64_t> movement;
  int posted = 0;
  for (const JournalLineRecord& l : journal()) {
    if (keyOf(l).isSystemKey() || l.date >= "20240401") continue;
    movement[std::string(l.accountNumber.substr(0, 4))] += cents(l.debit) - cents(l.credit);
    if (l.entryNumber.starts_with("P")) ++posted;
  }
  EXPECT_GT(posted, 0) << "the second copy posted nothing before the freeze";
  const FreezeRecord record = freezes().back();
  for (const char* number : {"1000", "8000", "4000", "0800"}) {
    SCOPED_TRACE(number);
    const FreezeAccountEntry* entry = freezeEntryOf(record, number);
    ASSERT_NE(entry, nullptr);
    const std::int64_t debitSide =
        entry->typeLetter == "D" ? cents(entry->closingNormal) - cents(entry->closingOpposite)
                                 : cents(entry->closingOpposite) - cents(entry->closingNormal);
    EXPECT_EQ(debitSide, movement[number]);
  }
}

}  // namespace
}  // namespace tallymoor
