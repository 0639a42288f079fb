#pragma once
// The chart of accounts as the account form edits it: loaded whole with the category names
// and the end of the last freeze, and saved whole, stamped, over a file no other copy
// changed meanwhile.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record-store/clock.h"
#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/gl_account_record.h"

namespace tallymoor {

// The set the main menu hands over to the account form.
inline constexpr const char* kChartLoadSet = "FRZ;GLA;GLC";
inline constexpr const char* kFreezeSet = "FRZ;";

struct ChartLoad : FileOutcome {
  std::vector<GlAccountRecord> accounts;   // in file order, however many the file holds
  FileFingerprint fingerprint;             // of the account file as read
  std::vector<std::string> categoryNames;  // in category file order
  std::optional<std::string> freezeEnd;    // the last freeze's end date
};

// Reads accounts, category names and the last freeze. A set handed over by the caller
// (already open) is taken over and closed; without one, kChartLoadSet is opened and closed.
[[nodiscard]] ChartLoad loadChart(RecordStore& store);

struct FreezeEnd : FileOutcome {
  std::optional<std::string> date;  // none when no period was frozen
};

// The end date of the last freeze; opens and closes kFreezeSet.
[[nodiscard]] FreezeEnd readFreezeEnd(RecordStore& store);

// The start date a new account gets: the end of the last freeze, or without a freeze the day
// before the book year starts; empty when the book year's start is no valid date.
std::string defaultStartDate(const std::optional<std::string>& freezeEnd,
                             std::string_view bookYearStart);

// The records as saved: an account without a user gets `user` (cut to 10) and `now` (cut to
// 20); the others keep their stamps.
std::vector<GlAccountRecord> stampedAccounts(std::vector<GlAccountRecord> accounts,
                                             std::string_view user, std::string_view now);

// An account as a save writes it, whether or not the form took it out: the type letter
// "P", "T", "D" or "C" (any other stored text is credit); a designation that is none of the
// keys emptied; no carried amount (only the conversion of an older layout fills it).
GlAccountRecord normalisedAccount(GlAccountRecord account);

// Replaces the account file by the normalised, stamped accounts, all or nothing; refused with
// `changedElsewhere` (nothing written) when the file differs from `loadedAs`.
[[nodiscard]] ListSave saveChart(RecordStore& store, const std::vector<GlAccountRecord>& accounts,
                                 std::string_view user, const Clock& clock,
                                 const std::optional<FileFingerprint>& loadedAs);

}  // namespace tallymoor
