#pragma once
// The two system vouchers a freeze books: the result of the frozen period, moved from the
// transfer account to the profit account of the balance sheet, and at the end of a book year
// the year's result, moved from there to the account the settings name for last year's
// profit. Both carry the result rounded to the system decimals, as every computed amount is.

#include <string>

#include "journal/voucher_posting.h"
#include "record-store/money.h"
#include "records/admin_settings_record.h"
#include "records/gl_account_record.h"

namespace tallymoor {

// An account as a result voucher names it.
struct ResultAccount {
  std::string number;
  std::string caption;
};

// The journal a system voucher is booked in: the day book when the journals are split,
// otherwise the journal the voucher page opens on.
std::string systemVoucherJournal(const AdminSettingsRecord& settings);

// The period result: dated the last day of the frozen period (`toDate` minus one day), the
// transfer account debited and the profit account credited with `result` (negative for a
// loss). `yearText` and `lastClosedPeriod` make the description " 2008/03/12".
VoucherDraft periodResultVoucher(const std::string& toDate, const std::string& yearText,
                                 const std::string& lastClosedPeriod, Money result,
                                 const ResultAccount& transfer, const ResultAccount& profit,
                                 const std::string& journal);

// The year result: dated the first day of the new book year, the profit account debited and
// the settings' account for last year's profit credited with `result`; described as a blank
// and the approved year.
VoucherDraft yearResultVoucher(const std::string& bookYearStart, const std::string& approvedYear,
                               Money result, const ResultAccount& profit,
                               const ResultAccount& lastYearProfit, const std::string& journal);

}  // namespace tallymoor
