/*
 * Builds the trial balance and balance sheet tables that printFinancialReport prints. Each row is
 * eight cells: a text, then three debit/credit column pairs, then a marker cell. Both tables start
 * with a heading row, the subheadings and the warnings, followed by category and account rows and
 * a closing total. They walk placement.accounts with one cursor and read balances.accounts at the
 * same index. Helpers here also format amount cells, read them back and decide whether a period
 * may be frozen.
 */
#include "reports/financial_tables.h"

#include <cmath>

#include "record-store/conversions.h"
#include "record-store/number_format.h"

namespace tallymoor {
namespace {

// The leading spaces are part of the cell text and move "TOTAL" to the right within its cell.
constexpr const char* kTotalText = "                       TOTAL";

std::string accountText(const GlAccountRecord& account) {
  return account.number + "  " + account.caption;
}

// For example, a normal side of 500 and an opposite side of 200 give 300.
Money net(Money normal, Money opposite) { return normal - opposite; }

// The warnings both tables show, each between two rows of asterisks.
void addWarnings(ReportTable& table, const AccountPlacement& placement,
                 const PeriodBalances& balances, const FinancialTexts& texts,
                 const FinancialCheck& check, bool balanceSheet) {
  // Each warning block is a row of 40 asterisks, one single-cell row per line, then another row of
  // asterisks.
  auto warn = [&](const std::vector<std::string>& lines) {
    const ReportRow stars{std::string(40, '*')};
    table.push_back(stars);
    for (const std::string& line : lines) table.push_back(ReportRow{line});
    table.push_back(stars);
  };
  if (placement.unplacedCount > 0) {
    // For example, 4 unplaced accounts give "  +4 " followed by the text, and then one line for
    // each of up to three category names.
    std::vector<std::string> lines{"  +" + std::to_string(placement.unplacedCount) + " " +
                                   texts.unplacedAccounts};
    for (const std::string& name : placement.unplacedCategories)
      lines.push_back(name + " " + texts.unplacedCategory);
    warn(lines);
  }
  if (balances.balanceOpening != balances.profitOpening) warn({texts.openingDiffers});
  if (balances.balanceClosing != balances.profitClosing) {
    // Only the balance sheet adds the explanatory note line.
    if (balanceSheet)
      warn({texts.closingDiffers, texts.closingDiffersNote});
    else
      warn({texts.closingDiffers});
  }
  // This warning is shown only when no account is unplaced.
  if (placement.unplacedCount == 0 && (!placement.profitAccount || !placement.transferAccount))
    warn({texts.profitOrTransferMissing});
  if (balanceSheet && !check.settingsNameProfitAccount) warn({texts.noProfitAccount});
}

ReportRow subHeadings(const FinancialTexts& texts) {
  // The text heading is followed by three debit/credit pairs and an empty marker cell.
  return ReportRow{texts.accountHeading, texts.debit, texts.credit, texts.debit,
                   texts.credit,         texts.debit, texts.credit, {}};
}

// Debit-side accounts (D and T) show their amounts in the debit columns.
bool inDebitColumns(char side) { return side == 'D' || side == 'T'; }

}  // namespace

ReportTable trialBalanceTable(const AccountPlacement& placement, const PeriodBalances& balances,
                              const std::string& periodLabel, const FinancialTexts& texts,
                              const FinancialCheck& check) {
  ReportTable table;
  // The headings stand over the first cell of each pair; the period label fills cell 6.
  table.push_back(ReportRow{std::string(),
                            texts.movementsHeading,
                            {},
                            texts.profitLossHeading,
                            {},
                            texts.balanceHeading,
                            periodLabel,
                            {}});
  table.push_back(subHeadings(texts));
  addWarnings(table, placement, balances, texts, check, false);

  // next advances across all categories, and each category takes the run of accounts carrying its
  // index.
  std::size_t next = 0;
  for (std::size_t c = 0; c < placement.categories.size(); ++c) {
    const PlacedCategory& category = placement.categories[c];
    table.push_back(ReportRow{category.category->name});
    // Each category by its own kind: its balances go to the income statement's columns or
    // the balance sheet's.
    const bool income = !category.balanceSheet;
    for (; next < placement.accounts.size() && placement.accounts[next].category == c; ++next) {
      const PlacedAccount& placed = placement.accounts[next];
      const AccountTotals& t = balances.accounts[next];
      ReportRow row{accountText(*placed.account)};
      const std::string balance = amountCell(net(t.closingNormal, t.closingOpposite));
      // For debit-side accounts the normal side is the debit. For the others the columns swap: a
      // credit account with 900 normal and 100 opposite shows 100 and 900 and a balance of 800 in
      // cell 4 or 6.
      if (inDebitColumns(placed.side)) {
        row[1] = amountCell(t.closingNormal);
        row[2] = amountCell(t.closingOpposite);
        row[income ? 3 : 5] = balance;
      } else {
        row[1] = amountCell(t.closingOpposite);
        row[2] = amountCell(t.closingNormal);
        row[income ? 4 : 6] = balance;
      }
      // Comparing with an empty optional is false, so these overwrite cells only on the placed
      // transfer and profit accounts.
      if (next == placement.transferAccount) row[3] = amountCell(balances.profitClosing);
      if (next == placement.profitAccount) row[6] = amountCell(balances.profitClosing);
      table.push_back(row);
    }
  }
  const AccountTotals& bd = balances.balanceDebit;
  const AccountTotals& bc = balances.balanceCredit;
  const AccountTotals& pd = balances.profitDebit;
  const AccountTotals& pc = balances.profitCredit;
  // The debit-side normals and credit-side opposites plus the balance-sheet closing form one
  // movement total, shown in both columns.
  const std::string moved = amountCell(bd.closingNormal + bc.closingOpposite + pd.closingNormal +
                                       pc.closingOpposite + balances.balanceClosing);
  const std::string result = amountCell(net(pc.closingNormal, pc.closingOpposite));
  const std::string balance = amountCell(net(bd.closingNormal, bd.closingOpposite));
  table.push_back(ReportRow{kTotalText, moved, moved, result, result, balance, balance, {}});
  return table;
}

ReportTable balanceSheetTable(const AccountPlacement& placement, const PeriodBalances& balances,
                              const std::string& periodLabel, const std::string& previousEnd,
                              const std::string& previousLabel, const FinancialTexts& texts,
                              const FinancialCheck& check) {
  ReportTable table;
  // previousEnd heads pair 1–2, previousLabel heads pair 3–4 and periodLabel heads pair 5–6.
  table.push_back(
      ReportRow{std::string(), previousEnd, {}, previousLabel, {}, periodLabel, {}, {}});
  table.push_back(subHeadings(texts));
  addWarnings(table, placement, balances, texts, check, true);
  if (!placement.categories.empty())
    table.push_back(ReportRow{placement.categories[0].category->kind});

  const AccountTotals& bd = balances.balanceDebit;
  const AccountTotals& pc = balances.profitCredit;
  std::optional<std::size_t> profitRow;
  std::size_t next = 0;
  for (std::size_t c = 0; c < placement.categories.size(); ++c) {
    const PlacedCategory& category = placement.categories[c];
    // At each change of kind from one category to the next, a total row and the new kind's row are
    // inserted.
    if (c > 0 && category.category->kind != placement.categories[c - 1].category->kind) {
      // The balance sheet ends: its result on the profit account, its total, the next kind.
      if (profitRow) {
        // The profit account's row was remembered by index, so its credit cells receive the
        // balance-sheet results once they are known.
        ReportRow& p = table[*profitRow];
        p[2] = amountCell(balances.balanceYearOpening);
        p[4] = amountCell(balances.balanceOpening);
        p[6] = amountCell(balances.balanceClosing);
      }
      const std::string year = amountCell(bd.yearOpening);
      const std::string opening = amountCell(net(bd.openingNormal, bd.openingOpposite));
      const std::string closing = amountCell(net(bd.closingNormal, bd.closingOpposite));
      // The marker in cell 7 is what printFinancialReport looks for to end the first group.
      table.push_back(
          {kTotalText, year, year, opening, opening, closing, closing, kTotalRowMarker});
      table.push_back(ReportRow{category.category->kind});
    }
    table.push_back(ReportRow{category.category->name});
    for (; next < placement.accounts.size() && placement.accounts[next].category == c; ++next) {
      const PlacedAccount& placed = placement.accounts[next];
      const AccountTotals& t = balances.accounts[next];
      ReportRow row{accountText(*placed.account)};
      // Debit-side accounts fill cells 1, 3 and 5, and the others fill cells 2, 4 and 6.
      const int column = inDebitColumns(placed.side) ? 1 : 2;
      row[static_cast<std::size_t>(column)] = amountCell(t.yearOpening);
      row[static_cast<std::size_t>(column + 2)] =
          amountCell(net(t.openingNormal, t.openingOpposite));
      row[static_cast<std::size_t>(column + 4)] =
          amountCell(net(t.closingNormal, t.closingOpposite));
      // The transfer account's debit cells are replaced by the profit figures.
      if (next == placement.transferAccount) {
        row[1] = amountCell(balances.profitYearOpening);
        row[3] = amountCell(balances.profitOpening);
        row[5] = amountCell(balances.profitClosing);
      }
      // The row's index is taken before push_back, so it is the index of the row about to be
      // added.
      if (next == placement.profitAccount) profitRow = table.size();
      table.push_back(row);
    }
  }
  const std::string year = amountCell(pc.yearOpening);
  const std::string opening = amountCell(net(pc.openingNormal, pc.openingOpposite));
  const std::string closing = amountCell(net(pc.closingNormal, pc.closingOpposite));
  // The closing total comes from the profit-credit totals.
  table.push_back(ReportRow{kTotalText, year, year, opening, opening, closing, closing, {}});

  // Without any freeze there is nothing to compare with: only the period's own balances.
  if (!balances.anyFreeze)
    for (std::size_t r = 0; r < table.size(); ++r)
      if (r != 1)
        for (std::size_t column = 1; column <= 4; ++column) table[r][column].clear();
  return table;
}

std::string amountCell(Money amount) {
  // Without a currency symbol the cell is the amount text alone; with one, the symbol stands
  // beside it as the amount conversion puts it.
  if (numberFormat().currencySymbol == 0) return FormatMoney(amount, 'Y');
  // The amount text pads for columns; the table keeps the amount alone.
  const std::string text = FormatAmount(amount.toDouble(), -1, 'Y');
  // The padding is trimmed from both ends, so "  12.50 " becomes "12.50" and an all-blank text
  // becomes empty.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool freezeAllowed(const AccountPlacement& placement, const PeriodBalances& balances,
                   const FinancialCheck& check) {
  // Freezing needs closing balances that agree, no freeze of the period's own, a profit account
  // named in the settings and a placed P and T account. It also needs no more placed accounts than
  // a freeze record holds.
  return balances.balanceClosing == balances.profitClosing && !balances.ownFreeze &&
         check.settingsNameProfitAccount && placement.profitAccount && placement.transferAccount &&
         !placement.tooManyAccounts();
}

Money moneyOfCell(const std::string& cell) {
  // A blank cell counts as zero.
  if (cell.find_first_not_of(' ') == std::string::npos) return {};
  try {
    const double amount = ParseAmount(cell);
    // An unparsable cell or an amount that is not storable also counts as zero, so text cells add
    // nothing to a sum.
    return Money::storable(amount) ? Money::of(amount) : Money();
  } catch (const ConversionError&) {
    return {};
  }
}

}  // namespace tallymoor
