#include "accounts/account_balance.h"

#include <cmath>

namespace tallymoor {

AccountBalances accountBalances(const FreezeAccountEntry* entry, bool debitAccount,
                                std::int64_t debitMinusCredit) {
  AccountBalances balances;
  if (entry)
    balances.atLastFreeze =
        std::llround(entry->closingNormal * 100) - std::llround(entry->closingOpposite * 100);
  balances.actual = debitAccount ? balances.atLastFreeze + debitMinusCredit
                                 : balances.atLastFreeze - debitMinusCredit;
  return balances;
}

}  // namespace tallymoor
