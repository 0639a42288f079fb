/*
 * Tests placeAccounts, which turns category and account records into a report order for one
 * period: balance-sheet categories come before profit-and-loss ones, each account goes under the
 * first category of its name in file order, and accounts that are active but have no known
 * category are counted apart. The small helpers build records with only the fields the placement
 * reads, and numbers() reads the resulting order back. The tests also cover accountSide's letter
 * rules, the optional indexes of the profit and transfer accounts, and tooManyAccounts, which is
 * judged against FreezeRecord::kUsedEntries while every account is still placed.
 */
#include "reports/account_placement.h"

#include <gtest/gtest.h>

namespace tallymoor {
namespace {

// The activity test below shows how these bounds are read: an account ending on 20231231 is still
// active, one ending a day earlier is not, and one starting on 20240401 is not.
const PeriodBounds kMarch{"20231231", "20240301", "20240401"};

// Only the name and the kind are set, and the bool chooses between the two kind constants.
GlCategoryRecord category(const std::string& name, bool balanceSheet) {
  GlCategoryRecord c;
  c.name = name;
  c.kind = balanceSheet ? kBalanceSheetKind : kProfitAndLossKind;
  return c;
}

// The type defaults to "D", and the start date of 20200101 keeps the account active in kMarch
// unless a test moves its dates.
GlAccountRecord account(const std::string& number, const std::string& categoryName,
                        const std::string& type = "D") {
  GlAccountRecord a;
  a.number = number;
  a.category = categoryName;
  a.type = type;
  a.startDate = "20200101";
  return a;
}

// "number" of every placed account, in report order.
std::vector<std::string> numbers(const AccountPlacement& placement) {
  std::vector<std::string> result;
  // Each placed entry refers to its account record through a pointer, so reading the number needs
  // no copy of the account list.
  for (const PlacedAccount& placed : placement.accounts) result.push_back(placed.account->number);
  return result;
}

TEST(AccountPlacement, BalanceCategoriesComeFirstWhateverOrderTheUserGaveThem) {
  const std::vector<GlCategoryRecord> categories = {
      category("Assets", true), category("Sales", false), category("Liabilities", true)};
  const std::vector<GlAccountRecord> accounts = {
      account("8000", "Sales", "C"), account("1000", "Assets"), account("0100", "Liabilities", "C"),
      account("1100", "Assets")};
  const AccountPlacement placed = placeAccounts(categories, accounts, kMarch);
  ASSERT_EQ(placed.categories.size(), 3u);
  EXPECT_EQ(placed.categories[0].category->name, "Assets");
  EXPECT_EQ(placed.categories[1].category->name, "Liabilities");
  EXPECT_EQ(placed.categories[2].category->name, "Sales");
  EXPECT_TRUE(placed.categories[1].balanceSheet);
  EXPECT_FALSE(placed.categories[2].balanceSheet);
  // Expected order, traced: Assets holds 1000 and 1100 in file order, Liabilities holds 0100, and
  // Sales holds 8000, even though Sales came second among the categories and 8000 came first among
  // the accounts.
  EXPECT_EQ(numbers(placed), (std::vector<std::string>{"1000", "1100", "0100", "8000"}))
      << "grouped by category, in file order within";
  // The category field is an index into placed.categories, so 2 is Sales.
  EXPECT_EQ(placed.accounts[3].category, 2u);
}

TEST(AccountPlacement, ANameUsedUnderBothKindsCountsItsAccountsOnceWhereTheyArePlaced) {
  const std::vector<GlCategoryRecord> categories = {category("Other", false),
                                                    category("Other", true)};
  const std::vector<GlAccountRecord> accounts = {account("4000", "Other"),
                                                 account("4100", "Other")};
  const AccountPlacement placed = placeAccounts(categories, accounts, kMarch);
  // Both records named "Other" are kept as separate categories, and no duplicate is dropped.
  ASSERT_EQ(placed.categories.size(), 2u);
  // The balance-sheet "Other" is listed first, but the accounts belong to the first "Other"
  // of the file: the profit-and-loss one.
  EXPECT_EQ(placed.categories[0].accountCount, 0u);
  EXPECT_EQ(placed.categories[1].accountCount, 2u);
  // The account's category index leads to the profit-and-loss "Other", which is the first of that
  // name in the file.
  EXPECT_FALSE(placed.categories[placed.accounts[0].category].balanceSheet);
  EXPECT_EQ(placed.accounts.size(), 2u);
}

TEST(AccountPlacement, OnlyAccountsActiveInThePeriodArePlacedOrCountedAsUnplaced) {
  const std::vector<GlCategoryRecord> categories = {category("Assets", true)};
  // "Gone" is no category, but because this account starts on the third bound it is inactive and
  // is not counted as unplaced.
  GlAccountRecord startsAfter = account("1001", "Gone");
  startsAfter.startDate = "20240401";
  GlAccountRecord endedBefore = account("1002", "Assets");
  endedBefore.endDate = "20231230";
  GlAccountRecord endsOnPreviousEnd = account("1003", "Assets");
  endsOnPreviousEnd.endDate = "20231231";
  const std::vector<GlAccountRecord> accounts = {startsAfter,
                                                 endedBefore,
                                                 endsOnPreviousEnd,
                                                 account("2000", "Gone"),
                                                 account("2001", "Old"),
                                                 account("2002", "Gone"),
                                                 account("2003", "X"),
                                                 account("2004", "Y")};
  const AccountPlacement placed = placeAccounts(categories, accounts, kMarch);
  EXPECT_EQ(numbers(placed), (std::vector<std::string>{"1003"}));
  // Five active accounts have no known category (2000, 2001, 2002, 2003 and 2004); 1002 has ended,
  // and 1001 has not started.
  EXPECT_EQ(placed.unplacedCount, 5u);
  // "Gone" is named once although two accounts use it, and "Y" is not listed although its account
  // is counted among the five.
  EXPECT_EQ(placed.unplacedCategories, (std::vector<std::string>{"Gone", "Old", "X"}));
}

TEST(AccountPlacement, TypeLettersReadInEitherCaseAndAnythingElseCountsAsCredit) {
  // Each pair is the letter as written and the side expected; anything other than D, P or T,
  // including an empty string, reads as 'C'.
  const std::pair<const char*, char> letters[] = {{"D", 'D'}, {"d", 'D'}, {"C", 'C'}, {"c", 'C'},
                                                  {"P", 'P'}, {"p", 'P'}, {"T", 'T'}, {"t", 'T'},
                                                  {"X", 'C'}, {"", 'C'}};
  for (const auto& [letter, side] : letters) {
    SCOPED_TRACE(letter);
    EXPECT_EQ(accountSide(letter), side);
  }
  const std::vector<GlCategoryRecord> categories = {category("Equity", true)};
  const std::vector<GlAccountRecord> accounts = {account("0900", "Equity", "c"),
                                                 account("0910", "Equity", "t"),
                                                 account("0920", "Equity", "p")};
  const AccountPlacement placed = placeAccounts(categories, accounts, kMarch);
  // Both indexes point into placed.accounts, and the lowercase 'p' and 't' still mark the profit
  // and transfer accounts.
  ASSERT_TRUE(placed.profitAccount && placed.transferAccount);
  EXPECT_EQ(placed.accounts[*placed.profitAccount].account->number, "0920");
  EXPECT_EQ(placed.accounts[*placed.transferAccount].account->number, "0910");
}

TEST(AccountPlacement, AnyNumberIsPlacedAndMoreThanAFreezeRecordHoldsIsSaid) {
  const std::vector<GlCategoryRecord> categories = {category("Assets", true)};
  // The counts sit around the freeze record's limit, to show that placement never truncates and
  // that only the flag changes.
  for (const std::size_t count : {std::size_t{150}, std::size_t{151}, std::size_t{400}}) {
    SCOPED_TRACE(count);
    std::vector<GlAccountRecord> accounts;
    for (std::size_t i = 0; i < count; ++i)
      accounts.push_back(account(std::to_string(i), "Assets"));
    const AccountPlacement placed = placeAccounts(categories, accounts, kMarch);
    EXPECT_EQ(placed.accounts.size(), count);
    EXPECT_EQ(placed.tooManyAccounts(), count > FreezeRecord::kUsedEntries);
  }
}

}  // namespace
}  // namespace tallymoor
