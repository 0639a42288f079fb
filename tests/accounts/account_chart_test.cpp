/*
 * Tests the account chart's rules: the default start date of a new account, stamping accounts that
 * have no user on save, and normalising every saved account. It then runs loadChart and saveChart
 * against record files in a temporary administration directory. The fixture writes the ledger,
 * category and freeze files before each test. The file tests compare whole files byte for byte
 * with records encoded by fileOf.
 */
#include "accounts/account_chart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record-store/record_store.h"
#include "records/freeze_record.h"
#include "records/gl_category_record.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::fileOf;
using testing::readFile;
using testing::TempDirectory;
using testing::writeFile;

// Builds a debit account in category Assets. User and timestamp stay empty unless given, which the
// stamping treats as not yet stamped.
GlAccountRecord account(const std::string& number, const std::string& user = "",
                        const std::string& timestamp = "") {
  GlAccountRecord a;
  a.number = number;
  a.type = "D";
  a.category = "Assets";
  a.user = user;
  a.timestamp = timestamp;
  return a;
}

// A fixed time, so that the stamped timestamp, and with it the expected file contents, is known in
// advance.
class FixedClock final : public Clock {
 public:
  std::string timestamp() const override { return "05-06-2024 07:08:09"; }
};

TEST(AccountChartTest, ANewAccountStartsOnTheFreezeEndOrTheDayBeforeTheBookYear) {
  struct Case {
    const char* name;
    std::optional<std::string> freezeEnd;
    std::string bookYearStart;
    std::string expected;
  };
  // The freeze end wins when there is one. Otherwise the start is the day before the book year, so
  // 20240301 gives 20240229 in a leap year. An invalid book year gives empty.
  const std::vector<Case> cases = {
      {"after a freeze", std::string("20240401"), "20240101", "20240401"},
      {"no freeze", std::nullopt, "20240101", "20231231"},
      {"no freeze, a book year from 1 March of a leap year", std::nullopt, "20240301", "20240229"},
      {"no freeze, no valid book year", std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(defaultStartDate(c.freezeEnd, c.bookYearStart), c.expected);
  }
}

TEST(AccountChartTest, OnlyAccountsWithoutAUserGetTheSavingUserAndTime) {
  // The saving user is cut to 10 characters ("CHIEFACCOU") and the time to 20 ("05-06-2024
  // 07:08:09 ", with its blank). An account that already has a user keeps both its own values.
  const std::vector<GlAccountRecord> stamped =
      stampedAccounts({account("1000", "SYSTEM", "01-01-2020 00:00:00"), account("2000")},
                      "CHIEFACCOUNTANT", "05-06-2024 07:08:09 and more");
  EXPECT_EQ(stamped[0].user, "SYSTEM");
  EXPECT_EQ(stamped[0].timestamp, "01-01-2020 00:00:00");
  EXPECT_EQ(stamped[1].user, "CHIEFACCOU");
  EXPECT_EQ(stamped[1].timestamp, "05-06-2024 07:08:09 ");
}

TEST(AccountChartTest, EveryAccountIsNormalisedAsATakenOutOneIs) {
  struct Case {
    const char* name;
    std::string type, directive;
    double carried;
    std::string expectedType, expectedDirective;
  };
  // Types D, P and T stay; any other letter, a small one or none becomes C. A designation stays
  // only when it matches a key exactly, so the capital G in "Customer Group" empties it.
  const Case cases[] = {
      {"a sound account stays as it is", "D", "Customer group", 0, "D", "Customer group"},
      {"profit and transfer stay", "P", "", 0, "P", ""},
      {"transfer", "T", "Sales account 1", 0, "T", "Sales account 1"},
      {"another letter is credit", "X", "", 0, "C", ""},
      {"a small letter is credit", "d", "", 0, "C", ""},
      {"no letter is credit", "", "", 0, "C", ""},
      {"a designation that is none of the keys is emptied", "C", "Customer Group", 0, "C", ""},
      {"a made-up designation", "D", "anything", 0, "D", ""},
      {"the carried amount of a converted file is zeroed", "D", "", 1234.56, "D", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlAccountRecord read = account("1000", "SYSTEM", "x");
    read.type = c.type;
    read.accountDirective = c.directive;
    read.carriedAmount = c.carried;
    // A start amount that is not zero and must come through the normalising untouched.
    read.startAmount = 12.345;
    const GlAccountRecord saved = normalisedAccount(read);
    EXPECT_EQ(saved.type, c.expectedType);
    EXPECT_EQ(saved.accountDirective, c.expectedDirective);
    EXPECT_EQ(saved.carriedAmount, 0);
    GlAccountRecord rest = read;
    rest.type = saved.type;
    rest.accountDirective = saved.accountDirective;
    rest.carriedAmount = 0;
    EXPECT_EQ(saved.encode(), rest.encode()) << "nothing else changes";
  }
}

class AccountChartFileTest : public ::testing::Test {
 protected:
  AccountChartFileTest() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/ACME/";
    std::filesystem::create_directories(store_.administrationDirectory);
    writeFile(path("ledger.vlt"), fileOf(kAccounts));
    writeFile(path("ledgerct.vlt"),
              fileOf(std::vector<GlCategoryRecord>{{kBalanceSheetKind, "Assets", "", ""},
                                                   {kProfitAndLossKind, "Costs", "", ""}}));
    // Two freeze periods. The load is expected to report 20240301, the end of the later record,
    // which is also the last.
    FreezeRecord first, last;
    first.toDate = "20240201";
    last.toDate = "20240301";
    writeFile(path("freeze.vlt"), fileOf(std::vector<FreezeRecord>{first, last}));
  }
  std::string path(const std::string& name) const { return store_.administrationDirectory + name; }

  const std::vector<GlAccountRecord> kAccounts = {account("1000", "SYSTEM", "x"),
                                                  account("2000", "SYSTEM", "y")};
  TempDirectory dir_;
  RecordStore store_;
};

TEST_F(AccountChartFileTest, TheLoadTakesOverAHandedOverSetAndClosesIt) {
  // Both ways the load must end with no set open. A set opened beforehand is taken over and
  // closed, not left for the caller.
  for (bool handedOver : {true, false}) {
    SCOPED_TRACE(handedOver ? "handed over" : "opened by the load");
    if (handedOver) {
      ASSERT_EQ(store_.OpenFileSet(kChartLoadSet), RecordStore::kOk);
    }
    const ChartLoad chart = loadChart(store_);
    ASSERT_TRUE(chart.ok()) << chart.message;
    EXPECT_EQ(chart.accounts.size(), 2u);
    EXPECT_EQ(chart.categoryNames, (std::vector<std::string>{"Assets", "Costs"}));
    EXPECT_EQ(chart.freezeEnd, std::optional<std::string>("20240301"));
    EXPECT_FALSE(store_.isSetOpen());
  }
}

TEST_F(AccountChartFileTest, ASaveOverAFileChangedSinceTheLoadWritesNothing) {
  const ChartLoad chart = loadChart(store_);
  ASSERT_TRUE(chart.ok());
  // Writing a different ledger after the load stands for another copy's save. Its fingerprint then
  // no longer matches the one the load took.
  const std::string changed = fileOf(std::vector<GlAccountRecord>{account("3000", "OTHER", "z")});
  writeFile(path("ledger.vlt"), changed);
  const ListSave refused =
      saveChart(store_, {account("1000"), account("4000")}, "ME", FixedClock{}, chart.fingerprint);
  EXPECT_TRUE(refused.changedElsewhere);
  EXPECT_EQ(readFile(path("ledger.vlt")), changed);

  // Loaded again, the same save goes through and stamps the accounts without a user.
  const ChartLoad again = loadChart(store_);
  const ListSave accepted =
      saveChart(store_, {account("1000"), account("4000")}, "ME", FixedClock{}, again.fingerprint);
  ASSERT_TRUE(accepted.ok()) << accepted.message;
  // Account 3000, written meanwhile, is gone, because the save replaces the whole file by the
  // list.
  const std::string expected = fileOf(std::vector<GlAccountRecord>{
      account("1000", "ME", "05-06-2024 07:08:09"), account("4000", "ME", "05-06-2024 07:08:09")});
  EXPECT_EQ(readFile(path("ledger.vlt")), expected);
}

TEST_F(AccountChartFileTest, AnAccountNeverTakenOutIsWrittenNormalised) {
  // An account whose type, designation and carried amount the normalising changes. It is loaded
  // and then saved as the form got it.
  GlAccountRecord odd = account("1000", "SYSTEM", "x");
  odd.type = "Q";
  odd.accountDirective = "no such key";
  odd.carriedAmount = 99.5;
  writeFile(path("ledger.vlt"), fileOf(std::vector<GlAccountRecord>{odd}));
  const ChartLoad chart = loadChart(store_);
  ASSERT_TRUE(chart.ok()) << chart.message;
  const ListSave saved = saveChart(store_, chart.accounts, "ME", FixedClock{}, chart.fingerprint);
  ASSERT_TRUE(saved.ok()) << saved.message;
  GlAccountRecord expected = odd;
  expected.type = "C";
  expected.accountDirective.clear();
  expected.carriedAmount = 0;
  EXPECT_EQ(readFile(path("ledger.vlt")), fileOf(std::vector<GlAccountRecord>{expected}));
}

}  // namespace
}  // namespace tallymoor
