/*
 * Tests the builders of the financial report tables, trialBalanceTable and balanceSheetTable,
 * together with freezeAllowed and amountCell, on books from the ReportBooks fixture plus a
 * Liabilities category and a January journal. january() places the current accounts and computes
 * the period's balances, and rows are found by the start of their first cell. Columns 1 and 2 hold
 * the movements, 3 and 4 the profit-and-loss debit and credit, and 5 and 6 the balance debit and
 * credit. The checks cover equal debit and credit, the result reaching the accounts 0990 and 0995,
 * warning blocks framed by asterisks, and the conditions for a freeze.
 */
#include "reports/financial_tables.h"

#include <gtest/gtest.h>

#include "record-store/conversions.h"
#include "record-store/number_format.h"
#include "reports/report_books_fixture.h"
#include "support/money_literals.h"

namespace tallymoor {
namespace {

using testing::line;

const PeriodBounds kJanuary{"20231231", "20240101", "20240201"};

// Each text is distinct, so a warning row can be found by its content.
FinancialTexts texts() {
  FinancialTexts t;
  t.accountHeading = "Account";
  t.debit = "Debit";
  t.credit = "Credit";
  t.movementsHeading = "Movements";
  t.profitLossHeading = "Profit and loss";
  t.balanceHeading = "Balance";
  t.unplacedAccounts = "accounts without category";
  t.unplacedCategory = "is no category";
  t.openingDiffers = "OPENING DIFFERS";
  t.closingDiffers = "CLOSING DIFFERS";
  t.closingDiffersNote = "SEE THE TRIAL BALANCE";
  t.profitOrTransferMissing = "P OR T MISSING";
  t.noProfitAccount = "NO PROFIT ACCOUNT";
  return t;
}

class FinancialTablesTest : public testing::ReportBooks {
 protected:
  // With two decimals, a comma separator and no currency symbol, 1500 shows as "1.500,00".
  FinancialTablesTest() {
    numberFormat().decimals = 2;
    numberFormat().decimalSeparator = ',';
    numberFormat().currencySymbol = 0;
    // Categories ordered balance, income, balance by the user.
    categories_.push_back(testing::category("Liabilities", true));
    // Added after the fixture's categories, so the last category in the file is a balance-sheet
    // one.
    accounts_.push_back(testing::account("0500", "Liabilities", "C"));
    // In January, 121,00 of sales (1300 against 8000) and 30,10 of costs (4000 against 0500) give
    // a result of 121,00 - 30,10 = 90,90.
    writeJournal({line("20240101", "! SYSTEM", "1000", 1000, 0),
                  line("20240101", "! SYSTEM", "0900", 0, 1000),
                  line("20240115", "S1", "1300", 121, 0), line("20240115", "S1", "8000", 0, 121),
                  line("20240116", "C1", "4000", 30.1, 0),
                  line("20240116", "C1", "0500", 0, 30.1)});
  }
  // The placement is redone on each call, so accounts a test adds or removes count in the next
  // computation.
  PeriodBalances january(const std::vector<FreezeRecord>& freezes = {}) {
    placement_ = placeAccounts(categories_, accounts_, kJanuary);
    return compute("2024-01/12", kJanuary, freezes);
  }
  // Returns the first row whose first cell starts with the text, or nullptr when none does.
  static const ReportRow* rowOf(const ReportTable& table, const std::string& text) {
    for (const ReportRow& row : table)
      if (row[0].starts_with(text)) return &row;
    return nullptr;
  }
  static std::vector<std::string> firstCells(const ReportTable& table) {
    std::vector<std::string> cells;
    for (const ReportRow& row : table) cells.push_back(row[0]);
    return cells;
  }

  // The bool is whether the settings name a profit account, as the freeze cases below show.
  FinancialCheck check_{true};
};

TEST_F(FinancialTablesTest, TheTrialBalanceHasEqualDebitAndCreditAndEachAccountInItsColumns) {
  const PeriodBalances b = january();
  const ReportTable table = trialBalanceTable(placement_, b, "2024-01/12", texts(), check_);
  EXPECT_EQ(table[0][6], "2024-01/12");
  EXPECT_EQ(table[1][1], "Debit");
  Money debit, credit;
  // Rows 0 and 1 are the label and heading rows, and the last row is the total, so only the
  // account rows are summed.
  for (std::size_t r = 2; r + 1 < table.size(); ++r) {
    debit += moneyOfCell(table[r][1]);
    credit += moneyOfCell(table[r][2]);
  }
  EXPECT_EQ(debit, credit) << "the movements balance";
  const ReportRow& total = table.back();
  EXPECT_EQ(total[1], total[2]);
  EXPECT_EQ(moneyOfCell(total[5]), moneyOfCell(total[6]));

  // Each category by its own kind: the liabilities after the income statement in the file
  // still are balance sheet.
  EXPECT_EQ(rowOf(table, "0500")->at(6), "30,10");
  EXPECT_EQ(rowOf(table, "0500")->at(4), "");
  EXPECT_EQ(rowOf(table, "8000")->at(4), "121,00");
  EXPECT_EQ(rowOf(table, "4000")->at(3), "30,10");
  EXPECT_EQ(rowOf(table, "1000")->at(5), "1.500,00");
  EXPECT_EQ(rowOf(table, "0990")->at(6), "90,90") << "the result on the profit account";
  EXPECT_EQ(rowOf(table, "0995")->at(3), "90,90") << "and on the transfer account";
  const std::vector<std::string> order = firstCells(table);
  // The Liabilities category row comes before the Result row, so balance categories are grouped
  // together whatever their order in the file.
  EXPECT_LT(std::find(order.begin(), order.end(), "Liabilities"),
            std::find(order.begin(), order.end(), "Result"));
}

TEST_F(FinancialTablesTest, TheBalanceSheetsResultIsTheIncomeStatementsResult) {
  FreezeRecord earlier;  // any freeze record brings the comparison columns
  earlier.periodLabel = "2023-12/12";
  const PeriodBalances b = january({earlier});
  // Here balanceClosing and profitClosing must be equal before any row is compared.
  ASSERT_EQ(b.balanceClosing, b.profitClosing);
  const ReportTable table =
      balanceSheetTable(placement_, b, "2024-01/12", "20231231", "2024-00/12", texts(), check_);
  const ReportRow* profit = rowOf(table, "0990");
  const ReportRow* transfer = rowOf(table, "0995");
  ASSERT_TRUE(profit && transfer);
  EXPECT_EQ(profit->at(6), transfer->at(5)) << "balance sheet result = income statement result";
  std::size_t marked = 0;
  for (const ReportRow& row : table) marked += row[7] == kTotalRowMarker;
  // Exactly one row carries kTotalRowMarker in column 7, and the printer switches to the income
  // statement after it.
  EXPECT_EQ(marked, 1u) << "one total closes the balance sheet";
  EXPECT_EQ(table[2][0], kBalanceSheetKind);
  EXPECT_NE(rowOf(table, kProfitAndLossKind), nullptr);
}

TEST_F(FinancialTablesTest, WithoutAnyFreezeTheBalanceSheetShowsOnlyThePeriod) {
  const PeriodBalances b = january();
  const ReportTable table =
      balanceSheetTable(placement_, b, "2024-01/12", "20231231", "2024-00/12", texts(), check_);
  // Row 1 holds the headings; in every other row the comparison columns 1 to 4 stay empty when
  // there are no freezes.
  for (std::size_t r = 0; r < table.size(); ++r) {
    if (r == 1) continue;
    for (std::size_t column = 1; column <= 4; ++column)
      EXPECT_EQ(table[r][column], "") << "row " << r << " column " << column;
  }
  EXPECT_EQ(rowOf(table, "1000")->at(5), "1.500,00");
}

TEST_F(FinancialTablesTest, WarningsSayWhatIsWrongBetweenRowsOfAsterisks) {
  // One account is placed in a missing category, the transfer account 0995 is removed, and sales
  // of 121 against 120 leave the books out of balance.
  accounts_.push_back(testing::account("7000", "Gone", "D"));
  accounts_.erase(std::find_if(accounts_.begin(), accounts_.end(),
                               [](const GlAccountRecord& a) { return a.number == "0995"; }));
  writeJournal({line("20240115", "S1", "1300", 121, 0), line("20240115", "S1", "8000", 0, 120)});
  const PeriodBalances b = january();
  const ReportTable sheet = balanceSheetTable(placement_, b, "2024-01/12", "20231231", "00",
                                              texts(), FinancialCheck{false});
  const std::vector<std::string> cells = firstCells(sheet);
  // Three warnings are expected in this order, each with its own line or lines between 40
  // asterisks: the unplaced accounts, the closing difference, and the missing profit account.
  const std::vector<std::string> expected = {
      std::string(40, '*'),    "  +1 accounts without category",
      "Gone is no category",   std::string(40, '*'),
      std::string(40, '*'),    "CLOSING DIFFERS",
      "SEE THE TRIAL BALANCE", std::string(40, '*'),
      std::string(40, '*'),    "NO PROFIT ACCOUNT",
      std::string(40, '*')};
  EXPECT_EQ(std::vector<std::string>(cells.begin() + 2, cells.begin() + 2 + 11), expected);
  // The missing-account warning is left out while any account is unplaced.
  EXPECT_EQ(rowOf(sheet, "P OR T MISSING"), nullptr) << "said only when every account is placed";

  // With the account in "Gone" removed every account is placed, so the trial balance now gives the
  // P OR T warning.
  accounts_.pop_back();  // the account without category
  const PeriodBalances placed = january();
  const ReportTable trial =
      trialBalanceTable(placement_, placed, "2024-01/12", texts(), FinancialCheck{false});
  EXPECT_NE(rowOf(trial, "P OR T MISSING"), nullptr);
  EXPECT_EQ(rowOf(trial, "NO PROFIT ACCOUNT"), nullptr) << "the balance sheet's own warning";
  EXPECT_EQ(rowOf(trial, "SEE THE TRIAL BALANCE"), nullptr);
}

TEST_F(FinancialTablesTest, TheFreezeNeedsBalancedBooksAnUnfrozenPeriodAndTheResultAccounts) {
  FreezeRecord own;
  own.periodLabel = "2024-01/12";
  struct Case {
    const char* name;
    bool settingsProfit;
    bool dropTransfer;
    std::vector<FreezeRecord> freezes;
    bool allowed;
  };
  const Case cases[] = {
      {"everything in order", true, false, {}, true},
      {"the settings name no profit account", false, false, {}, false},
      {"no transfer account", true, true, {}, false},
      {"the period is frozen", true, false, {own}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // accounts_ is restored after each case, so dropping 0995 in one case does not carry over to
    // the next.
    std::vector<GlAccountRecord> kept = accounts_;
    if (c.dropTransfer)
      accounts_.erase(std::find_if(accounts_.begin(), accounts_.end(),
                                   [](const GlAccountRecord& a) { return a.number == "0995"; }));
    const PeriodBalances b = january(c.freezes);
    EXPECT_EQ(freezeAllowed(placement_, b, FinancialCheck{c.settingsProfit}), c.allowed);
    accounts_ = kept;
  }
  // The balanced cases pass; sales of 121 against 120 alone are enough for the freeze to be
  // refused.
  writeJournal({line("20240115", "S1", "1300", 121, 0), line("20240115", "S1", "8000", 0, 120)});
  EXPECT_FALSE(freezeAllowed(placement_, january(), check_)) << "books out of balance";
}

TEST(AmountCell, WritesMoneyAsTheAmountConversionDoesUnderEveryNumberFormat) {
  // numberFormat() is global, so it is saved here and put back at the end for the other tests.
  const NumberFormat saved = numberFormat();
  // In units of 0.0001: whole cents, and amounts that round differently at 0 to 3 decimals
  // (half a unit of each, just below and just above it).
  const std::int64_t amounts[] = {0,          1,           -1,         5,           49,
                                  50,         -50,         499,        500,         -500,
                                  4999,       5000,        -5000,      5001,        9999,
                                  10000,      -10000,      1234500,    -1234567,    999999,
                                  1000000,    999999900,   1000000000, -1000000000, 1234567890120,
                                  -987654321, 10000000000, 290,        -290,        1005,
                                  1015,       100050,      -100050};
  // The loops give 2 × 5 × 2 = 20 formats, and each format starts from a default NumberFormat so
  // no earlier setting carries over.
  for (char separator : {',', '.'})
    for (int decimals : {0, 1, 2, 3, 4})
      for (char symbol : {'\0', '$'}) {
        numberFormat() = NumberFormat{};
        numberFormat().decimalSeparator = separator;
        numberFormat().decimals = decimals;
        numberFormat().currencySymbol = symbol;
        for (std::int64_t units : amounts) {
          SCOPED_TRACE(::testing::Message() << units << " units, " << decimals << " decimals, '"
                                            << separator << "', symbol " << int(symbol));
          const Money amount = Money::fromUnits(units);
          // FormatAmount pads its text with spaces, so the expected cell is that text with the
          // padding trimmed from both ends.
          const std::string general = FormatAmount(amount.toDouble(), -1, 'Y');
          const std::size_t first = general.find_first_not_of(' ');
          const std::string expected =
              general.substr(first, general.find_last_not_of(' ') - first + 1);
          EXPECT_EQ(amountCell(amount), expected);
          // For example, 1234567 units is 123.4567, and at one decimal the cell must read back as
          // exactly that amount rounded to one decimal.
          EXPECT_EQ(moneyOfCell(amountCell(amount)), amount.roundedTo(decimals))
              << "a cell reads back as the amount rounded to what it shows";
        }
      }
  numberFormat() = saved;
}

}  // namespace
}  // namespace tallymoor
