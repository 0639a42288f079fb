/*
 * Builds the two result vouchers of a freeze as two-row drafts. systemVoucher fills the shared
 * fields and books the rounded result once as a debit and once as an equal credit.
 * periodResultVoucher and yearResultVoucher choose the date, the description and the two accounts.
 * systemVoucherJournal picks the journal name from the settings.
 */
#include "period-close/result_vouchers.h"

#include "journal/voucher_key.h"
#include "record-store/conversions.h"

namespace tallymoor {
namespace {

// The third journal name of the settings is the day book; the voucher page opens on the
// second.
constexpr std::size_t kDayBook = 2;
constexpr std::size_t kOpeningJournal = 1;
constexpr std::size_t kYearTextWidth = 9;
constexpr std::size_t kDescriptionWidth = 18;

VoucherDraft systemVoucher(Date date, const std::string& description, Money result,
                           const ResultAccount& debited, const ResultAccount& credited,
                           const std::string& journal) {
  VoucherDraft draft;
  draft.bookingDate = date;
  draft.entryNumber = std::string(kSystemEntryNumber);
  draft.journalName = journal;
  draft.description = description;
  // Booked as the program books any amount it computes: at the system decimals.
  const double amount = result.rounded().toDouble();
  draft.rows.push_back({description, debited.number, debited.caption, {}, amount, 0, false});
  draft.rows.push_back({description, credited.number, credited.caption, {}, 0, amount, false});
  return draft;
}

}  // namespace

std::string systemVoucherJournal(const AdminSettingsRecord& settings) {
  // splitJournals must be exactly the text "true" to pick the day book; any other text, empty
  // included, picks index 1.
  return settings.journalNames[settings.splitJournals == "true" ? kDayBook : kOpeningJournal];
}

VoucherDraft periodResultVoucher(const std::string& toDate, const std::string& yearText,
                                 const std::string& lastClosedPeriod, Money result,
                                 const ResultAccount& transfer, const ResultAccount& profit,
                                 const std::string& journal) {
  // The year text is cut to 9 characters, the whole to 18. For example, "2008" and "03/12" give "
  // 2008/03/12", 11 characters, uncut.
  const std::string description =
      (" " + yearText.substr(0, kYearTextWidth) + "/" + lastClosedPeriod)
          .substr(0, kDescriptionWidth);
  // toDate is the day after the period, so one day back dates the voucher inside the frozen
  // period.
  return systemVoucher(addDays(TextToDate(toDate), -1), description, result, transfer, profit,
                       journal);
}

VoucherDraft yearResultVoucher(const std::string& bookYearStart, const std::string& approvedYear,
                               Money result, const ResultAccount& profit,
                               const ResultAccount& lastYearProfit, const std::string& journal) {
  const std::string description = " " + approvedYear.substr(0, kYearTextWidth);
  return systemVoucher(TextToDate(bookYearStart), description, result, profit, lastYearProfit,
                       journal);
}

}  // namespace tallymoor
