/*
 * Loads and saves the chart of accounts through RecordStore file sets. A load adopts or opens the
 * chart set and reads the accounts with their fingerprint. It then reads the category names under
 * a GLC set and the last freeze's end under a freeze set, and any open failure stops it with the
 * store's message. A save stamps the unstamped accounts, normalises each one and hands them to
 * rewriteAllAccounts with the loaded fingerprint.
 */
#include "accounts/account_chart.h"

#include <chrono>

#include "accounts/account_directive.h"
#include "accounts/gl_account_file.h"
#include "accounts/gl_account_type.h"
#include "record-store/conversions.h"
#include "records/gl_category_record.h"
#include "reports/freeze_file.h"

namespace tallymoor {
namespace {

constexpr std::size_t kUserLength = 10;
constexpr std::size_t kTimestampLength = 20;

// Returns no date when the freeze file yields no record, and otherwise the last record's end date.
std::optional<std::string> lastFreezeEnd(RecordFile& freezes) {
  std::optional<FreezeRecord> last = readLastFreezeRecord(freezes);
  if (!last) return std::nullopt;
  return last->toDate;
}

}  // namespace

ChartLoad loadChart(RecordStore& store) {
  ChartLoad result;
  // The main menu opens the set before it shows the form; the load takes it over.
  std::optional<FileSet> set;
  // An adopted set is still closed when this load returns, whether it succeeds or fails.
  if (store.isSetOpen())
    set.emplace(store, FileSet::Adopt{});
  else
    set.emplace(store, kChartLoadSet);
  if (!set->ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  AccountList accounts = readAllAccounts(store);
  if (!accounts.opened) {
    result.opened = false;
    result.message = std::move(accounts.message);
    return result;
  }
  result.accounts = std::move(accounts.accounts);
  result.fingerprint = accounts.fingerprint;
  {
    // This is scoped so the GLC set ends before the freeze set is opened below.
    FileSet categories(store, "GLC");
    if (!categories.ok()) {
      result.opened = false;
      result.message = store.openFailureMessage();
      return result;
    }
    for (const GlCategoryRecord& category :
         readRecords<GlCategoryRecord>(store.file(FileCode::GLC), nullptr))
      result.categoryNames.push_back(category.name);
  }
  // A failure here returns with opened false, but the accounts and category names are already
  // filled in.
  FileSet freezes(store, kFreezeSet);
  if (!freezes.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  result.freezeEnd = lastFreezeEnd(store.file(FileCode::FRZ));
  return result;
}

FreezeEnd readFreezeEnd(RecordStore& store) {
  FreezeEnd result;
  FileSet set(store, kFreezeSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  result.date = lastFreezeEnd(store.file(FileCode::FRZ));
  return result;
}

std::string defaultStartDate(const std::optional<std::string>& freezeEnd,
                             std::string_view bookYearStart) {
  if (freezeEnd) return *freezeEnd;
  // Example: a book year start of 20240101 gives 20231231, and an invalid start gives empty text;
  // a freeze end always takes precedence.
  if (!IsValidDateText(bookYearStart)) return {};
  return DateToText(addDays(TextToDate(bookYearStart), -1));
}

std::vector<GlAccountRecord> stampedAccounts(std::vector<GlAccountRecord> accounts,
                                             std::string_view user, std::string_view now) {
  for (GlAccountRecord& account : accounts) {
    // Accounts that already carry a user keep their stamp, so only unstamped accounts get this
    // save's user and time.
    if (!account.user.empty()) continue;
    account.user = std::string(user.substr(0, kUserLength));
    account.timestamp = std::string(now.substr(0, kTimestampLength));
  }
  return accounts;
}

GlAccountRecord normalisedAccount(GlAccountRecord account) {
  // Mapping the stored texts through the type and directive lookups turns unknown values into
  // credit or an empty key.
  account.type = std::string(1, accountTypeLetter(accountType(account)));
  account.accountDirective =
      std::string(accountDirectiveKey(accountDirectiveSlot(account.accountDirective)));
  account.carriedAmount = 0;
  return account;
}

ListSave saveChart(RecordStore& store, const std::vector<GlAccountRecord>& accounts,
                   std::string_view user, const Clock& clock,
                   const std::optional<FileFingerprint>& loadedAs) {
  // The clock is read once, so every account stamped in one save gets the same timestamp;
  // normalising follows stamping.
  std::vector<GlAccountRecord> saved = stampedAccounts(accounts, user, clock.timestamp());
  for (GlAccountRecord& account : saved) account = normalisedAccount(std::move(account));
  return rewriteAllAccounts(store, saved, loadedAs);
}

}  // namespace tallymoor
