/*
 * Sums the journal lines of one GL account from a date on. A binary search on the date-ordered key
 * finds the first line to read, and each later line is tested by its trimmed account number. It
 * keeps the count of matching lines, the dates of the first and last of them in journal order, and
 * their debit minus credit in Money.
 */
#include "journal/account_movement.h"

#include <algorithm>
#include <cmath>

#include "journal/blank_padded_text.h"
#include "journal/journal_line_fields.h"
#include "journal/voucher_key.h"
#include "journal/voucher_search.h"
#include "record-store/conversions.h"
#include "records/byte_codec.h"

namespace tallymoor {
namespace {}  // namespace

AccountMovement accountMovementSince(RecordFile& journal, std::string_view accountNumber,
                                     std::string_view fromDate) {
  AccountMovement movement;
  // An empty account number matches no line and returns the empty movement without reading the
  // journal.
  if (accountNumber.empty()) return movement;
  // A key of the date alone sorts before every line of that date and after every earlier one.
  const std::size_t first =
      fromDate.empty() ? 0 : firstRecordNotBelow(journal, VoucherKey(fromDate, ""));
  journal.seek(first);
  while (!journal.eof()) {
    const std::span<const std::uint8_t> line = journal.readInPlace();
    // The stored account number carries trailing blanks, so it is trimmed before the exact
    // comparison.
    if (withoutTrailingBlanks(textView(line, journal_line_field::kAccountNumber,
                                       JournalLineRecord::kAccountNumberWidth)) != accountNumber)
      continue;
    const ByteReader reader(line);
    const std::string_view date =
        textView(line, journal_line_field::kDate, JournalLineRecord::kDateWidth);
    // The earliest date is taken from the first match, which the key order makes the earliest; the
    // latest is overwritten by each later match.
    if (movement.lines == 0) movement.earliestDate = date;
    movement.latestDate = date;
    ++movement.lines;
    // Each amount becomes Money on its own before subtracting; e.g. debit 12.50 and credit 2.50
    // add 10.00.
    movement.debitMinusCredit += Money::of(reader.f64(journal_line_field::kDebit)) -
                                 Money::of(reader.f64(journal_line_field::kCredit));
  }
  return movement;
}

}  // namespace tallymoor
