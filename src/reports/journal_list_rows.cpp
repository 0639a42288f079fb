/*
 * Reads the printed fields of raw journal line records at fixed offsets and turns them into rows
 * and tag values for the list reports. Line ranges come from binary searches on the voucher key of
 * a date alone, journalListRow decodes one record into a JournalListRow, and the setters fill the
 * template's tags for a line, a subheader and a sum line. The field readers return views into the
 * record's bytes, so they are only valid while those bytes live.
 */
#include "reports/journal_list_rows.h"

#include "journal/blank_padded_text.h"
#include "journal/journal_line_fields.h"
#include "journal/voucher_key.h"
#include "journal/voucher_search.h"
#include "record-store/conversions.h"
#include "records/byte_codec.h"
#include "records/journal_line_record.h"
#include "reports/financial_tables.h"

namespace tallymoor {
namespace {

// Where the fields that only the printed rows need lie in a journal line record.
constexpr std::size_t kJournalNameOffset = 30;
constexpr std::size_t kJournalNameWidth = 50;
constexpr std::size_t kLineTextOffset = 132;
constexpr std::size_t kAccountCaptionOffset = 199;
constexpr std::size_t kCostCentreOffset = 230;

// The blanks that stand for an amount not printed, as wide as the columns they fill.
constexpr std::string_view kNoDebit = "                ";  // 16
constexpr std::string_view kNoCredit = "          ";       // 10

// Only trailing blanks go; leading blanks stay in the text.
std::string trimmed(std::string_view text) { return std::string(withoutTrailingBlanks(text)); }

}  // namespace

LineRange linesBetween(RecordFile& journal, const std::string& periodStart,
                       const std::string& periodEnd) {
  // A key of the date alone sorts before every line of that date and after every earlier one.
  const std::size_t first = firstRecordNotBelow(journal, VoucherKey(periodStart, ""));
  // Lines dated periodEnd sort at or after this key, so the end date is exclusive; max keeps the
  // range empty, never reversed, when periodEnd sorts before periodStart.
  const std::size_t end = firstRecordNotBelow(journal, VoucherKey(periodEnd, ""));
  return {first, std::max(first, end)};
}

LineRange linesFrom(RecordFile& journal, const std::string& periodStart) {
  // The range runs to the end of the file, taking every line from periodStart on.
  return {firstRecordNotBelow(journal, VoucherKey(periodStart, "")), journal.size()};
}

std::string_view lineDate(std::span<const std::uint8_t> line) {
  return textView(line, journal_line_field::kDate, JournalLineRecord::kDateWidth);
}

std::string_view lineEntryNumber(std::span<const std::uint8_t> line) {
  return textView(line, journal_line_field::kEntryNumber, JournalLineRecord::kEntryNumberWidth);
}

std::string_view lineJournalName(std::span<const std::uint8_t> line) {
  return textView(line, kJournalNameOffset, kJournalNameWidth);
}

std::string_view lineAccountNumber(std::span<const std::uint8_t> line) {
  // Trailing blanks are cut so a blank account field reads as empty; the date, entry number and
  // journal name keep their padding.
  return withoutTrailingBlanks(
      textView(line, journal_line_field::kAccountNumber, JournalLineRecord::kAccountNumberWidth));
}

bool isSystemLine(std::string_view entryNumber) {
  // The padded entry number matches the system number once its trailing blanks are cut.
  return withoutTrailingBlanks(entryNumber) == kSystemEntryNumber;
}

JournalListRow journalListRow(std::span<const std::uint8_t> line) {
  const ByteReader reader(line);
  JournalListRow row;
  row.date = std::string(lineDate(line));
  row.entryNumber = std::string(lineEntryNumber(line));
  row.journalName = std::string(lineJournalName(line));
  row.description = trimmed(textView(line, kLineTextOffset, JournalLineRecord::kLineTextWidth));
  row.accountNumber = std::string(lineAccountNumber(line));
  row.accountName =
      trimmed(textView(line, kAccountCaptionOffset, JournalLineRecord::kAccountCaptionWidth));
  row.costCentre = trimmed(textView(line, kCostCentreOffset, JournalLineRecord::kCostCentreWidth));
  // Both amounts are read as 64-bit floats at their field offsets and turned into Money.
  row.debit = Money::of(reader.f64(journal_line_field::kDebit));
  row.credit = Money::of(reader.f64(journal_line_field::kCredit));
  // A line with no account number shows an empty "<entry>" tag instead of "date / entry".
  row.showsEntry = !row.accountNumber.empty();
  return row;
}

TagValues journalListRowValues(const JournalListRow& row) {
  TagValues values;
  // 8 is the number of tags setJournalListRowValues sets.
  values.reserve(8);
  setJournalListRowValues(row, values);
  return values;
}

void setJournalListRowValues(const JournalListRow& row, TagValues& values) {
  values.set("<glname>", row.accountName)
      .set("<gln>", row.accountNumber)
      .set("<gld>", row.date)
      .set("<cost>", row.costCentre)
      .set("<desc>", row.description)
      .set("<entry>", row.showsEntry ? row.date + " / " + row.entryNumber : std::string());
  // A zero amount prints as blanks of the column's width unless the row is labelled for that side;
  // then it prints as an amount even when zero.
  values.set("<debit>", !row.debit.isZero() || row.label == RowLabel::Debit
                            ? amountCell(row.debit)
                            : std::string(kNoDebit));
  values.set("<credit>", !row.credit.isZero() || row.label == RowLabel::Credit
                             ? amountCell(row.credit)
                             : std::string(kNoCredit));
}

TagValues listSubheaderValues(const ListPeriod& period, const std::string& accountNumber,
                              const std::string& accountName) {
  TagValues values;
  values.set("<curperd>", period.label)
      .set("<Firstdate>", period.bounds.periodStart)
      .set("<Lastdate>", shiftDateText(period.bounds.periodEnd, -1))
      .set("<gln>", accountNumber)
      .set("<glname>", accountName);
  return values;
}

TagValues listSumValues(Money debitSum, Money creditSum, const TagValues& subheaderValues) {
  TagValues values;
  values.set("<debit>", amountCell(debitSum)).set("<credit>", amountCell(creditSum));
  // The sum line's own debit and credit are set first, and the subheader's tags are then added for
  // the period and account fields the template also uses there.
  values.addMissing(subheaderValues);
  return values;
}

}  // namespace tallymoor
