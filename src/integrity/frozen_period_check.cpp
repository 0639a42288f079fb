/*
 * Compares the movement that each freeze record stored per balance account with the sum of the
 * journal lines dated within its period, and reports system vouchers on days on which no freeze
 * books. checkFrozenPeriods reads every freeze record, builds a FrozenPeriodScan from them, passes
 * it each journal line in file order, and calls finish once all lines have been added. The
 * constructor collects the booking days and, for freezes with valid and increasing dates, a
 * FrozenPeriod. For each line, line finds its period by binary search over the periods sorted by
 * to-date and adds the line's signed net to its account.
 */
#include "integrity/frozen_period_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "integrity/document_index.h"
#include "integrity/journal_scan.h"
#include "journal/blank_padded_text.h"
#include "journal/journal_line_fields.h"
#include "journal/voucher_key.h"
#include "record-store/conversions.h"
#include "record-store/file_registry.h"
#include "record-store/money.h"
#include "records/byte_codec.h"
#include "records/freeze_record.h"
#include "records/journal_line_record.h"
#include "reports/freeze_file.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Trailing blanks are removed before the number is compared with both system entry numbers.
bool isSystemEntry(std::string_view entryNumber) {
  const std::string_view number = withoutTrailingBlanks(entryNumber);
  return number == kSystemEntryNumber || number == kReservedSystemEntryNumber;
}

// What one frozen period says and what the journal adds up to within it, per account.
struct FrozenPeriod {
  // Index of the freeze record from 0; the fault text prints it plus 1.
  std::size_t record = 0;
  std::string fromDate, toDate, label;
  // The freeze computed the period as a first period: its opening entries are no movement.
  bool firstPeriod = false;
  struct Account {
    bool debitSide = false;
    Money frozen;              // the movement the record holds
    Money journal;             // the movement the journal's lines add up to
    bool uncountable = false;  // an amount that cannot be counted: not compared
  };
  // std::less<> lets find take the string_view of a line's account number without building a
  // string.
  std::map<std::string, Account, std::less<>> accounts;
};

FrozenPeriod frozenPeriodOf(std::size_t record, const FreezeRecord& freeze) {
  FrozenPeriod period{record, freeze.fromDate, freeze.toDate, freeze.periodLabel, false, {}};
  // A first freeze made while no period was current computed the opening period ("00"),
  // which is no first period, whatever label it stored.
  period.firstPeriod =
      periodNumberOf(freeze.periodLabel) == "01" && freeze.currentPeriod != "00/00";
  for (std::size_t i = 0; i < FreezeRecord::kUsedEntries; ++i) {
    const FreezeAccountEntry& entry = freeze.entries[i];
    const std::string_view number = withoutTrailingBlanks(entry.accountNumber);
    // Accounts of type P or T, in either case, and blank account numbers get no entry, so lines
    // booked to them are ignored.
    const bool resultAccount = entry.typeLetter == "P" || entry.typeLetter == "p" ||
                               entry.typeLetter == "T" || entry.typeLetter == "t";
    if (number.empty() || resultAccount) continue;
    FrozenPeriod::Account account;
    // Only D counts as the debit side; any other letter counts as the credit side, and the
    // journal's net is negated for it.
    account.debitSide = entry.typeLetter == "D" || entry.typeLetter == "d";
    const double amounts[] = {entry.openingNormal, entry.openingOpposite, entry.closingNormal,
                              entry.closingOpposite};
    // If any of the four amounts cannot be stored, the frozen movement stays zero and finish skips
    // the account.
    account.uncountable = !std::all_of(std::begin(amounts), std::end(amounts), Money::storable);
    if (!account.uncountable)
      account.frozen = (Money::of(entry.closingNormal) - Money::of(entry.closingOpposite)) -
                       (Money::of(entry.openingNormal) - Money::of(entry.openingOpposite));
    // A repeated account number keeps its first entry.
    period.accounts.try_emplace(std::string(number), account);
  }
  return period;
}

class FrozenPeriodScan {
 public:
  FrozenPeriodScan(const std::vector<FreezeRecord>& freezes, FaultList& faults) : faults_(faults) {
    for (std::size_t k = 0; k < freezes.size(); ++k) {
      const FreezeRecord& freeze = freezes[k];
      // A freeze without a valid to-date gives neither booking days nor a period.
      if (!IsValidDateText(freeze.toDate)) continue;
      // The to-date lies just past the period, so the last day of the period is the day before it;
      // after a year end the to-date itself is also a booking day.
      bookingDays_.insert(shiftDateText(freeze.toDate, -1));
      if (periodNumberOf(freeze.periodLabel) == periodCountOf(freeze.periodLabel))
        bookingDays_.insert(freeze.toDate);
      // A freeze whose from-date is invalid, or not before its to-date, still gives booking days
      // but no period.
      if (IsValidDateText(freeze.fromDate) && freeze.fromDate < freeze.toDate)
        periods_.push_back(frozenPeriodOf(k, freeze));
    }
    // In date order for the search, even in a freeze file whose records are not.
    std::stable_sort(
        periods_.begin(), periods_.end(),
        [](const FrozenPeriod& a, const FrozenPeriod& b) { return a.toDate < b.toDate; });
  }

  void line(std::span<const std::uint8_t> bytes) {
    const std::string_view date =
        textView(bytes, journal_line_field::kDate, JournalLineRecord::kDateWidth);
    const std::string_view entry =
        textView(bytes, journal_line_field::kEntryNumber, JournalLineRecord::kEntryNumberWidth);
    // The system check runs before the period lookup, so system vouchers outside every frozen
    // period are checked too.
    const bool system = isSystemEntry(entry);
    if (system) checkSystemVoucher(date, entry);
    FrozenPeriod* period = periodOf(date);
    // In a first period the opening entries are already part of the frozen opening, so they are
    // left out of the movement.
    if (!period || (system && period->firstPeriod)) return;
    const auto account = period->accounts.find(withoutTrailingBlanks(textView(
        bytes, journal_line_field::kAccountNumber, JournalLineRecord::kAccountNumberWidth)));
    // An account the freeze did not place has no frozen balance to compare with.
    if (account == period->accounts.end()) return;
    const ByteReader reader(bytes);
    const double debit = reader.f64(journal_line_field::kDebit);
    const double credit = reader.f64(journal_line_field::kCredit);
    // Once an unstorable amount marks the account, it stays uncountable for the whole period, even
    // if later lines are storable.
    if (!Money::storable(debit) || !Money::storable(credit)) {
      account->second.uncountable = true;
      return;
    }
    const Money net = Money::of(debit) - Money::of(credit);
    // A D account with debit 50 and credit 0 gains +50; a C account with the same line gains −50,
    // matching the record's normal side less its opposite side.
    account->second.journal += account->second.debitSide ? net : -net;
  }

  // Every account whose journal movement differs from its frozen one, period by period.
  void finish() const {
    const std::string file(fileEntry(FileCode::FRZ).fileName);
    for (const FrozenPeriod& period : periods_)
      for (const auto& [number, account] : period.accounts) {
        // An account that no line reached keeps a journal movement of zero, so a nonzero frozen
        // movement is still reported for it.
        if (account.uncountable || account.journal == account.frozen) continue;
        faults_.add(fault_kind::kFrozenPeriod,
                    file + " record " + std::to_string(period.record + 1),
                    "In the frozen period " + quoted(period.label) + " (" + period.fromDate +
                        " up to " + period.toDate + ") the journal moves account " +
                        quoted(number) + " by " + FormatMoneyExact(account.journal) +
                        ", but its freeze record holds " + FormatMoneyExact(account.frozen) +
                        ": lines were posted into the period or taken out of it after it "
                        "was frozen.");
      }
  }

 private:
  void checkSystemVoucher(std::string_view date, std::string_view entry) {
    // Only the last reported voucher is remembered, so the lines of one system voucher give a
    // single fault.
    if (date == reportedDate_ && entry == reportedEntry_) return;
    if (bookingDays_.contains(date)) return;
    reportedDate_ = date;
    reportedEntry_ = entry;
    faults_.add(fault_kind::kSystemVoucher, voucherWhere(date, entry),
                "No freeze accounts for this system voucher: a freeze books only on the last day "
                "of the period it freezes and, at the end of a book year, on the first day of "
                "the next.");
  }

  // The frozen period `date` lies in; none when it lies in none.
  FrozenPeriod* periodOf(std::string_view date) {
    // Finds the first period whose to-date exceeds `date`, and only that period is tried; a period
    // from 20240101 to 20240201 holds 20240131 but not 20240201.
    const auto after = std::upper_bound(
        periods_.begin(), periods_.end(), date,
        [](std::string_view d, const FrozenPeriod& p) { return d < std::string_view(p.toDate); });
    if (after == periods_.end() || date < std::string_view(after->fromDate)) return nullptr;
    return &*after;
  }

  FaultList& faults_;
  std::set<std::string, std::less<>> bookingDays_;
  std::vector<FrozenPeriod> periods_;  // by to-date
  std::string reportedDate_, reportedEntry_;
};

}  // namespace

void checkFrozenPeriods(RecordFile* freezes, RecordFile& journal, FaultList& faults) {
  // With no freeze records there are no booking days, so every system voucher is reported, and
  // there are no periods to compare.
  const std::vector<FreezeRecord> records =
      freezes ? readFreezeRecords(*freezes) : std::vector<FreezeRecord>{};
  FrozenPeriodScan scan(records, faults);
  journal.seek(0);
  // Every journal line passes through line() in file order before finish, because the sums are
  // complete only after the last line.
  for (std::size_t record = 0; record < journal.size(); ++record) scan.line(journal.readInPlace());
  scan.finish();
}

}  // namespace tallymoor
