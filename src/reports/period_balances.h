#pragma once
// The balances the trial balance, the balance sheet and the freeze are made from: for every
// placed account its year opening and its cumulative normal-side and opposite-side totals at
// the start and at the end of the period, and the results of the balance sheet and of the
// income statement. A period with its own freeze record is taken from that record alone;
// otherwise the last freeze record carries the totals over and the period's journal lines
// are added. Every amount is in whole cents, each journal amount rounded once.

#include <cstdint>
#include <string_view>
#include <vector>

#include "record-store/record_file.h"
#include "records/freeze_record.h"
#include "reports/account_placement.h"
#include "reports/period_bounds.h"

namespace tallymoor {

// One account's totals, in cents; "normal" is the debit side of a D account and the credit
// side of any other.
struct AccountTotals {
  std::int64_t yearOpening = 0;
  std::int64_t openingNormal = 0;
  std::int64_t openingOpposite = 0;
  std::int64_t closingNormal = 0;
  std::int64_t closingOpposite = 0;

  AccountTotals& operator+=(const AccountTotals& other);
  bool operator==(const AccountTotals&) const = default;
};

struct PeriodBalances {
  // Parallel to the placement's accounts.
  std::vector<AccountTotals> accounts;
  bool ownFreeze = false;  // the period was taken from its own freeze record
  bool anyFreeze = false;  // the freeze file holds a record
  // Sums over the D and the C accounts of the balance sheet and of the income statement
  // (P and T accounts are in none).
  AccountTotals balanceDebit, balanceCredit, profitDebit, profitCredit;
  // The results, in cents.
  std::int64_t balanceYearOpening = 0;
  std::int64_t balanceOpening = 0;
  std::int64_t balanceClosing = 0;
  std::int64_t profitYearOpening = 0;
  std::int64_t profitOpening = 0;
  std::int64_t profitClosing = 0;
};

// The balances of the period `label` (bounds `period`) for the accounts of `placement`, from
// `freezes` (the freeze file in order) and the open `journal`, whose lines of the period
// are found by binary search (it is in key order, date first). Raises a JournalOrderError
// when the search finds the journal out of order.
PeriodBalances computePeriodBalances(const AccountPlacement& placement, const PeriodBounds& period,
                                     std::string_view label,
                                     const std::vector<FreezeRecord>& freezes, RecordFile& journal);

}  // namespace tallymoor
