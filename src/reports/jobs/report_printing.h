#pragma once
// Prints any of the six reports through its template: opens the files the report reads
// together with its template, runs the report's driver and closes the set, all in one guard.
// The report comes back in memory; nothing is written.

#include <functional>
#include <optional>
#include <string>

#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/admin_settings_record.h"
#include "records/system_parameters_record.h"
#include "reports/financial_tables.h"
#include "reports/jobs/report_types.h"
#include "reports/period_bounds.h"
#include "reports/printed_report.h"
#include "reports/report_template.h"

namespace tallymoor {

struct ReportPrintRequest {
  ReportType type = ReportType::TrialBalance;
  std::string typeCaption;  // "1. Trial balance": fills "<Journal>"
  std::string periodLabel;
  std::string account;  // ledger card: "*.*" or "number | caption"
  std::string journal;  // journal: "*.*" or a journal's name
  // Trial balance and balance sheet: the table and the bounds of the last Generate.
  const ReportTable* table = nullptr;
  PeriodBounds bounds;
  std::string today;  // YYYYMMDD
  std::string time;
  std::function<void(int percent)> progress;
};

struct ReportPrint : FileOutcome {
  // Why nothing was printed although the files opened (the period gives no dates).
  std::string refusal;
  // The template is too large to be printed from; nothing was printed.
  std::optional<TemplateSizeFault> templateFault;
  PrintedReport report;
  // From the template's "\paperw" and "\paperh"; 0 when it has none.
  int paperWidth = 0;
  int paperHeight = 0;
};

ReportPrint printReport(RecordStore& store, const ReportPrintRequest& request,
                        const AdminSettingsRecord& settings, const SystemParametersRecord& system);

}  // namespace tallymoor
