#pragma once
// The balances the trial balance, the balance sheet and the freeze are made from: for every
// placed account its year opening and its cumulative normal-side and opposite-side totals at
// the start and at the end of the period, and the results of the balance sheet and of the
// income statement. A period with its own freeze record is taken from that record alone;
// otherwise the last freeze record carries the totals over and the period's journal lines
// are added. Every amount is money, each journal amount rounded once.

#include <string_view>
#include <vector>

#include "record-store/money.h"
#include "record-store/record_file.h"
#include "records/freeze_record.h"
#include "reports/account_placement.h"
#include "reports/period_bounds.h"

namespace tallymoor {

// One account's totals; "normal" is the debit side of a D account and the credit
// side of any other.
struct AccountTotals {
  Money yearOpening;
  Money openingNormal;
  Money openingOpposite;
  Money closingNormal;
  Money closingOpposite;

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
  // The results.
  Money balanceYearOpening;
  Money balanceOpening;
  Money balanceClosing;
  Money profitYearOpening;
  Money profitOpening;
  Money profitClosing;
};

// The balances of the period `label` (bounds `period`) for the accounts of `placement`, from
// `freezes` (the freeze file in order) and the open `journal`, whose lines of the period
// are found by binary search (it is in key order, date first). Raises a JournalOrderError
// when the search finds the journal out of order.
PeriodBalances computePeriodBalances(const AccountPlacement& placement, const PeriodBounds& period,
                                     std::string_view label,
                                     const std::vector<FreezeRecord>& freezes, RecordFile& journal);

}  // namespace tallymoor
