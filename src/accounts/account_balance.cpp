#include "accounts/account_balance.h"
#include "record-store/conversions.h"

#include <cmath>

namespace tallymoor {

AccountBalances accountBalances(const FreezeAccountEntry* entry, bool debitAccount,
                                std::int64_t debitMinusCredit) {
  AccountBalances balances;
  if (entry)
    balances.atLastFreeze = amountCents(entry->closingNormal) - amountCents(entry->closingOpposite);
  balances.actual = debitAccount ? balances.atLastFreeze + debitMinusCredit
                                 : balances.atLastFreeze - debitMinusCredit;
  return balances;
}

}  // namespace tallymoor
