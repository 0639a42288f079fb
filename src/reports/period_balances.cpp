/*
 * Computes each placed account's opening and closing totals for a period, and the balance sheet
 * and income statement sums built from them. A period with its own freeze record takes that
 * record's figures. Any other period starts from the newest freeze, or from the start amounts when
 * nothing was frozen, and the period's journal lines are added on top.
 */
#include "reports/period_balances.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "journal/blank_padded_text.h"
#include "journal/journal_line_fields.h"
#include "journal/voucher_key.h"
#include "journal/voucher_search.h"
#include "record-store/conversions.h"
#include "records/byte_codec.h"
#include "records/journal_line_record.h"
#include "reports/freeze_file.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

AccountTotals totalsOf(const FreezeAccountEntry* entry) {
  if (!entry) return {};  // an account without an entry stood at zero
  return {Money::of(entry->yearOpening), Money::of(entry->openingNormal),
          Money::of(entry->openingOpposite), Money::of(entry->closingNormal),
          Money::of(entry->closingOpposite)};
}

// Before the freezes and the journal: the account's start amount.
AccountTotals startTotals(const GlAccountRecord& account, const PeriodBounds& period) {
  // The start amount opens and closes the period. It opens the year only when the start date,
  // compared as text, lies before the period's first day.
  const Money start = Money::of(account.startAmount);
  AccountTotals totals;
  totals.yearOpening = account.startDate < period.periodStart ? start : Money();
  totals.openingNormal = totals.closingNormal = start;
  return totals;
}

bool isOpeningEntry(std::string_view entryNumber) {
  // Entry numbers are blank-padded in the record, so the padding is cut before comparing with
  // either system entry number.
  const std::string_view number = withoutTrailingBlanks(entryNumber);
  return number == kSystemEntryNumber || number == kReservedSystemEntryNumber;
}

void addJournalLines(const AccountPlacement& placement, const PeriodBounds& period,
                     bool firstPeriod, RecordFile& journal, std::vector<AccountTotals>& totals) {
  // Maps the trimmed account number to its index in `placement.accounts`, which is also its index
  // in `totals`; for a duplicate number, emplace keeps the first.
  std::unordered_map<std::string_view, std::size_t> byNumber;
  for (std::size_t i = 0; i < placement.accounts.size(); ++i) {
    const char side = placement.accounts[i].side;
    // P and T accounts take no line amounts: the result is put on them.
    if (side == 'P' || side == 'T') continue;
    byNumber.emplace(withoutTrailingBlanks(placement.accounts[i].account->number), i);
  }
  // A key of the date alone sorts before every line of that date and after every earlier one.
  journal.seek(firstRecordNotBelow(journal, VoucherKey(period.periodStart, "")));
  while (!journal.eof()) {
    const std::span<const std::uint8_t> line = journal.readInPlace();
    const std::string_view date =
        textView(line, journal_line_field::kDate, JournalLineRecord::kDateWidth);
    // Lines are in date order, so the first line on or after the period end stops the pass;
    // YYYYMMDD text compares like dates.
    if (date >= period.periodEnd) break;
    const auto found = byNumber.find(withoutTrailingBlanks(textView(
        line, journal_line_field::kAccountNumber, JournalLineRecord::kAccountNumberWidth)));
    if (found == byNumber.end()) continue;
    const ByteReader reader(line);
    const Money debit = Money::of(reader.f64(journal_line_field::kDebit));
    const Money credit = Money::of(reader.f64(journal_line_field::kCredit));
    // Any side left here other than D books as credit-normal: a debit of 100 on a C account adds
    // 100 to closingOpposite.
    const bool debitSide = placement.accounts[found->second].side == 'D';
    AccountTotals& account = totals[found->second];
    account.closingNormal += debitSide ? debit : credit;
    account.closingOpposite += debitSide ? credit : debit;
    // The opening entries of the year move the opening total, not the period's movement.
    if (firstPeriod && isOpeningEntry(textView(line, journal_line_field::kEntryNumber,
                                               JournalLineRecord::kEntryNumberWidth)))
      account.openingNormal += debitSide ? debit - credit : credit - debit;
  }
}

// The net on the account's normal side: closing figures when `closing` is set, opening figures
// otherwise.
Money net(const AccountTotals& t, bool closing) {
  return closing ? t.closingNormal - t.closingOpposite : t.openingNormal - t.openingOpposite;
}

}  // namespace

AccountTotals& AccountTotals::operator+=(const AccountTotals& other) {
  yearOpening += other.yearOpening;
  openingNormal += other.openingNormal;
  openingOpposite += other.openingOpposite;
  closingNormal += other.closingNormal;
  closingOpposite += other.closingOpposite;
  return *this;
}

PeriodBalances computePeriodBalances(const AccountPlacement& placement, const PeriodBounds& period,
                                     std::string_view label,
                                     const std::vector<FreezeRecord>& freezes,
                                     RecordFile& journal) {
  PeriodBalances result;
  const bool firstPeriod = periodNumberOf(label) == "01";
  const std::optional<std::size_t> own = findFreezeByLabel(freezes, label);
  result.ownFreeze = own.has_value();
  result.anyFreeze = !freezes.empty();

  result.accounts.reserve(placement.accounts.size());
  for (std::size_t i = 0; i < placement.accounts.size(); ++i) {
    const PlacedAccount& placed = placement.accounts[i];
    const std::string& number = placed.account->number;
    AccountTotals totals = startTotals(*placed.account, period);
    if (own) {
      totals = totalsOf(freezeEntryOf(freezes[*own], number));
    } else if (!freezes.empty()) {
      // The newest freeze's closing figures become both opening and closing, so the journal lines
      // added later sit on top of them; an account absent from that record starts at zero.
      const AccountTotals last = totalsOf(freezeEntryOf(freezes.back(), number));
      totals.yearOpening = last.yearOpening;
      totals.openingNormal = totals.closingNormal = last.closingNormal;
      totals.openingOpposite = totals.closingOpposite = last.closingOpposite;
      if (firstPeriod) {
        // A new book year: the balance carried over opens it, the income statement restarts.
        totals.yearOpening = last.closingNormal - last.closingOpposite;
        if (!placement.categories[placed.category].balanceSheet)
          totals.openingNormal = totals.closingNormal = totals.openingOpposite =
              totals.closingOpposite = Money();
      }
    }
    result.accounts.push_back(totals);
  }
  // With its own freeze, the record's figures are taken as they stand and the journal is not read.
  if (!own) addJournalLines(placement, period, firstPeriod, journal, result.accounts);

  // Sums every account except P and T into one of four groups, by its category's balance-sheet
  // flag and by whether its side is D.
  for (std::size_t i = 0; i < placement.accounts.size(); ++i) {
    const PlacedAccount& placed = placement.accounts[i];
    if (placed.side == 'P' || placed.side == 'T') continue;
    const bool balanceSheet = placement.categories[placed.category].balanceSheet;
    AccountTotals& sum = balanceSheet
                             ? (placed.side == 'D' ? result.balanceDebit : result.balanceCredit)
                             : (placed.side == 'D' ? result.profitDebit : result.profitCredit);
    sum += result.accounts[i];
  }
  // Balance figures are debit minus credit, profit figures credit minus debit: profit nets of 800
  // credit and 300 debit give a profit of 500.
  result.balanceYearOpening = result.balanceDebit.yearOpening - result.balanceCredit.yearOpening;
  result.balanceOpening = net(result.balanceDebit, false) - net(result.balanceCredit, false);
  result.balanceClosing = net(result.balanceDebit, true) - net(result.balanceCredit, true);
  result.profitYearOpening = result.profitCredit.yearOpening - result.profitDebit.yearOpening;
  result.profitOpening = net(result.profitCredit, false) - net(result.profitDebit, false);
  result.profitClosing = net(result.profitCredit, true) - net(result.profitDebit, true);

  // The year's result stands on the profit and the transfer account.
  if (placement.profitAccount && placement.transferAccount) {
    result.accounts[*placement.profitAccount] = {result.balanceYearOpening, result.profitOpening,
                                                 Money(), result.profitClosing, Money()};
    result.accounts[*placement.transferAccount] = {Money(), result.profitOpening, Money(),
                                                   result.profitClosing, Money()};
  }
  return result;
}

}  // namespace tallymoor
