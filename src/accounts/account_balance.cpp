/*
 * Turns a freeze entry's closing totals and the signed journal movement into the freeze balance
 * and the actual balance.
 */
#include "accounts/account_balance.h"

namespace tallymoor {

AccountBalances accountBalances(const FreezeAccountEntry* entry, bool debitAccount,
                                Money debitMinusCredit) {
  AccountBalances balances;
  if (entry)
    balances.atLastFreeze = Money::of(entry->closingNormal) - Money::of(entry->closingOpposite);
  // Example: a freeze amount of 100 and a movement of 30 give 130 on a debit account and 70
  // otherwise.
  balances.actual = debitAccount ? balances.atLastFreeze + debitMinusCredit
                                 : balances.atLastFreeze - debitMinusCredit;
  return balances;
}

}  // namespace tallymoor
