#pragma once
// The two balances the account form shows for an account: the amount at the last period
// freeze, as the freeze record holds it, and the actual balance, that amount moved on by
// the journal lines since the freeze.

#include "record-store/money.h"
#include "records/freeze_record.h"

namespace tallymoor {

struct AccountBalances {
  Money atLastFreeze;
  Money actual;
  bool operator==(const AccountBalances&) const = default;
};

// `entry` is the account's entry in the last freeze record, none when there is no freeze or
// the record holds no entry for the account (all amounts zero). Its closing balance is the
// closing normal-side total minus the closing opposite-side total. The movement (debit minus
// credit since the freeze) adds to a debit account's balance and takes from any other's.
AccountBalances accountBalances(const FreezeAccountEntry* entry, bool debitAccount,
                                Money debitMinusCredit);

}  // namespace tallymoor
