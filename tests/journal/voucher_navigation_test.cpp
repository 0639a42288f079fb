/*
 * Tests the voucher navigation on an open RecordFile. readLastVoucher, readPreviousVoucher,
 * readNextVoucher and selectVoucher each return a step and an optional loaded voucher. The voucher
 * holds at most 8 lines, together with its true line count, its first record index and its key.
 * For each case, JournalOnDisk writes the lines to a fresh file and opens it.
 */
#include "journal/voucher_navigation.h"

#include <gtest/gtest.h>

#include "journal/journal_fixture.h"

namespace tallymoor {
namespace {

using testing::joined;
using testing::JournalOnDisk;
using testing::Line;
using testing::voucher;

// On 20240110, "10" sorts before "9" as bytes, so kJournal in the order A, B, C is in key order.
const auto kA = voucher("20240105", "A", "a", 2);
const auto kB = voucher("20240110", "10", "b", 3);
const auto kC = voucher("20240110", "9", "c", 1);
const auto kJournal = joined({kA, kB, kC});

std::vector<Line> loadedLines(const std::optional<LoadedVoucher>& v) {
  return v ? testing::linesOf(v->lines) : std::vector<Line>{};
}

TEST(ReadLastVoucher, LoadsEveryLineOfTheLastVoucherInFileOrder) {
  struct Case {
    const char* name;
    std::vector<Line> journal;
    VoucherStep step;
    std::vector<Line> lines;
    std::size_t lineCount;
  };
  const auto eight = voucher("20240111", "E", "e", 8);
  // Eleven lines test the cap: only the first 8 are loaded, but the line count stays 11 and
  // overlong() is true.
  const auto eleven = voucher("20240111", "E", "e", 11);
  const Case cases[] = {
      {"a last voucher of 3 lines", joined({kA, kB}), VoucherStep::Loaded, kB, 3},
      {"a last voucher of 1 line", kJournal, VoucherStep::Loaded, kC, 1},
      {"an 8-line voucher whole", joined({kA, eight}), VoucherStep::Loaded, eight, 8},
      {"more than 8 lines: the first 8 and the true count", joined({kA, eleven}),
       VoucherStep::Loaded, voucher("20240111", "E", "e", 8), 11},
      {"an empty journal", {}, VoucherStep::NoRecords, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JournalOnDisk journal(c.journal);
    const VoucherRead read = readLastVoucher(journal.file());
    EXPECT_EQ(read.step, c.step);
    EXPECT_EQ(loadedLines(read.voucher), c.lines);
    if (!read.voucher) continue;
    EXPECT_EQ(read.voucher->lineCount, c.lineCount);
    EXPECT_EQ(read.voucher->overlong(), c.lineCount > 8);
    // firstRecord is the index of the voucher's first line. For kA followed by eleven, that is 13
    // − 11 = 2.
    EXPECT_EQ(read.voucher->firstRecord, c.journal.size() - c.lineCount);
  }
}

TEST(ReadPreviousAndNextVoucher, StepByKeyOverTheWholeJournal) {
  struct Case {
    const char* name;
    bool next;
    std::string date;
    std::string entry;
    VoucherStep step;
    std::vector<Line> lines;
  };
  // Previous of (20240107, "") finds kA, the last key below it. Previous of the first voucher
  // reports AtStart and loads kA again. A key before every voucher reports AtStart and loads
  // nothing. Next of (20240105, "B") finds kB, because "B" sorts after kA's "A" on the same date.
  const Case cases[] = {
      {"previous of the last", false, "20240110", "9", VoucherStep::Loaded, kB},
      {"previous of \"10\" is the voucher before it", false, "20240110", "10", VoucherStep::Loaded,
       kA},
      {"previous of a key between vouchers", false, "20240107", "", VoucherStep::Loaded, kA},
      {"previous of a key after every voucher", false, "20991231", "", VoucherStep::Loaded, kC},
      {"previous of the first voucher loads it again", false, "20240105", "A", VoucherStep::AtStart,
       kA},
      {"previous of a key before every voucher keeps the form",
       false,
       "20240101",
       "",
       VoucherStep::AtStart,
       {}},
      {"next of the first", true, "20240105", "A", VoucherStep::Loaded, kB},
      {"next of \"10\" is \"9\"", true, "20240110", "10", VoucherStep::Loaded, kC},
      {"next of a key before every voucher", true, "20240101", "", VoucherStep::Loaded, kA},
      {"next of a key between vouchers", true, "20240105", "B", VoucherStep::Loaded, kB},
      {"next of the last", true, "20240110", "9", VoucherStep::AtEnd, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JournalOnDisk journal(kJournal);
    const VoucherKey current(c.date, c.entry);
    const VoucherRead read = c.next ? readNextVoucher(journal.file(), current)
                                    : readPreviousVoucher(journal.file(), current);
    EXPECT_EQ(read.step, c.step);
    EXPECT_EQ(loadedLines(read.voucher), c.lines);
  }
}

TEST(ReadPreviousAndNextVoucher, AnEmptyJournalHasNoRecords) {
  JournalOnDisk journal(std::vector<Line>{});
  // An empty journal reports NoRecords, not AtStart or AtEnd.
  EXPECT_EQ(readPreviousVoucher(journal.file(), {"20240101", "A"}).step, VoucherStep::NoRecords);
  EXPECT_EQ(readNextVoucher(journal.file(), {"20240101", "A"}).step, VoucherStep::NoRecords);
}

TEST(ReadNextVoucher, StepsOverARunOfMoreThan8LinesWhole) {
  const auto eleven = voucher("20240107", "I", "i", 11);
  JournalOnDisk journal(joined({kA, eleven, kB}));
  // Next of kA lands on the 11-line run and counts all 11 lines although it loads only 8.
  const VoucherRead run = readNextVoucher(journal.file(), {"20240105", "A"});
  ASSERT_TRUE(run.voucher);
  EXPECT_EQ(run.voucher->lineCount, 11u);
  EXPECT_TRUE(run.voucher->overlong());
  EXPECT_EQ(loadedLines(run.voucher), voucher("20240107", "I", "i", 8));
  // Stepping next from the run's own key passes over all 11 lines to kB, and previous of kB's key
  // loads the run's first 8 lines.
  EXPECT_EQ(loadedLines(readNextVoucher(journal.file(), run.voucher->key).voucher), kB);
  EXPECT_EQ(loadedLines(readPreviousVoucher(journal.file(), {"20240110", "10"}).voucher),
            voucher("20240107", "I", "i", 8));
}

TEST(SelectVoucher, LandsOnTheKeyOrTheNextOneAndSaysWhereItStopped) {
  struct Case {
    const char* name;
    std::vector<Line> journal;
    Date date;
    std::string entry;
    std::vector<Line> lines;
    bool atStart;
    bool atEnd;
    std::string shownDate;
    std::string shownEntry;
  };
  using std::chrono::year, std::chrono::month, std::chrono::day;
  const Date jan10{year(2024), month(1), day(10)};
  // On jan10, "1" sorts before "10", so it lands on kB. After every voucher, kC stays shown with
  // atEnd set. With an empty journal, both flags are true and the shown key is the date one day
  // back: 2024 is a leap year, so that is 20240229, with an empty entry number.
  const Case cases[] = {
      {"the exact key", kJournal, jan10, "10", kB, false, false, "20240110", "10"},
      {"between keys: the next one", kJournal, jan10, "1", kB, false, false, "20240110", "10"},
      {"the first voucher exactly", kJournal, Date{year(2024), month(1), day(5)}, "A", kA, true,
       false, "20240105", "A"},
      {"before every voucher: the first", kJournal, Date{year(2024), month(1), day(1)}, "", kA,
       true, false, "20240105", "A"},
      {"after every voucher: the last stays shown", kJournal, Date{year(2024), month(2), day(1)},
       "", kC, false, true, "20240110", "9"},
      {"an empty journal: the date one day back, no entry number",
       {},
       Date{year(2024), month(3), day(1)},
       "X",
       {},
       true,
       true,
       "20240229",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JournalOnDisk journal(c.journal);
    const VoucherSelection s = selectVoucher(journal.file(), c.date, c.entry);
    EXPECT_EQ(loadedLines(s.voucher), c.lines);
    EXPECT_EQ(s.atStart, c.atStart);
    EXPECT_EQ(s.atEnd, c.atEnd);
    EXPECT_EQ(s.shownKey.date(), c.shownDate);
    EXPECT_EQ(s.shownKey.entryNumber(), c.shownEntry);
  }
}

}  // namespace
}  // namespace tallymoor
