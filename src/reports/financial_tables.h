#pragma once
// The tables the trial balance and the balance sheet with income statement are printed from:
// 8 columns (0 the text, 1 to 6 amounts as amount texts, 7 "totaalregel" on the total row
// that closes the balance sheet), row 0 the column headings, row 1 the sub-headings, then
// the warnings, then the categories with their accounts, then the totals. The amounts come
// from the period's balances in money and are written with the system's decimals once.

#include <array>
#include <string>
#include <vector>

#include "records/admin_settings_record.h"
#include "reports/account_placement.h"
#include "reports/period_balances.h"

namespace tallymoor {

inline constexpr const char* kTotalRowMarker = "totaalregel";
inline constexpr std::size_t kReportColumns = 8;

using ReportRow = std::array<std::string, kReportColumns>;
using ReportTable = std::vector<ReportRow>;

// The texts of the current language the tables use.
struct FinancialTexts {
  std::string accountHeading;      // row 1, column 0
  std::string debit;               // row 1, columns 1, 3 and 5
  std::string credit;              // row 1, columns 2, 4 and 6
  std::string movementsHeading;    // trial balance row 0, column 1
  std::string profitLossHeading;   // trial balance row 0, column 3
  std::string balanceHeading;      // trial balance row 0, column 5
  std::string unplacedAccounts;    // after "  +", the count and a blank
  std::string unplacedCategory;    // after each category name of unplaced accounts
  std::string openingDiffers;      // balance and profit opening differ
  std::string closingDiffers;      // balance and profit closing differ
  std::string closingDiffersNote;  // below it, on the balance sheet
  std::string profitOrTransferMissing;
  std::string noProfitAccount;  // the settings name none (balance sheet only)
};

// What the warnings and the freeze depend on besides the balances.
struct FinancialCheck {
  bool settingsNameProfitAccount = false;
};

ReportTable trialBalanceTable(const AccountPlacement& placement, const PeriodBalances& balances,
                              const std::string& periodLabel, const FinancialTexts& texts,
                              const FinancialCheck& check);

// `previousEnd` and `previousLabel` head the first two amount columns.
ReportTable balanceSheetTable(const AccountPlacement& placement, const PeriodBalances& balances,
                              const std::string& periodLabel, const std::string& previousEnd,
                              const std::string& previousLabel, const FinancialTexts& texts,
                              const FinancialCheck& check);

// The freeze may be run: the books balance, the period is not frozen yet, the settings name
// a profit account and the chart has its P and T account.
bool freezeAllowed(const AccountPlacement& placement, const PeriodBalances& balances,
                   const FinancialCheck& check);

// The amount text of a cell, with the system's decimals and thousands separators.
std::string amountCell(Money amount);
// The amount text of a cell back as money (0 for an empty or unreadable cell).
Money moneyOfCell(const std::string& cell);

}  // namespace tallymoor
