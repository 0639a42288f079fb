#pragma once
// Generate for the trial balance and the balance sheet: the period's balances computed from
// the freeze records and the journal, laid out as the report table, and whether the period
// may be frozen.

#include <string>

#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/admin_settings_record.h"
#include "reports/financial_report.h"
#include "reports/financial_tables.h"
#include "reports/period_bounds.h"

namespace tallymoor {

struct FinancialGeneration : FileOutcome {
  // Why no table was made (the period gives no dates, too many accounts, a journal out of
  // order); empty when `table` holds the report.
  std::string refusal;
  ReportTable table;
  PeriodBounds bounds;
  bool freezeAllowed = false;
};

// Opens "FRZ;GLA;GLC;JVO" for the computation and closes it before returning.
FinancialGeneration generateFinancialTable(RecordStore& store, FinancialReport type,
                                           const std::string& label,
                                           const AdminSettingsRecord& settings,
                                           const FinancialTexts& texts);

}  // namespace tallymoor
