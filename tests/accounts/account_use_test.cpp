/*
 * Tests what decides how far an account may be changed. accountBalances, accountLocks and the
 * new-account check are tried on given values. readAccountUse is tried on journal, partner and
 * freeze files written into a temporary administration directory. readAccountUse is expected to
 * join these: it counts the account's journal lines after the last freeze and finds whether
 * partners, the settings' profit account or the freeze name the account. It returns balances and
 * locks and leaves no set open. Money amounts are compared in cents.
 */
#include "accounts/account_use.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/account_balance.h"
#include "accounts/new_account_check.h"
#include "journal/blank_padded_text.h"
#include "record-store/system_error.h"
#include "records/freeze_record.h"
#include "records/journal_line_record.h"
#include "records/partner_record.h"
#include "support/money_literals.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::AsUnprivilegedUser;
using testing::TempDirectory;
using testing::writeRecords;

// Defaults to a debit account that starts on 20240101, before the freeze end that later tests use.
GlAccountRecord account(const std::string& number, const std::string& type = "D",
                        const std::string& startDate = "20240101") {
  GlAccountRecord a;
  a.number = number;
  a.type = type;
  a.category = "Assets";
  a.startDate = startDate;
  return a;
}

FreezeAccountEntry entry(const std::string& number, double closingNormal, double closingOpposite) {
  FreezeAccountEntry e;
  e.accountNumber = number;
  e.closingNormal = closingNormal;
  e.closingOpposite = closingOpposite;
  return e;
}

// --- balances ----------------------------------------------------------------------------

TEST(AccountBalancesTest, TheFreezeAmountMovesOnByTheLinesOnTheAccountsSide) {
  // Worked: the freeze amount is closing normal less closing opposite, 1500.25 - 300.10 = 1200.15,
  // for either side. The movement is added for a debit account (1200.15 - 200.15 = 1000.00) and
  // subtracted for a credit one (1200.15 + 200.15 = 1400.30). Without a freeze the start is zero.
  const FreezeAccountEntry frozen = entry("1000", 1500.25, 300.10);
  struct Case {
    const char* name;
    const FreezeAccountEntry* entry;
    bool debit;
    Money movement;
    AccountBalances expected;
  };
  const std::vector<Case> cases = {
      {"no freeze, debit account", nullptr, true, 12345_cents, {0_cents, 12345_cents}},
      {"no freeze, credit account", nullptr, false, 12345_cents, {0_cents, -12345_cents}},
      {"freeze entry, debit account", &frozen, true, -20015_cents, {120015_cents, 100000_cents}},
      {"freeze entry, credit account", &frozen, false, -20015_cents, {120015_cents, 140030_cents}},
      {"freeze entry, no lines since", &frozen, true, 0_cents, {120015_cents, 120015_cents}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(accountBalances(c.entry, c.debit, c.movement), c.expected);
  }
}

// Amounts that are no whole number of units as doubles still give whole units.
TEST(AccountBalancesTest, ClosingTotalsAreRoundedToMoneyOnceEach) {
  // In doubles, 0.1 + 0.2 exceeds 0.3 by a tiny amount. Rounding each closing total to money first
  // makes the difference exactly zero.
  const FreezeAccountEntry frozen = entry("1", 0.1 + 0.2, 0.3);
  EXPECT_EQ(accountBalances(&frozen, true, Money()), (AccountBalances{}));
}

// --- locks -------------------------------------------------------------------------------

TEST(AccountLocksTest, EntriesNamesAndTheFreezeDecideNumberAndDates) {
  // Three journal lines, the first on 20240210 and the last on 20240620, with a movement of 1.00.
  const AccountMovement none;
  const AccountMovement lines{3, "20240210", "20240620", 100_cents};
  struct Case {
    const char* name;
    std::optional<std::string> freezeEnd;
    std::string start;
    AccountMovement movement;
    bool named;
    AccountLocks expected;
  };
  // The number locks when there are lines, when a partner names the account, or when the start
  // lies before the freeze end; the start date locks only in that last case. The freeze end is
  // given only when the start is on or after it. The first line date is left out only when the
  // start lies before the freeze end. The last line date shows whenever there are lines.
  const std::vector<Case> cases = {
      {"free account, no freeze",
       std::nullopt,
       "20240101",
       none,
       false,
       {false, false, "", "", ""}},
      {"lines, no freeze",
       std::nullopt,
       "20240101",
       lines,
       false,
       {true, false, "", "20240210", "20240620"}},
      {"named by a partner, nothing else",
       std::nullopt,
       "20240101",
       none,
       true,
       {true, false, "", "", ""}},
      {"named after a freeze",
       std::string("20240401"),
       "20240401",
       none,
       true,
       {true, false, "20240401", "", ""}},
      {"start on the freeze end",
       std::string("20240401"),
       "20240401",
       none,
       false,
       {false, false, "20240401", "", ""}},
      {"start before the freeze end",
       std::string("20240401"),
       "20240331",
       none,
       false,
       {true, true, "", "", ""}},
      {"start before the freeze end, lines since",
       std::string("20240401"),
       "20240101",
       lines,
       false,
       {true, true, "", "", "20240620"}},
      {"start after the freeze end, lines since",
       std::string("20240101"),
       "20240105",
       lines,
       false,
       {true, false, "20240101", "20240210", "20240620"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(accountLocks(c.freezeEnd, c.start, c.movement, c.named), c.expected);
  }
}

// --- the check of a new account ----------------------------------------------------------

TEST(NewAccountCheckTest, LaterFindingsOverrideEarlierOnes) {
  // Worked from the cases: an empty category overrides an empty number, and a leading blank
  // overrides an empty category. A number equal to an existing one, " 5" included, overrides all.
  // Numbers are compared whole, so "010 " with its trailing blank is new.
  const std::vector<GlAccountRecord> rows = {account("010"), account(" 5")};
  auto entry = [](const std::string& number, const std::string& category) {
    GlAccountRecord a = account(number);
    a.category = category;
    return a;
  };
  struct Case {
    const char* name;
    GlAccountRecord entry;
    NewAccountCheck expected;
  };
  const std::vector<Case> cases = {
      {"a new number with a category", entry("0100", "Assets"), NewAccountCheck::Valid},
      {"empty number", entry("", "Assets"), NewAccountCheck::InvalidNumber},
      {"empty category", entry("0100", ""), NewAccountCheck::CategoryRequired},
      {"empty number and category", entry("", ""), NewAccountCheck::CategoryRequired},
      {"leading blank, empty category", entry(" 1", ""), NewAccountCheck::InvalidNumber},
      {"leading blank of an existing number", entry(" 5", "Assets"),
       NewAccountCheck::AlreadyExists},
      {"an existing number", entry("010", "Assets"), NewAccountCheck::AlreadyExists},
      {"differs only by a trailing blank", entry("010 ", "Assets"), NewAccountCheck::Valid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkNewAccount(rows, c.entry), c.expected);
  }
}

TEST(NewAccountCheckTest, ANewAccountGoesBeforeTheFirstGreaterNumber) {
  const std::vector<GlAccountRecord> rows = {account("010"), account("02"), account("1000")};
  struct Case {
    const char* name;
    std::string number;
    std::size_t place;
  };
  // Numbers are placed as texts: "0100" sorts after "010" and before "02", and "100" before
  // "1000". An equal number goes after the one already there.
  const std::vector<Case> cases = {
      {"0100 between 010 and 02", "0100", 1},
      {"before all", "0", 0},
      {"after all", "9", 3},
      {"100 before 1000", "100", 2},
      {"after an equal number", "02", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(newAccountPlace(rows, account(c.number)), c.place);
  }
}

// --- reading the use from the files -------------------------------------------------------

JournalLineRecord line(const std::string& date, const std::string& entry, const std::string& number,
                       double debit, double credit) {
  JournalLineRecord r;
  r.date = date;
  r.entryNumber = entry;
  // Journal account numbers are stored blank padded to their field width, so the tests store them
  // the same way.
  r.accountNumber = blankPadded(number, JournalLineRecord::kAccountNumberWidth);
  r.debit = debit;
  r.credit = credit;
  return r;
}

class AccountUseTest : public ::testing::Test {
 protected:
  AccountUseTest() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/ACME/";
    std::filesystem::create_directories(store_.administrationDirectory);
    // Worked for account 1000: 250.00 debit on 20240105, 70.50 credit on 20240405 and 10.00 debit
    // on 20240501, a net debit of 189.50. The other side of each entry lands on 8000, 4000 and
    // 1600.
    writeRecords(path("book.vlt"),
                 std::vector<JournalLineRecord>{
                     line("20240105", "1", "1000", 250, 0), line("20240105", "1", "8000", 0, 250),
                     line("20240405", "2", "1000", 0, 70.5), line("20240405", "2", "4000", 70.5, 0),
                     line("20240501", "3", "1000", 10, 0), line("20240501", "3", "1600", 0, 10)});
    writeRecords(path("customer.vlt"), std::vector<PartnerRecord>{customer()});
    writeRecords(path("supplier.vlt"), std::vector<PartnerRecord>{supplier()});
    // An empty freeze file means no freeze, which the first test expects.
    writeRecords(path("freeze.vlt"), std::vector<FreezeRecord>{});
  }
  static PartnerRecord customer() {
    PartnerRecord p;
    p.name = "Customer";
    p.partnerGroup = "1300";
    // Only the first two sales groups are expected to name an account: 8010 does, 8020 does not.
    p.salesCostGroups = {"8000", "8010", "8020"};
    p.vatGroup1 = "1510";
    return p;
  }
  static PartnerRecord supplier() {
    PartnerRecord p;
    p.name = "Supplier";
    p.partnerGroup = "1600";
    p.vatGroup2 = "1520";
    p.cashDiscountAccount = "4900";
    return p;
  }
  void freezeAt(const std::string& toDate, std::vector<FreezeAccountEntry> entries) {
    FreezeRecord older;
    older.toDate = "20240101";
    FreezeRecord last;
    last.toDate = toDate;
    // The entries go into the last record in order. The older record, which has no entries, comes
    // first so that the tests show that only the last freeze is read.
    for (std::size_t i = 0; i < entries.size(); ++i) last.entries[i] = entries[i];
    writeRecords(path("freeze.vlt"), std::vector<FreezeRecord>{older, last});
  }
  std::string path(const std::string& name) const { return store_.administrationDirectory + name; }

  TempDirectory dir_;
  RecordStore store_;
};

TEST_F(AccountUseTest, WithoutFreezeEveryLineCountsAndNamesComeFromPartnersAndSettings) {
  struct Case {
    const char* name;
    GlAccountRecord account;
    std::string profitAccount;
    std::size_t lines;
    bool byPartner;
    bool bySettings;
    AccountBalances balances;
    bool numberLocked;
  };
  // A credit account gets the negated balance, -189.50. An account named by a partner or the
  // settings has no lines but a locked number. An empty number matches nothing, not even the empty
  // profit account.
  const std::vector<Case> cases = {
      {"lines on a debit account",
       account("1000"),
       "",
       3,
       false,
       false,
       {cents(0), cents(18950)},
       true},
      {"lines on a credit account",
       account("1000", "C"),
       "",
       3,
       false,
       false,
       {cents(0), cents(-18950)},
       true},
      {"partner group of a customer",
       account("1300"),
       "",
       0,
       true,
       false,
       {cents(0), cents(0)},
       true},
      {"sales account 2", account("8010"), "", 0, true, false, {cents(0), cents(0)}, true},
      {"sales account 3 does not count",
       account("8020"),
       "",
       0,
       false,
       false,
       {cents(0), cents(0)},
       false},
      {"VAT account 1", account("1510"), "", 0, true, false, {cents(0), cents(0)}, true},
      {"VAT account 2 of a supplier",
       account("1520"),
       "",
       0,
       true,
       false,
       {cents(0), cents(0)},
       true},
      {"cash discount of a supplier",
       account("4900"),
       "",
       0,
       true,
       false,
       {cents(0), cents(0)},
       true},
      {"the settings' profit account",
       account("0500"),
       "0500",
       0,
       false,
       true,
       {cents(0), cents(0)},
       true},
      {"named by nothing", account("0600"), "0500", 0, false, false, {cents(0), cents(0)}, false},
      {"an empty number is named by nothing",
       account(""),
       "",
       0,
       false,
       false,
       {cents(0), cents(0)},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AccountUse use = readAccountUse(store_, c.account, c.profitAccount);
    ASSERT_TRUE(use.ok()) << use.message;
    EXPECT_FALSE(use.freezeEnd.has_value());
    EXPECT_EQ(use.movement.lines, c.lines);
    EXPECT_EQ(use.namedByPartner, c.byPartner);
    EXPECT_EQ(use.namedBySettings, c.bySettings);
    EXPECT_EQ(use.balances, c.balances);
    EXPECT_EQ(use.locks.numberLocked, c.numberLocked);
    EXPECT_FALSE(store_.isSetOpen());
  }
}

TEST_F(AccountUseTest, AfterAFreezeOnlyLaterLinesMoveTheLastFreezesAmount) {
  freezeAt("20240401", {entry("1300", 5, 0), entry("1000", 1000, 200)});
  struct Case {
    const char* name;
    GlAccountRecord account;
    std::size_t lines;
    bool byFreeze;
    bool byPartner;
    AccountBalances balances;
    bool numberLocked;
    bool frozenStart;
  };
  // Worked for 1000: the freeze gives 1000 - 200 = 800.00. Only the 20240405 and 20240501 lines
  // follow the freeze end 20240401, so there are two lines and 800.00 - 70.50 + 10.00 = 739.50.
  // The 20240105 line is already inside the freeze amount.
  const std::vector<Case> cases = {
      {"lines on both sides of the freeze",
       account("1000", "D", "20240101"),
       2,
       true,
       false,
       {cents(80000), cents(80000 - 7050 + 1000)},
       true,
       true},
      {"missing from the freeze",
       account("4000", "C", "20240401"),
       1,
       false,
       false,
       {cents(0), cents(-7050)},
       true,
       false},
      {"no lines since, a start after the freeze",
       account("0700", "D", "20240401"),
       0,
       false,
       false,
       {cents(0), cents(0)},
       false,
       false},
      {"named by a partner after a freeze",
       account("1600", "C", "20240401"),
       1,
       false,
       true,
       {cents(0), cents(1000)},
       true,
       false},
      {"named by the freeze alone",
       account("1300", "D", "20240402"),
       0,
       true,
       true,
       {cents(500), cents(500)},
       true,
       false},
  };
  // Account 4000 is missing from the freeze and starts from zero; its one debit of 70.50 reads
  // -70.50 on a credit account. Account 1300 has no lines but is named by its freeze entry of 5.00
  // and by the customer, so its number locks. Its start after the freeze end stays free.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AccountUse use = readAccountUse(store_, c.account, "");
    ASSERT_TRUE(use.ok()) << use.message;
    EXPECT_EQ(use.freezeEnd, std::optional<std::string>("20240401"));
    EXPECT_EQ(use.movement.lines, c.lines);
    EXPECT_EQ(use.namedByFreeze, c.byFreeze);
    EXPECT_EQ(use.namedByPartner, c.byPartner);
    EXPECT_EQ(use.balances, c.balances);
    EXPECT_EQ(use.locks.numberLocked, c.numberLocked);
    EXPECT_EQ(use.locks.frozenStart, c.frozenStart);
  }
}

TEST_F(AccountUseTest, AFileThatCannotBeOpenedGivesTheStoresMessageAndNothingElse) {
  // Every other file may be read and written by all, and only the supplier file is read only, so
  // the failure comes from that file alone.
  for (const char* name : {"book.vlt", "customer.vlt", "freeze.vlt"})
    ::chmod(path(name).c_str(), 0666);
  ::chmod(path("supplier.vlt").c_str(), 0444);
  AccountUse use;
  {
    // Dropping privileges makes the file permissions count. The scope ends before the checks, so
    // they run with the privileges back.
    AsUnprivilegedUser unprivileged;
    use = readAccountUse(store_, account("1000"), "");
  }
  EXPECT_FALSE(use.opened);
  // The message is the store's error text followed by two blanks and the system's text for access
  // denied. Nothing else of the use is filled in.
  EXPECT_EQ(use.message, "IO errorcode: sup5  " + systemErrorText(kAccessDenied));
  EXPECT_EQ(use.movement.lines, 0u);
  // Even after a failed open, no set is left open.
  EXPECT_FALSE(store_.isSetOpen());
}

}  // namespace
}  // namespace tallymoor
