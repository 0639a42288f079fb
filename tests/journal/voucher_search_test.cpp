/*
 * Checks the journal search and insert against plain linear models on random sorted journals, and
 * checks that each journal operation throws JournalOrderError, naming the file and leaving it
 * unchanged, once it meets lines out of voucher order. journalOrderProblem is tested separately
 * for reporting the first pair out of order. JournalOnDisk writes the given lines to a journal
 * file and reads them back for comparison.
 */
#include "journal/voucher_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "journal/journal_fixture.h"
#include "journal/journal_order.h"
#include "journal/voucher_navigation.h"
#include "journal/voucher_writes.h"

namespace tallymoor {
namespace {

using testing::joined;
using testing::JournalOnDisk;
using testing::Line;
using testing::voucher;

// The journal's own way of finding a voucher: scan from the last line backwards to the
// first line whose key is equal or smaller. Equal: the voucher's lines run back from
// there; smaller: the voucher would go after it.
VoucherRun backwardScan(const std::vector<Line>& lines, const VoucherKey& key) {
  // On an absent key this returns the insert position with count 0. Example: keys A, A, C and key
  // B: C is greater, A smaller, giving {2, 0}; key A gives {0, 2}.
  std::size_t i = lines.size();
  while (i > 0) {
    const VoucherKey k(lines[i - 1].date, lines[i - 1].entry);
    if (k == key) {
      std::size_t first = i - 1;
      while (first > 0 && VoucherKey(lines[first - 1].date, lines[first - 1].entry) == key) --first;
      return {first, i - first};
    }
    if (k < key) break;
    --i;
  }
  return {i, 0};
}

// The journal's own insert: grow by n, move lines up while their key is greater, write the
// new lines into the gap.
std::vector<Line> insertByMoving(std::vector<Line> lines, const std::vector<Line>& added) {
  // All added lines take the first one's key; they go after every line whose key is smaller or
  // equal, so an existing run of an equal key stays ahead of them.
  const VoucherKey key(added.front().date, added.front().entry);
  std::size_t at = lines.size();
  while (at > 0 && key < VoucherKey(lines[at - 1].date, lines[at - 1].entry)) --at;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  return lines;
}

// Keys from a small alphabet, so that runs, shared prefixes and "10" against "9" are common.
VoucherKey randomKey(std::mt19937& random) {
  // "2024011" is shorter than the other dates, for prefix ordering; the modulo bounds below match
  // the array sizes of 5 and 9.
  static const char* dates[] = {"20240101", "20240102", "20240110", "2024011", "20241231"};
  static const char* entries[] = {"", "1", "10", "9", "A", "A1", "b", "\xE9", "10/2"};
  return {dates[random() % 5], entries[random() % 9]};
}

TEST(FindVoucher, GivesWhatTheBackwardScanGivesOnRandomJournals) {
  // A fixed seed makes a failing round reproducible.
  std::mt19937 random(20240517);
  for (int round = 0; round < 60; ++round) {
    std::vector<VoucherKey> keys(random() % 40);
    for (auto& k : keys) k = randomKey(random);
    // Sorting by VoucherKey's own ordering gives a journal in voucher order, with repeated keys
    // forming runs.
    std::sort(keys.begin(), keys.end());
    std::vector<Line> lines;
    for (std::size_t i = 0; i < keys.size(); ++i)
      lines.push_back({keys[i].date(), keys[i].entryNumber(), std::to_string(i)});
    JournalOnDisk journal(lines);
    for (int probe = 0; probe < 25; ++probe) {
      const VoucherKey key = randomKey(random);
      SCOPED_TRACE("round " + std::to_string(round) + " key " + key.text());
      const VoucherRun expected = backwardScan(lines, key);
      const VoucherRun found = findVoucher(journal.file(), key);
      ASSERT_EQ(found.first, expected.first);
      ASSERT_EQ(found.count, expected.count);
    }
    const VoucherKey key = randomKey(random);
    // 1 to 8 lines, within what one insert accepts.
    const auto added = voucher(key.date(), key.entryNumber(), "new", 1 + random() % 8);
    insertVoucherLines(journal.file(), testing::recordsOf(added));
    // The model applies the same single insert to the in-memory lines, and the file must match it.
    ASSERT_EQ(journal.lines(), insertByMoving(lines, added)) << "round " << round;
  }
}

TEST(JournalOrder, AnOperationThatMeetsLinesOutOfOrderStopsWithoutWriting) {
  // "20240110 B" was moved before "20240105 A" by another program.
  const auto a = voucher("20240105", "A", "a", 2);
  const auto b = voucher("20240110", "B", "b", 2);
  const auto c = voucher("20240115", "C", "c", 2);
  const std::vector<Line> swapped = joined({b, a, c});
  struct Case {
    const char* name;
    std::function<void(RecordFile&)> operation;
  };
  // Any link call fails the test: the removal must throw before undoing anything.
  struct NoLinks : JournalLinks {
    void raisePaidAmount(const InvoiceKey&, double) override { ADD_FAILURE(); }
    void markPayment(const PaymentKey&) override { ADD_FAILURE(); }
    void markInvoice(const InvoiceKey&) override { ADD_FAILURE(); }
    void lowerPaidAmount(const InvoiceKey&, double) override { ADD_FAILURE(); }
    void unmarkPayment(const PaymentKey&) override { ADD_FAILURE(); }
    void unmarkInvoice(const InvoiceKey&) override { ADD_FAILURE(); }
  };
  const Case cases[] = {
      {"find",
       [](RecordFile& f) {
         findVoucher(f, {"20240105", "A"});
       }},
      {"insert",
       [](RecordFile& f) {
         insertVoucherLines(f, testing::recordsOf(voucher("20240107", "X", "x", 1)));
       }},
      {"remove",
       [](RecordFile& f) {
         NoLinks links;
         removeVoucher(f, {"20240105", "A"}, links);
       }},
      {"read next",
       [](RecordFile& f) {
         readNextVoucher(f, {"20240101", ""});
       }},
      {"read previous",
       [](RecordFile& f) {
         readPreviousVoucher(f, {"20240106", ""});
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each operation gets a fresh copy of the swapped journal.
    JournalOnDisk journal(swapped);
    const std::string before = journal.bytes();
    try {
      k.operation(journal.file());
      ADD_FAILURE() << "no JournalOrderError";
    } catch (const JournalOrderError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(journal.path()));
      EXPECT_THAT(e.what(), ::testing::HasSubstr("is not in voucher order"));
    }
    // Reopened before reading so the comparison sees what is on disk.
    journal.reopen();
    EXPECT_EQ(journal.bytes(), before);
  }
}

TEST(JournalOrder, TheFullCheckNamesTheFirstPairOutOfOrder) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string expected;  // part of the message; empty: in order
  };
  std::vector<Line> far;
  for (int i = 0; i < 500; ++i) far.push_back({"20240101", std::to_string(1000 + i), "x"});
  std::swap(far[300], far[301]);
  const Case cases[] = {
      {"in order, with runs and \"10\" before \"9\"",
       joined({voucher("20240110", "10", "a", 3), voucher("20240110", "9", "b", 2)}), ""},
      {"an empty journal", {}, ""},
      {"\"9\" before \"10\"",
       joined({voucher("20240110", "9", "b", 2), voucher("20240110", "10", "a", 1)}),
       "line 2 (date and entry number \"20240110\" \"9\") sorts after line 3"},
      {"one pair far from any search point", far, "line 301"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JournalOnDisk journal(c.lines);
    const auto problem = journalOrderProblem(journal.file());
    if (c.expected.empty()) {
      // The streamed *problem is only evaluated when the expectation fails, that is when problem
      // holds a value.
      EXPECT_FALSE(problem) << *problem;
    } else {
      ASSERT_TRUE(problem);
      EXPECT_THAT(*problem, ::testing::HasSubstr(c.expected));
      EXPECT_THAT(*problem, ::testing::HasSubstr(journal.path()));
    }
  }
}

}  // namespace
}  // namespace tallymoor
