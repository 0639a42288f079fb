#pragma once
// Where the financial reports put each GL account: under its category, the balance-sheet
// categories first and the profit-and-loss categories after them (each group in category
// file order), the accounts of a category in GL file order. Only the accounts active in the
// reported period are placed; an account whose category is not in the category file is
// counted as unplaced. The tables grow with the chart: the only fixed limit is the freeze
// record's room for account entries.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "records/freeze_record.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "reports/period_bounds.h"

namespace tallymoor {

// The side an account's amounts count on: D debit, C credit, P profit, T transfer. A type
// letter that is none of P, T or D (in either case) reads as credit.
char accountSide(std::string_view typeLetter);

struct PlacedCategory {
  const GlCategoryRecord* category;  // into the categories given
  bool balanceSheet;                 // its kind begins with "B"
  std::size_t accountCount = 0;      // accounts placed under it
};

struct PlacedAccount {
  const GlAccountRecord* account;  // into the accounts given
  std::size_t category;            // index into AccountPlacement::categories
  char side;                       // accountSide of its type letter
};

struct AccountPlacement {
  std::vector<PlacedCategory> categories;  // in report order
  std::vector<PlacedAccount> accounts;     // in report order
  std::size_t unplacedCount = 0;
  // The first three distinct category names of unplaced accounts.
  std::vector<std::string> unplacedCategories;
  // Index into `accounts` of the first P and the first T account.
  std::optional<std::size_t> profitAccount;
  std::optional<std::size_t> transferAccount;

  // More accounts are placed than a freeze record has entries for: the period can be
  // neither reported nor frozen.
  bool tooManyAccounts() const { return accounts.size() > FreezeRecord::kUsedEntries; }
};

// An account is active in the period when its start date lies before the period end and its
// end date is not before the previous end. The result points into `categories` and
// `accounts`, which must outlive it.
AccountPlacement placeAccounts(const std::vector<GlCategoryRecord>& categories,
                               const std::vector<GlAccountRecord>& accounts,
                               const PeriodBounds& period);

}  // namespace tallymoor
