/*
 * Freezes the current period in one file set. It refuses when invoices or payments wait without a
 * voucher, when the period is unknown, already frozen or not the next one, or when freezeAllowed
 * fails on freshly computed balances. Otherwise it appends the freeze record, books the
 * period-result voucher (and the year-result voucher at a year end) and stores the moved settings.
 * Any exception after that abandons the set, and freezePeriod also restores the in-memory
 * settings.
 */
#include "period-close/period_freeze.h"

#include <charconv>
#include <stdexcept>

#include "administrations/admin_settings.h"
#include "administrations/fiscal_periods.h"
#include "documents/document_links.h"
#include "period-close/freeze_status.h"
#include "period-close/period_end.h"
#include "period-close/result_vouchers.h"
#include "period-close/unbooked_documents.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "reports/account_placement.h"
#include "reports/financial_tables.h"
#include "reports/freeze_file.h"
#include "reports/period_balances.h"
#include "reports/period_bounds.h"
#include "reports/period_computation.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

// Freeze entry texts are cut to these widths; longer captions, names and kinds are truncated, not
// refused.
constexpr std::size_t kEntryTextWidth = 30;
constexpr std::size_t kEntryNumberWidth = 20;

// Ends a freeze that has begun writing: the open set puts every file back.
class FreezeFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string cut(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, width));
}

// The leading decimal digits as a number, or 0 when the text does not start with one.
std::int32_t yearNumber(std::string_view text) {
  std::int32_t year = 0;
  std::from_chars(text.data(), text.data() + text.size(), year);
  return year;
}

double amountOf(Money amount) { return amount.toDouble(); }

// One frozen line per placed account: its category looked up through the placement, texts cut to
// the entry widths, and the five balance amounts as doubles.
FreezeAccountEntry entryOf(const AccountPlacement& placement, const PlacedAccount& placed,
                           const AccountTotals& totals) {
  const GlCategoryRecord& category = *placement.categories[placed.category].category;
  FreezeAccountEntry entry;
  entry.accountNumber = cut(placed.account->number, kEntryNumberWidth);
  entry.caption = cut(placed.account->caption, kEntryTextWidth);
  entry.categoryName = cut(category.name, kEntryTextWidth);
  entry.typeLetter = cut(placed.account->type, 1);
  entry.categoryKind = cut(category.kind, kEntryTextWidth);
  entry.yearOpening = amountOf(totals.yearOpening);
  entry.openingNormal = amountOf(totals.openingNormal);
  entry.openingOpposite = amountOf(totals.openingOpposite);
  entry.closingNormal = amountOf(totals.closingNormal);
  entry.closingOpposite = amountOf(totals.closingOpposite);
  return entry;
}

FreezeRecord freezeRecordOf(const PeriodBounds& bounds, const std::string& label,
                            const AdminSettingsRecord& before, bool firstFreeze,
                            const AccountPlacement& placement, const PeriodBalances& balances) {
  FreezeRecord record;
  record.toDate = bounds.periodEnd;
  record.fromDate = bounds.periodStart;
  record.previousEnd = bounds.previousEnd;
  record.periodLabel = label;
  record.approvedYear = before.approvedYear;
  record.lastClosedPeriod = before.lastClosedPeriod;
  record.currentYear = before.currentYear;
  record.currentPeriod = before.currentPeriod;
  // With an empty freeze file the year before fiscalYear is stored, e.g. "2009" gives 2008; every
  // later freeze stores 2009.
  record.year = yearNumber(before.fiscalYear) - (firstFreeze ? 1 : 0);
  // Entries pair placement.accounts[i] with balances.accounts[i] by index; accounts beyond
  // kUsedEntries get no entry.
  for (std::size_t i = 0; i < placement.accounts.size() && i < FreezeRecord::kUsedEntries; ++i)
    record.entries[i] = entryOf(placement, placement.accounts[i], balances.accounts[i]);
  return record;
}

std::string postingProblem(const VoucherPosting& posted) {
  switch (posted.result) {
    case VoucherPosting::Result::NotOpened:
      return posted.message;
    case VoucherPosting::Result::Refused:
      return "its lines were refused";
    case VoucherPosting::Result::AlreadyExists:
      return "a voucher with its date and entry number is in the journal already";
    case VoucherPosting::Result::Overlong:
      return "a voucher with its key has too many lines";
    case VoucherPosting::Result::Saved:
      break;
  }
  return {};
}

// Books a result voucher in profit mode inside the freeze's set; a voucher that cannot be
// booked ends the whole freeze.
VoucherKey bookResult(RecordStore& store, const VoucherDraft& draft, const PostingStamp& stamp) {
  DocumentLinks links(store);
  const VoucherPosting posted =
      postVoucher(store, draft, PostingMode::Profit, draft.bookingDate, stamp, links);
  // Any result but Saved throws, so the set is abandoned and none of this freeze's earlier writes
  // remain.
  if (posted.result != VoucherPosting::Result::Saved)
    throw FreezeFailure("The result voucher of " + shortDateText(draft.bookingDate) +
                        " could not be booked: " + postingProblem(posted));
  return posted.key;
}

ResultAccount resultAccountOf(const GlAccountRecord& account) {
  return {account.number, account.caption};
}

// The first condition of a freeze that the period does not meet, as a sentence.
std::string whyNotAllowed(const AccountPlacement& placement, const PeriodBalances& balances,
                          const AdminSettingsRecord& settings) {
  // The checks run in this order; the final sentence is the fallback once all of them pass.
  if (placement.tooManyAccounts()) return tooManyAccountsMessage(placement.accounts.size());
  if (!placement.profitAccount) return "The chart has no profit account (type P).";
  if (!placement.transferAccount) return "The chart has no transfer account (type T).";
  if (settings.profitAccountNumber.empty())
    return "The settings name no account for last year's profit.";
  if (balances.balanceClosing != balances.profitClosing)
    return "The books do not balance: the balance sheet's result differs from the income "
           "statement's.";
  return "The period is frozen already.";
}

void freezeInSet(RecordStore& store, std::string_view offered, const PostingStamp& stamp,
                 PeriodFreeze& result) {
  // The settings are read inside the set, so the status checked below is the stored one rather
  // than the in-memory copy.
  const AdminSettingsRecord before = storedSettings(store.file(FileCode::ADS));

  const UnbookedDocuments unbooked = unbookedBefore(
      store.file(FileCode::INV), store.file(FileCode::PAY), currentPeriodEnd(before));
  // Both kinds of unbooked document are reported together before anything else is checked.
  if (unbooked.invoices) result.refusals.push_back(FreezeRefusal::InvoicesWithoutVoucher);
  if (unbooked.payments) result.refusals.push_back(FreezeRefusal::PaymentsWithoutVoucher);
  if (!result.refusals.empty()) return;

  const std::vector<FreezeRecord> freezes = readFreezeRecords(store.file(FileCode::FRZ));
  const PeriodBoundsResult found = periodBounds(offered, before, freezes);
  if (!found.bounds) {
    result.refusals.push_back(FreezeRefusal::NoPeriod);
    result.problem = found.problem;
    return;
  }
  const PeriodBounds& bounds = *found.bounds;
  const std::string label = storedFreezeLabel(offered, bounds, before);
  const std::string lastLabel = freezes.empty() ? std::string() : freezes.back().periodLabel;
  // Both the offered and the stored label are compared, since an opening period "YYYY-00/00" is
  // stored under another label.
  if (!freezes.empty() && (lastLabel == offered || lastLabel == label)) {
    result.refusals.push_back(FreezeRefusal::AlreadyFrozen);
    return;
  }
  // The offered label must equal the label nextPeriodLabel derives from the last freeze and the
  // current status.
  if (offered != nextPeriodLabel(lastLabel, before.currentYear, before.currentPeriod)) {
    result.refusals.push_back(FreezeRefusal::NotNextPeriod);
    return;
  }

  // The balances again, under the set's locks: the report the user looked at may be older
  // than a voucher another copy posted since.
  const PeriodComputation period = computePeriod(store, bounds, offered, freezes);
  if (!period.problem.empty()) {
    result.refusals.push_back(FreezeRefusal::NoPeriod);
    result.problem = period.problem;
    return;
  }
  const AccountPlacement& placement = period.placement;
  const PeriodBalances& balances = period.balances;
  if (!freezeAllowed(placement, balances, {!before.profitAccountNumber.empty()})) {
    result.refusals.push_back(FreezeRefusal::NotAllowed);
    result.problem = whyNotAllowed(placement, balances, before);
    return;
  }

  // From here on the freeze writes; every refusal above returns before any write. firstFreeze
  // follows lastClosedPeriod, while the record's year uses an empty freeze file.
  const bool firstFreeze = before.lastClosedPeriod.empty();
  appendFreezeRecord(store.file(FileCode::FRZ),
                     freezeRecordOf(bounds, label, before, freezes.empty(), placement, balances));

  // Status and settings come from the same before, so the book year moves exactly when newYear is
  // reported.
  const StatusFields after = statusAfterFreeze(label, before);
  AdminSettingsRecord settings = settingsAfterFreeze(before, after);

  // Periods "00" and "01" book the whole result up to their end; a later period what it
  // added to the result.
  result.periodResult = bounds.periodStart < before.periodStarts[1]
                            ? balances.profitClosing
                            : balances.profitClosing - balances.profitOpening;
  // With profitClosing 500 and profitOpening 300, a later period books 200 and period 00 or 01
  // books 500; the year result is 500 either way.
  result.yearResult = balances.profitClosing;
  const ResultAccount transfer =
      resultAccountOf(*placement.accounts[*placement.transferAccount].account);
  const ResultAccount profit =
      resultAccountOf(*placement.accounts[*placement.profitAccount].account);
  const std::string journal = systemVoucherJournal(before);
  // yearClosed when the stored label's number equals its count, as in "2009-12/12"; then, and on a
  // first freeze, the voucher names the approved year.
  const bool yearClosed = periodNumberOf(label) == periodCountOf(label);
  const std::string& yearText = yearClosed || firstFreeze ? after.approvedYear : after.currentYear;
  result.periodResultVoucher =
      bookResult(store,
                 periodResultVoucher(bounds.periodEnd, yearText, after.lastClosedPeriod,
                                     result.periodResult, transfer, profit, journal),
                 stamp);
  // At a year end the year result is booked on the moved book year's start date, against the
  // account the settings name for last year's profit.
  if (after.newYear)
    result.yearResultVoucher = bookResult(
        store,
        yearResultVoucher(settings.startDate, after.approvedYear, result.yearResult, profit,
                          {before.profitAccountNumber, before.profitAccountCaption}, journal),
        stamp);

  // The settings are stored last, inside the set, so a failure here throws and takes the freeze
  // record and vouchers back with it.
  const SettingsStore stored = storeSettings(store, settings, stamp.userId, stamp.timestamp);
  if (!stored.ok()) throw FreezeFailure(stored.message);
  result.label = label;
  result.newYear = after.newYear;
  result.settings = stored.stored;
}

}  // namespace

PeriodFreeze freezePeriod(RecordStore& store, std::string_view label, const PostingStamp& stamp) {
  PeriodFreeze result;
  // A snapshot of the in-memory settings, put back when anything below throws.
  const AdminSettingsRecord settingsBefore = currentSettings();
  if (store.isSetOpen()) {
    // Nested in another action's set, the files this one needs might not be open, and a
    // failure would put back that action's changes too.
    result.failure = kCloseInsideOpenSet;
    return result;
  }
  try {
    // The set opens every file the freeze touches; leaving this scope by an exception abandons it.
    FileSet set(store, kFreezeFileSet);
    if (!set.ok()) {
      result.opened = false;
      result.message = store.openFailureMessage();
      return result;
    }
    freezeInSet(store, label, stamp, result);
  } catch (const std::exception& e) {
    // The set was abandoned on the way out (or its commit failed and put everything back).
    currentSettings() = settingsBefore;
    PeriodFreeze failed;
    // A fresh result is returned, so no refusal or voucher key recorded before the throw reaches
    // the caller.
    failed.failure = e.what();
    return failed;
  }
  return result;
}

}  // namespace tallymoor
