/*
 * Maps a report's type caption to its ReportType and each type to its template file name.
 */
#include "reports/jobs/report_types.h"

namespace tallymoor {

std::optional<ReportType> reportTypeOfCaption(std::string_view caption) {
  // Example: "3. Ledger card" gives 3, LedgerCard; a caption starting with "0", "7" or a letter
  // falls outside 1 to kReportTypeCount and gives none.
  if (caption.empty() || caption[0] < '1' || caption[0] > '0' + kReportTypeCount)
    return std::nullopt;
  return static_cast<ReportType>(caption[0] - '0');
}

const char* reportTemplateName(ReportType type) {
  switch (type) {
    case ReportType::TrialBalance:
      return "trailbalancetemplate.rtf";
    case ReportType::BalanceSheet:
      return "balancetemplate.rtf";
    case ReportType::LedgerCard:
      return "accounttemplate.rtf";
    case ReportType::Journal:
      return "journaltemplate.rtf";
    case ReportType::Debtors:
      return "Debtorstemplate.rtf";
    case ReportType::Creditors:
      return "Creditorstemplate.rtf";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number out of range.
  return "";
}

}  // namespace tallymoor
