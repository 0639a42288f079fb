#pragma once
// What taking an account out of the chart for a change must know: whether anything names
// it (journal lines, a customer or supplier, the settings' profit account, the last freeze),
// which dates its start and end may take, and its balances at the last freeze and now.

#include <optional>
#include <string>
#include <string_view>

#include "accounts/account_balance.h"
#include "journal/account_movement.h"
#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/gl_account_record.h"

namespace tallymoor {

// The files Select reads: freezes, journal, customers and suppliers.
inline constexpr const char* kAccountSelectSet = "FRZ;JVO;CUS;SUP";

// What may change of an account taken out of the chart, and within which dates (YYYYMMDD
// texts; empty: no limit).
struct AccountLocks {
  // The number stays: lines, partners, the settings or the last freeze name the account,
  // or it starts before the last freeze.
  bool numberLocked = false;
  // The account starts before the last freeze: its start date and start amount stay too.
  bool frozenStart = false;
  std::string startDateLowest;
  std::string startDateHighest;
  std::string endDateLowest;
  bool operator==(const AccountLocks&) const = default;
};

// The locks of an account that starts on `startDate`. `freezeEnd` is the end date of the
// last freeze (none without a freeze); `movement` the account's lines since then (all lines
// without a freeze); `named` whether a partner, the settings or the last freeze names it.
// Unless the start is frozen, a start date may not precede the freeze end nor follow the
// earliest line; an end date may not precede the latest line.
AccountLocks accountLocks(const std::optional<std::string>& freezeEnd, std::string_view startDate,
                          const AccountMovement& movement, bool named);

// Whether the open partner file (customers or suppliers) names `accountNumber`, exactly, as
// partner group, sales account 1 or 2, VAT account 1 or 2 or cash-discount account. Reads
// the six fields in place, in block reads.
bool partnersNameAccount(RecordFile& partners, std::string_view accountNumber);

struct AccountUse : FileOutcome {
  std::optional<std::string> freezeEnd;  // the last freeze's end date, none without freeze
  AccountMovement movement;              // the lines since the last freeze (all without one)
  bool namedByPartner = false;
  bool namedBySettings = false;
  bool namedByFreeze = false;  // the last freeze record holds an entry for the account
  AccountBalances balances;
  AccountLocks locks;
};

// Opens kAccountSelectSet, reads what the account's use depends on and closes the set.
// `profitAccount` is the settings' profit account. An account with an empty number is named
// by nothing. A journal out of key order raises a JournalOrderError (the set is closed).
[[nodiscard]] AccountUse readAccountUse(RecordStore& store, const GlAccountRecord& account,
                                        std::string_view profitAccount);

}  // namespace tallymoor
