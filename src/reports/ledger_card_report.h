#pragma once
// The ledger account card: for each chosen account an opening line, the account's journal
// lines of the period and a closing line that brings debit and credit to the same total,
// each account a group of its own (Total1, footer, a new page).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "record-store/record_file.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "reports/list_period.h"
#include "reports/printed_report.h"
#include "reports/report_template.h"
#include "reports/tag_values.h"

namespace tallymoor {

struct LedgerCardAccount {
  std::string number;  // without trailing blanks
  std::string caption;
};

struct LedgerCardRequest {
  ListPeriod period;
  // One card per account, in this order: a single account, or every account of the chart.
  std::vector<LedgerCardAccount> accounts;
  // The chart, for each account's type letter and its category's kind.
  const std::vector<GlAccountRecord>* chart = nullptr;
  const std::vector<GlCategoryRecord>* categories = nullptr;
  // Called with 0 to 100 as the cards are made; never divides by the account count.
  std::function<void(int percent)> progress;
  // The most journal lines held in memory at once: the accounts are taken in batches whose
  // lines fit, each batch one sequential pass over the period's lines.
  std::size_t linesInMemory = 200'000;
};

// Reads the period's lines of the open `journal` (in key order, date first) without reading
// the lines before the period: one pass to count each account's lines, then one pass per
// batch of accounts. An empty journal gives the first account's heading and a zero total;
// no account gives the header, a zero total and the footer. Raises a JournalOrderError when
// the journal is out of key order where the period is searched.
PrintedReport printLedgerCards(const ReportTemplate& reportTemplate, const TagValues& commonValues,
                               const LedgerCardRequest& request, RecordFile& journal);

}  // namespace tallymoor
