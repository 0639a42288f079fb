/*
 * Checks accountMovementSince against a small journal written to disk. For an account number and
 * an optional start date it yields four things: how many lines match, the first and last of their
 * dates, and debit minus credit in cents. The table test pins down that start dates are inclusive
 * and that blank-padded numbers must match exactly. The other tests cover an empty journal and a
 * journal whose dates are out of order.
 */
#include "journal/account_movement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/blank_padded_text.h"
#include "journal/journal_fixture.h"
#include "journal/journal_order.h"
#include "support/money_literals.h"

namespace tallymoor {
namespace {

using testing::JournalOnDisk;

// A line of `account` dated `date`, stored blank-padded as the journal form stores it.
JournalLineRecord line(const std::string& date, const std::string& account, double debit,
                       double credit, const std::string& entry = "1") {
  JournalLineRecord r;
  r.date = date;
  r.entryNumber = entry;
  r.accountNumber = blankPadded(account, JournalLineRecord::kAccountNumberWidth);
  r.debit = debit;
  r.credit = credit;
  return r;
}

// Dates ascend through the list, as the search expects. Account 1000 has five lines, counting
// "1000 ", whose trailing blank vanishes once padded to width. "100", "10000" and " 1000" are each
// a different account.
const std::vector<JournalLineRecord> kJournal = {
    line("20230105", "1000", 100.10, 0),    line("20230105", "8000", 0, 100.10),
    line("20231231", "1000", 0, 40.05),     line("20231231", "10000", 7, 0),
    line("20240101", "1000", 0.01, 0, "A"), line("20240101", "100", 0, 0.01, "A"),
    line("20240315", "1000", 0, 1000, "B"), line("20240315", "1000 ", 3.33, 0, "B"),
    line("20240316", " 1000", 5, 0, "C"),
};

TEST(AccountMovementTest, LinesOfTheAccountFromTheDateOnAreCountedAndSummedInCents) {
  struct Case {
    const char* name;
    std::string account;
    std::string from;
    AccountMovement expected;
  };
  // For every line of 1000 the total is 10010 − 4005 + 1 − 100000 + 333 = −93661 cents. A start
  // date equal to a line's date takes that line in, so 20231231 leaves four lines.
  const std::vector<Case> cases = {
      {"every line without a date",
       "1000",
       "",
       {5, "20230105", "20240315", cents(10010 - 4005 + 1 - 100000 + 333)}},
      {"from a date between lines",
       "1000",
       "20231231",
       {4, "20231231", "20240315", cents(-4005 + 1 - 100000 + 333)}},
      {"from the first line's date",
       "1000",
       "20230105",
       {5, "20230105", "20240315", cents(10010 - 4005 + 1 - 100000 + 333)}},
      {"from a later date",
       "1000",
       "20240101",
       {3, "20240101", "20240315", cents(1 - 100000 + 333)}},
      {"a prefix of a number is another account",
       "100",
       "",
       {1, "20240101", "20240101", cents(-1)}},
      {"a longer number is another account", "10000", "", {1, "20231231", "20231231", cents(700)}},
      {"a leading blank is part of the number",
       " 1000",
       "",
       {1, "20240316", "20240316", cents(500)}},
      {"no line of the account", "9999", "", {}},
      {"a date after the last line", "1000", "20250101", {}},
      {"an empty number names no line", "", "", {}},
  };
  JournalOnDisk journal(kJournal);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(accountMovementSince(journal.file(), c.account, c.from), c.expected);
  }
}

TEST(AccountMovementTest, AnEmptyJournalHoldsNoMovement) {
  JournalOnDisk journal(std::vector<JournalLineRecord>{});
  EXPECT_EQ(accountMovementSince(journal.file(), "1000", ""), AccountMovement{});
  EXPECT_EQ(accountMovementSince(journal.file(), "1000", "20240101"), AccountMovement{});
}

// The swap puts 20240316 first and 20230105 last, so the dates the search reads from 20240101 on
// no longer ascend. The search must then throw JournalOrderError instead of returning a sum.
TEST(AccountMovementTest, AJournalOutOfOrderWhereTheSearchLooksIsReported) {
  std::vector<JournalLineRecord> disordered = kJournal;
  std::swap(disordered.front(), disordered.back());
  JournalOnDisk journal(disordered);
  EXPECT_THROW(accountMovementSince(journal.file(), "1000", "20240101"), JournalOrderError);
}

}  // namespace
}  // namespace tallymoor
