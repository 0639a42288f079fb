#pragma once
// The GL account file "ledger.vlt", the chart of accounts of one administration: read
// whole by every routine that needs accounts, and written whole by the account form and
// the import.

#include <string>
#include <vector>

#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/gl_account_record.h"

namespace tallymoor {

inline constexpr const char* kAccountFileSet = "GLA";

// How a routine that opens "GLA" ended. When the open failed, `message` holds the record
// store's text, two blanks and the system's text, and nothing was read or written.
using AccountFileOutcome = FileOutcome;

struct AccountList : AccountFileOutcome {
  std::vector<GlAccountRecord> accounts;  // in file order
  FileFingerprint fingerprint;            // of the file as read
};

// Every account from the first, in one block read; opens and closes "GLA" (inside an open
// set it only nests and reads that set's file).
[[nodiscard]] AccountList readAllAccounts(RecordStore& store);

// Replaces the file by `accounts` in their order, all or nothing. Opens and closes "GLA" as
// above. Writes what it is given; checkAccountInvariants says whether that is a valid
// chart. A file that differs from `loadedAs` (another copy saved since the accounts were
// read) is refused with `changedElsewhere` and nothing is written.
[[nodiscard]] ListSave rewriteAllAccounts(
    RecordStore& store, const std::vector<GlAccountRecord>& accounts,
    const std::optional<FileFingerprint>& loadedAs = std::nullopt);

}  // namespace tallymoor
