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
  const std::vector<GlAccountRecord> stamped =
      stampedAccounts({account("1000", "SYSTEM", "01-01-2020 00:00:00"), account("2000")},
                      "CHIEFACCOUNTANT", "05-06-2024 07:08:09 and more");
  EXPECT_EQ(stamped[0].user, "SYSTEM");
  EXPECT_EQ(stamped[0].timestamp, "01-01-2020 00:00:00");
  EXPECT_EQ(stamped[1].user, "CHIEFACCOU");
  EXPECT_EQ(stamped[1].timestamp, "05-06-2024 07:08:09 ");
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
  const std::string expected = fileOf(std::vector<GlAccountRecord>{
      account("1000", "ME", "05-06-2024 07:08:09"), account("4000", "ME", "05-06-2024 07:08:09")});
  EXPECT_EQ(readFile(path("ledger.vlt")), expected);
}

}  // namespace
}  // namespace tallymoor
