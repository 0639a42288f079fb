#include "period-close/period_unfreeze.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include "administrations/admin_settings.h"
#include "administrations/fiscal_periods.h"
#include "documents/document_links.h"
#include "journal/voucher_key.h"
#include "journal/voucher_writes.h"
#include "period-close/freeze_status.h"
#include "record-store/conversions.h"
#include "reports/freeze_file.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

constexpr int kStartStatePeriods = 4;

class UnfreezeFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string dayBefore(const std::string& date) { return DateToText(addDays(TextToDate(date), -1)); }

// Removes the system vouchers of both entry numbers dated `date`; how many were there.
std::size_t removeSystemVouchers(RecordStore& store, const std::string& date) {
  DocumentLinks links(store);
  std::size_t removed = 0;
  for (std::string_view entry : {kReservedSystemEntryNumber, kSystemEntryNumber}) {
    const VoucherRemoval removal =
        removeVoucher(store.file(FileCode::JVO), VoucherKey(date, entry), links);
    if (removal.outcome == RemovalOutcome::Removed) ++removed;
  }
  return removed;
}

// A freeze that closed the last period of a book year: the period code it left behind has
// equal period number and count, and is a real period (not "00/00").
bool closedBookYear(std::string_view currentPeriod) {
  const std::string_view number = currentPeriod.substr(0, 2);
  const std::string_view count = currentPeriod.size() >= 5 ? currentPeriod.substr(3, 2) : "";
  return number.size() == 2 && number == count && number != "00";
}

// The book year the undone year-end freeze closed: its end the day before the freeze's
// to-date, its periods from the from-dates of the freeze and of the freezes before it.
void moveBookYearBack(AdminSettingsRecord& settings, const std::vector<FreezeRecord>& freezes) {
  const FreezeRecord& undone = freezes.back();
  const std::optional<int> restored =
      periodCountFromText(std::string_view(settings.currentPeriod).substr(0, 2));
  const int count = restored.value_or(1);
  settings.endDate = dayBefore(undone.toDate);
  settings.periodCount = static_cast<std::int16_t>(count);
  if (count < kMaxPeriods) settings.periodStarts[static_cast<std::size_t>(count)] = undone.toDate;
  // Slot `count` from the undone freeze, each slot below from the freeze before. A history
  // shorter than the year ends at the first freeze record; the periods before it take the
  // regular division of the year that ends the day before the undone freeze's to-date.
  std::size_t record = freezes.size() - 1;
  int slot = count;
  for (; slot >= 1; --slot) {
    settings.periodStarts[static_cast<std::size_t>(slot - 1)] = freezes[record].fromDate;
    if (record == 0) break;
    --record;
  }
  if (slot > 1 && IsValidDateText(settings.endDate)) {
    const Date end = TextToDate(settings.endDate);
    const Date after = addDays(end, 1);
    Date start{after.year() - std::chrono::years{1}, after.month(), after.day()};
    if (!start.ok())
      start = Date{std::chrono::year_month_day_last(start.year(),
                                                    std::chrono::month_day_last(start.month()))};
    const std::vector<Date> regular = periodStarts(start, end, count);
    for (int lower = 1; lower < slot && lower <= static_cast<int>(regular.size()); ++lower)
      settings.periodStarts[static_cast<std::size_t>(lower - 1)] =
          DateToText(regular[static_cast<std::size_t>(lower - 1)]);
  }
  settings.startDate = settings.periodStarts[0];
}

void toStartState(AdminSettingsRecord& settings) {
  settings.approvedYear.clear();
  settings.lastClosedPeriod.clear();
  settings.currentPeriod = kNoCurrentPeriod;
  settings.periodCount = kStartStatePeriods;
  changeBookYearStart(settings, TextToDate(kDefaultStartDate));
}

void unfreezeInSet(RecordStore& store, const PostingStamp& stamp, PeriodUnfreeze& result) {
  AdminSettingsRecord settings = storedSettings(store.file(FileCode::ADS));
  const std::vector<FreezeRecord> freezes = readFreezeRecords(store.file(FileCode::FRZ));
  if (!freezes.empty()) {
    const FreezeRecord& undone = freezes.back();
    result.label = undone.periodLabel;
    const std::string yearStart = settings.startDate;
    settings.approvedYear = undone.approvedYear;
    settings.currentYear = undone.currentYear;
    settings.lastClosedPeriod = undone.lastClosedPeriod;
    settings.currentPeriod = undone.currentPeriod;
    result.vouchersRemoved += removeSystemVouchers(store, dayBefore(undone.toDate));
    // A freeze made while no period was current closed the opening period and booked the
    // year result on the book-year start without moving the book year: its voucher goes,
    // the period table stays.
    const bool yearEnd = closedBookYear(settings.currentPeriod);
    if (yearEnd || settings.currentPeriod == kNoCurrentPeriod)
      result.vouchersRemoved += removeSystemVouchers(store, yearStart);
    if (yearEnd) {
      moveBookYearBack(settings, freezes);
      result.yearMovedBack = true;
    }
  }
  if (freezes.size() <= 1) {
    toStartState(settings);
    result.startState = true;
  }
  const SettingsStore stored = storeSettings(store, settings, stamp.userId, stamp.timestamp);
  if (!stored.ok()) throw UnfreezeFailure(stored.message);
  result.settings = stored.stored;
  // The freeze file last: until it is cut, the freeze stands.
  removeLastFreezeRecord(store.file(FileCode::FRZ));
}

}  // namespace

PeriodUnfreeze unfreezeLastPeriod(RecordStore& store, const PostingStamp& stamp) {
  PeriodUnfreeze result;
  const AdminSettingsRecord settingsBefore = currentSettings();
  if (store.isSetOpen()) {
    // Nested in another action's set, the files this one needs might not be open, and a
    // failure would put back that action's changes too.
    result.failure = kCloseInsideOpenSet;
    return result;
  }
  try {
    FileSet set(store, kUnfreezeFileSet);
    if (!set.ok()) {
      result.opened = false;
      result.message = store.openFailureMessage();
      return result;
    }
    unfreezeInSet(store, stamp, result);
  } catch (const std::exception& e) {
    currentSettings() = settingsBefore;
    PeriodUnfreeze failed;
    failed.failure = e.what();
    return failed;
  }
  return result;
}

}  // namespace tallymoor
