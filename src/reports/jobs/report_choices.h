#pragma once
// What the report form offers to choose from: the periods (the next one to report, then the
// frozen ones, most recent first), the GL accounts for the ledger card and the journals of a
// period for the journal report.

#include <string>
#include <vector>

#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/admin_settings_record.h"

namespace tallymoor {

// Every account of the ledger card choice.
inline constexpr const char* kAllAccounts = "*.*";
// Between an account's number and its caption in the account choice.
inline constexpr const char* kAccountSeparator = " | ";

struct ReportChoices : FileOutcome {
  std::vector<std::string> periods;   // the first is the one to select
  std::vector<std::string> accounts;  // "*.*", then "number | caption" in file order
};

// Reads the freeze and the GL account file in one set ("GLA;FRZ"; nested inside an open set).
ReportChoices readReportChoices(RecordStore& store, const AdminSettingsRecord& settings);

struct JournalChoices : FileOutcome {
  std::vector<std::string> journals;  // "*.*" first
};

// The journals with lines in the period `label` ("JVO;FRZ").
JournalChoices readJournalChoices(RecordStore& store, const std::string& label,
                                  const AdminSettingsRecord& settings);

}  // namespace tallymoor
