/*
 * Tests postingFaults, which takes a voucher, the first open date and a flag, and returns the
 * faults found in a fixed order. The cases show that balance is judged on exact amounts, not on
 * displayed decimals, and that a row counts as its debit minus its credit. They also cover rows
 * with an amount that need an account, system entry numbers, a proposed entry number longer than
 * 20 characters, a date before the first open date, and amounts that are NaN or too large. When
 * the flag is true, nothing is reported.
 */
#include "journal/posting_checks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "support/scoped_decimals.h"

namespace tallymoor {
namespace {

using std::chrono::day, std::chrono::month, std::chrono::year;
using F = PostingFault;

// Every hand voucher is dated on this first open date, so the date check passes. The day before,
// 2024-03-31, is refused.
const Date kFirstOpen{year(2024), month(4), day(1)};

// The fields are date, entry number, whether the entry number is proposed (false here) and the
// rows. Each row is account, debit, credit.
PostingVoucher handVoucher(std::vector<PostingRow> rows, std::string entry = "77") {
  return {kFirstOpen, std::move(entry), false, std::move(rows)};
}

TEST(PostingFaults, JudgeTheRowsAsTheyAreWrittenInWholeCents) {
  struct Case {
    const char* name;
    PostingVoucher voucher;
    std::vector<PostingFault> faults;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 0.1 + 0.2 against 0.3 balances even though the doubles differ in their last bits. Row {100,
  // 30} counts as a debit of 70. Rows whose debit equals their credit are no amount rows, so two
  // of them give FewerThanTwoAmountRows. "CUS12/INVOICE-2024-1" is exactly 20 characters and
  // passes, while longer text is refused only when the entry number is proposed. 1e300 on both
  // sides balances but is out of range.
  const Case cases[] = {
      {"balanced", handVoucher({{"1000", 100, 0}, {"8000", 0, 100}}), {}},
      {"debit 100.00 against credit 99.99",
       handVoucher({{"1000", 100, 0}, {"8000", 0, 99.99}}),
       {F::Unbalanced}},
      {"debit 99.99 against credit 100.00",
       handVoucher({{"1000", 99.99, 0}, {"8000", 0, 100}}),
       {F::Unbalanced}},
      {"0.10 + 0.20 against 0.30 balance to the cent",
       handVoucher({{"1000", 0.1, 0}, {"1001", 0.2, 0}, {"8000", 0, 0.3}}),
       {}},
      {"a row with debit and credit counts its difference",
       handVoucher({{"1000", 100, 30}, {"8000", 0, 70}}),
       {}},
      {"rows with equal debit and credit are no amount rows",
       handVoucher({{"1000", 100, 100}, {"8000", 50, 50}}),
       {F::FewerThanTwoAmountRows}},
      {"one amount row",
       handVoucher({{"1000", 0, 0}, {"8000", 0, 0}}),
       {F::FewerThanTwoAmountRows}},
      {"an amount without account",
       handVoucher({{"1000", 10, 0}, {"", 0, 10}}),
       {F::AmountWithoutAccount}},
      {"a blank account is none",
       handVoucher({{"1000", 10, 0}, {"   ", 0, 10}}),
       {F::AmountWithoutAccount}},
      {"a row without amount needs no account",
       handVoucher({{"1000", 10, 0}, {"", 0, 0}, {"8000", 0, 10}}),
       {}},
      {"\"! SYSTEM\"",
       handVoucher({{"1000", 10, 0}, {"8000", 0, 10}}, "! SYSTEM"),
       {F::SystemEntryNumber}},
      {"\"{SYSTEM}\"",
       handVoucher({{"1000", 10, 0}, {"8000", 0, 10}}, "{SYSTEM}"),
       {F::SystemEntryNumber}},
      {"a proposed entry number that does not fit the key",
       {kFirstOpen, "CUS12/INVOICE-2024-000123", true, {{"1300", 10, 0}, {"8000", 0, 10}}},
       {F::ProposedEntryNumberTooLong}},
      {"a proposed entry number of exactly 20",
       {kFirstOpen, "CUS12/INVOICE-2024-1", true, {{"1300", 10, 0}, {"8000", 0, 10}}},
       {}},
      {"the day before the first open date",
       {Date{year(2024), month(3), day(31)}, "77", false, {{"1000", 10, 0}, {"8000", 0, 10}}},
       {F::BeforeFirstOpenDate}},
      {"no amount", handVoucher({}), {F::FewerThanTwoAmountRows}},
      {"an amount that is no number",
       handVoucher({{"1000", nan, 0}, {"8000", 0, 10}}),
       {F::AmountOutOfRange}},
      {"an amount beyond any total",
       handVoucher({{"1000", 1e300, 0}, {"8000", 0, 1e300}}),
       {F::AmountOutOfRange}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is false here, so every check applies.
    EXPECT_EQ(postingFaults(c.voucher, kFirstOpen, false), c.faults);
  }
}

// Whatever the system shows, a voucher balances only when its totals are the same money: a
// difference the display rounds away is still refused, and one below 0.0001 is none.
TEST(PostingFaults, BalanceIsJudgedInUnitsOf0_0001AtEverySystemPrecision) {
  struct Case {
    const char* name;
    PostingVoucher voucher;
    std::vector<PostingFault> faults;
  };
  // 10.125 against 10.12 is 0.005 apart, which is 50 units of 0.0001, and is refused even where
  // two decimals would round the display. 0.3333 + 0.3333 + 0.3334 is exactly 1. 1.00004 is 0.4
  // units from 1, which is below one unit, so it counts as balanced.
  const Case cases[] = {
      {"10.125 against 10.12",
       handVoucher({{"1000", 10.125, 0}, {"8000", 0, 10.12}}),
       {F::Unbalanced}},
      {"10.125 against 10.13",
       handVoucher({{"1000", 10.125, 0}, {"8000", 0, 10.13}}),
       {F::Unbalanced}},
      {"10.40 against 10", handVoucher({{"1000", 10.4, 0}, {"8000", 0, 10}}), {F::Unbalanced}},
      {"0.0001 apart", handVoucher({{"1000", 1.0001, 0}, {"8000", 0, 1}}), {F::Unbalanced}},
      {"10.125 against 10.125", handVoucher({{"1000", 10.125, 0}, {"8000", 0, 10.125}}), {}},
      {"three thirds against one",
       handVoucher({{"1000", 0.3333, 0}, {"1001", 0.3333, 0}, {"1002", 0.3334, 0}, {"8000", 0, 1}}),
       {}},
      {"less than 0.0001 apart", handVoucher({{"1000", 1.00004, 0}, {"8000", 0, 1}}), {}},
  };
  for (int decimals : {0, 2, 3, 4}) {
    // ScopedDecimals sets the system's decimals for this iteration only. The expected faults are
    // the same at 0, 2, 3 and 4.
    const testing::ScopedDecimals scope(decimals);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << decimals << " decimals");
      EXPECT_EQ(postingFaults(c.voucher, kFirstOpen, false), c.faults);
    }
  }
}

TEST(PostingFaults, TheSystemsOwnVouchersAreNotChecked) {
  // This voucher has an entry number of "! SYSTEM", only zero rows and a date before kFirstOpen.
  const PostingVoucher result{
      Date{year(2023), month(12), day(31)}, "! SYSTEM", false, {{"0900", 0, 0}, {"9999", 0, 0}}};
  // With the flag true, nothing is checked, so even this voucher has no faults.
  EXPECT_THAT(postingFaults(result, kFirstOpen, true), ::testing::IsEmpty());
  // ElementsAre fixes the order of the list: the amount-row fault first, then the entry number,
  // then the date.
  EXPECT_THAT(postingFaults(result, kFirstOpen, false),
              ::testing::ElementsAre(F::FewerThanTwoAmountRows, F::SystemEntryNumber,
                                     F::BeforeFirstOpenDate));
}

}  // namespace
}  // namespace tallymoor
