#pragma once
// Field tags that every band of every report may hold, filled the same way everywhere.

#include <string>
#include <string_view>

#include "records/admin_settings_record.h"
#include "records/system_parameters_record.h"
#include "reports/tag_values.h"

namespace tallymoor {

// "<Balancename>" and "<Income statementname>" with their fixed texts.
TagValues fixedCommonTags();

// The value of "<Journal>": the report type caption without its "n. " prefix, that is from
// its 4th character on; empty for a caption of three characters or fewer.
std::string journalCaptionValue(std::string_view reportTypeCaption);

// Every common tag: the fixed names, "<Journal>" from the report type's caption, the
// administration's and the installation's addresses, the print date (YYYYMMDD) and time.
TagValues commonReportValues(const AdminSettingsRecord& settings,
                             const SystemParametersRecord& system,
                             std::string_view reportTypeCaption, const std::string& printDate,
                             const std::string& printTime);

}  // namespace tallymoor
