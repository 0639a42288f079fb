/*
 * Works out an account's use for the account form: its movement since the last freeze, whether
 * settings, partners or the freeze name it, its balances, and which dates and whether its number
 * may still change.
 */
#include "accounts/account_use.h"

#include <algorithm>
#include <array>

#include "records/freeze_record.h"
#include "records/partner_record.h"
#include "reports/freeze_file.h"

namespace tallymoor {
namespace {

// The partner fields that name GL accounts and count as a use, each a string[20]. Sales
// account 3 does not count.
constexpr std::array<std::size_t, 6> kPartnerAccountOffsets = {1416, 1437, 1458, 1500, 1521, 1542};
constexpr std::size_t kPartnerAccountWidth = 20;

}  // namespace

AccountLocks accountLocks(const std::optional<std::string>& freezeEnd, std::string_view startDate,
                          const AccountMovement& movement, bool named) {
  AccountLocks locks;
  // The start is frozen when it lies before the freeze end; the dates are compared as text.
  locks.frozenStart = freezeEnd && startDate < *freezeEnd;
  // Only an unfrozen start gets a range, from the freeze end up to the earliest journal entry.
  if (!locks.frozenStart) {
    if (freezeEnd) locks.startDateLowest = *freezeEnd;
    if (movement.hasEntries()) locks.startDateHighest = movement.earliestDate;
  }
  if (movement.hasEntries()) locks.endDateLowest = movement.latestDate;
  // The number locks once anything refers to it: journal lines, a frozen start, or a name in
  // settings, partners or the freeze.
  locks.numberLocked = movement.hasEntries() || locks.frozenStart || named;
  return locks;
}

bool partnersNameAccount(RecordFile& partners, std::string_view accountNumber) {
  // Seeking to the start first means each call scans the whole file.
  partners.seek(0);
  while (!partners.eof()) {
    const std::span<const std::uint8_t> partner = partners.readInPlace();
    for (std::size_t offset : kPartnerAccountOffsets)
      if (textView(partner, offset, kPartnerAccountWidth) == accountNumber) return true;
  }
  return false;
}

AccountUse readAccountUse(RecordStore& store, const GlAccountRecord& account,
                          std::string_view profitAccount) {
  AccountUse use;
  FileSet set(store, kAccountSelectSet);
  if (!set.ok()) {
    use.opened = false;
    use.message = store.openFailureMessage();
    return use;
  }
  const std::optional<FreezeRecord> freeze = readLastFreezeRecord(store.file(FileCode::FRZ));
  if (freeze) use.freezeEnd = freeze->toDate;
  const FreezeAccountEntry* entry = nullptr;
  // An account without a number skips every lookup, so it keeps the default movement and no names.
  if (!account.number.empty()) {
    use.movement = accountMovementSince(store.file(FileCode::JVO), account.number,
                                        freeze ? std::string_view(freeze->toDate) : "");
    use.namedBySettings = account.number == profitAccount;
    use.namedByPartner = partnersNameAccount(store.file(FileCode::CUS), account.number) ||
                         partnersNameAccount(store.file(FileCode::SUP), account.number);
    entry = freeze ? freezeEntryOf(*freeze, account.number) : nullptr;
    use.namedByFreeze = entry != nullptr;
  }
  // Only type letter D counts as a debit account, and every other type subtracts the movement.
  use.balances = accountBalances(entry, account.typeLetter() == 'D', use.movement.debitMinusCredit);
  use.locks = accountLocks(use.freezeEnd, account.startDate, use.movement,
                           use.namedByPartner || use.namedBySettings || use.namedByFreeze);
  set.close();
  return use;
}

}  // namespace tallymoor
