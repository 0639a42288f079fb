#pragma once
// The six reports of the report form: their numbers, templates and page orientation.

#include <optional>
#include <string_view>

namespace tallymoor {

enum class ReportType {
  TrialBalance = 1,
  BalanceSheet = 2,
  LedgerCard = 3,
  Journal = 4,
  Debtors = 5,
  Creditors = 6,
};

inline constexpr int kReportTypeCount = 6;

// The report a type caption chooses: its first character, "1" to "6"; none otherwise.
std::optional<ReportType> reportTypeOfCaption(std::string_view caption);

// The template file of a report, looked up in the administration directory first and then
// in the start directory.
const char* reportTemplateName(ReportType type);

// The trial balance is printed on landscape pages, the other reports on portrait ones.
inline bool printsLandscape(ReportType type) { return type == ReportType::TrialBalance; }

// Reports of a period chosen in the period box (the partner reports are of today).
inline bool usesPeriod(ReportType type) {
  return type != ReportType::Debtors && type != ReportType::Creditors;
}

// Reports made from the balance computation (a table first, printed on preview).
inline bool isFinancial(ReportType type) {
  return type == ReportType::TrialBalance || type == ReportType::BalanceSheet;
}

}  // namespace tallymoor
