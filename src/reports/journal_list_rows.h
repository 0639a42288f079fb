#pragma once
// What the ledger card and the journal report have in common: the period's run of journal
// lines, a journal line as a printed row, its field tags and the sums of a group.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "record-store/money.h"
#include "record-store/record_file.h"
#include "reports/list_period.h"
#include "reports/tag_values.h"

namespace tallymoor {

// Whether a zero debit or credit of a row is printed as an amount: a zero on the side the
// label names is, a zero on the other side prints as blanks.
enum class RowLabel { None, Debit, Credit };

struct JournalListRow {
  std::string date;         // YYYYMMDD
  std::string entryNumber;  // empty on opening and closing lines
  std::string journalName;
  std::string description;
  std::string accountNumber;  // without trailing blanks; empty on closing lines
  std::string accountName;
  std::string costCentre;
  Money debit;
  Money credit;
  RowLabel label = RowLabel::None;
  // Opening and closing lines show no "date / entry number".
  bool showsEntry = true;
};

// The records [first, end) of the journal dated from `periodStart` up to (not including)
// `periodEnd`, found by binary search on the date. Raises a JournalOrderError when the
// journal is out of key order there.
struct LineRange {
  std::size_t first = 0;
  std::size_t end = 0;
};
LineRange linesBetween(RecordFile& journal, const std::string& periodStart,
                       const std::string& periodEnd);
// The same from `periodStart` to the end of the journal.
LineRange linesFrom(RecordFile& journal, const std::string& periodStart);

// Fields of a journal line read in place.
std::string_view lineDate(std::span<const std::uint8_t> line);
std::string_view lineEntryNumber(std::span<const std::uint8_t> line);
std::string_view lineJournalName(std::span<const std::uint8_t> line);
std::string_view lineAccountNumber(std::span<const std::uint8_t> line);  // no trailing blanks
// A line of a result or opening voucher the program made itself.
bool isSystemLine(std::string_view entryNumber);

// The row of a journal line; amounts rounded to money once, texts without trailing blanks.
JournalListRow journalListRow(std::span<const std::uint8_t> line);

// The detail tags of a row: <glname> <gln> <gld> <cost> <desc> <entry> <debit> <credit>.
TagValues journalListRowValues(const JournalListRow& row);
// The same into `values`, which keeps its room from row to row.
void setJournalListRowValues(const JournalListRow& row, TagValues& values);

// The Subheader1 tags: <curperd> the period label, <Firstdate> its first day, <Lastdate> its
// last day, <gln> and <glname>.
TagValues listSubheaderValues(const ListPeriod& period, const std::string& accountNumber,
                              const std::string& accountName);

// The sums of a group as <debit> and <credit>, for Subtotal1, Subtotal1nextpage and
// Total1; the subheader's tags come along, so a total may name the account too.
TagValues listSumValues(Money debitSum, Money creditSum, const TagValues& subheaderValues);

}  // namespace tallymoor
