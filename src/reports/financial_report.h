#pragma once
// The printed trial balance (report type 1) and balance sheet with income statement (type
// 2): the rows of the report table through the template. The balance sheet's total row ends
// the first group (Total1, footer, a new page and Subheader2 for the income statement).

#include <string>
#include <vector>

#include "reports/financial_tables.h"
#include "reports/period_bounds.h"
#include "reports/printed_report.h"
#include "reports/report_template.h"
#include "reports/tag_values.h"

namespace tallymoor {

enum class FinancialReport { TrialBalance = 1, BalanceSheet = 2 };

// `table` as trialBalanceTable or balanceSheetTable made it; `commonValues` fill the tags
// any band may hold (company, print date, ...).
PrintedReport printFinancialReport(FinancialReport type, const ReportTemplate& reportTemplate,
                                   const ReportTable& table, const PeriodBounds& period,
                                   const TagValues& commonValues);

}  // namespace tallymoor
