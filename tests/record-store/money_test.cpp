/*
 * Checks how Money turns a double into whole units of 0.0001, and how ScopedDecimals (0 to 4
 * system decimals) drives rounding and formatting. It covers which amounts are storable, how the
 * shown text compares with the exact text, and the upper limit ParseAmount accepts.
 */
#include "record-store/money.h"

#include <gtest/gtest.h>

#include <limits>

#include "record-store/conversions.h"
#include "support/money_literals.h"
#include "support/scoped_decimals.h"

namespace tallymoor {
namespace {

using testing::ScopedDecimals;

TEST(Money, AStoredAmountIsRoundedOnceToUnitsOfAnAmountOf0_0001) {
  struct Case {
    double stored;
    std::int64_t units;
  };
  // 0.1 + 0.2 is a double slightly above 0.3 and still gives 3000 units. The nearest double to
  // 100.005 lies just below it, yet the expected result is 1000050. Halves such as 0.00005 go away
  // from zero.
  const Case cases[] = {
      {0, 0},
      {0.1 + 0.2, 3000},
      {100.005, 1000050},
      {-100.005, -1000050},
      {0.00004, 0},
      {0.00005, 1},
      {-0.00005, -1},
      {10.125, 101250},
      {1e12, 10000000000000000},
      {123456789.1234, 1234567891234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(Money::of(c.stored).units(), c.units);
    // Converting the units back to a double and reading it again must give the same units.
    EXPECT_EQ(Money::of(Money::of(c.stored).toDouble()), Money::of(c.stored))
        << "what is stored reads back as the same money";
  }
}

// Amounts that round differently at each of the system decimals, half away from zero.
TEST(Money, RoundingToTheSystemDecimalsDiffersAtEachPrecision) {
  struct Case {
    double amount;
    double at0, at1, at2, at3, at4;
  };
  // Each precision rounds the original amount, not the previous result. At 2 decimals 2.4449 gives
  // 2.44, although its 3-decimal form 2.445 would round to 2.45.
  const Case cases[] = {
      {10.4951, 10, 10.5, 10.50, 10.495, 10.4951},
      {-10.4951, -10, -10.5, -10.50, -10.495, -10.4951},
      {100.005, 100, 100.0, 100.01, 100.005, 100.005},
      {0.5, 1, 0.5, 0.5, 0.5, 0.5},
      {2.4449, 2, 2.4, 2.44, 2.445, 2.4449},
      {0.00005, 0, 0, 0, 0, 0.0001},
  };
  for (const Case& c : cases) {
    const double expected[] = {c.at0, c.at1, c.at2, c.at3, c.at4};
    for (int decimals = 0; decimals <= 4; ++decimals) {
      SCOPED_TRACE(::testing::Message() << c.amount << " at " << decimals << " decimals");
      const ScopedDecimals scope(decimals);
      EXPECT_EQ(Money::of(c.amount).rounded(), Money::of(expected[decimals]));
      // The double-based roundedAmount must agree with Money rounding converted back to a double.
      EXPECT_EQ(roundedAmount(c.amount), Money::of(expected[decimals]).toDouble());
    }
  }
}

TEST(Money, OnlyFiniteAmountsBelowTheLargestAreStorable) {
  const double inf = std::numeric_limits<double>::infinity();
  // 1e13 is refused while 9999999999999.99 is accepted, so the limit lies between them.
  for (double amount :
       {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e308, -1e308, 1e13, -1e13, 9e16})
    EXPECT_FALSE(Money::storable(amount)) << amount;
  for (double amount : {0.0, -0.0, 9999999999999.99, -9999999999999.99, 0.0001})
    EXPECT_TRUE(Money::storable(amount)) << amount;
}

TEST(FormatMoney, ShowsTheSystemDecimalsRoundedFromTheUnitsAndTheExactTextHidesNoDifference) {
  struct Case {
    std::int64_t units;
    int decimals;
    const char* shown;
    const char* exact;
  };
  // The shown text groups thousands with '.' and keeps exactly the system decimals. For example,
  // 123456789 units are 12345.6789, shown as "12.345,68". The exact text drops trailing zeros only
  // beyond the system decimals, and it keeps the minus sign that the shown "0,00" loses.
  const Case cases[] = {
      {1000050, 0, "100", "100,005"},
      {1000050, 2, "100,01", "100,005"},
      {1000050, 3, "100,005", "100,005"},
      {1000050, 4, "100,0050", "100,0050"},
      {-1000050, 2, "-100,01", "-100,005"},
      {40, 2, "0,00", "0,004"},
      {-40, 2, "0,00", "-0,004"},
      {4000, 0, "0", "0,4"},
      {123456789, 2, "12.345,68", "12345,6789"},
      {0, 3, "0,000", "0,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.units << " units at " << c.decimals << " decimals");
    const ScopedDecimals scope(c.decimals);
    numberFormat().decimalSeparator = ',';
    EXPECT_EQ(FormatMoney(Money::fromUnits(c.units), 'Y'), c.shown);
    EXPECT_EQ(FormatMoneyExact(Money::fromUnits(c.units)), c.exact);
  }
}

TEST(ParseAmount, RefusesAnAmountBeyondWhatTheBooksCanHold) {
  const ScopedDecimals scope(2);
  numberFormat().decimalSeparator = ',';
  // Thirteen integer digits with two decimals is the most accepted. A fourteenth digit throws
  // ConversionError.
  EXPECT_EQ(ParseAmount("9999999999999,99"), 9999999999999.99);
  EXPECT_THROW(ParseAmount("10000000000000"), ConversionError);
  EXPECT_THROW(ParseAmount("90000000000000000"), ConversionError);
  EXPECT_THROW(ParseAmount("-90000000000000000"), ConversionError);
}

}  // namespace
}  // namespace tallymoor
