#pragma once
// Field tags that every band of every report may hold, filled the same way everywhere.

#include <string>
#include <string_view>

#include "reports/tag_values.h"

namespace tallymoor {

// "<Balancename>" and "<Income statementname>" with their fixed texts.
TagValues fixedCommonTags();

// The value of "<Journal>": the report type caption without its "n. " prefix, that is from
// its 4th character on; empty for a caption of three characters or fewer.
std::string journalCaptionValue(std::string_view reportTypeCaption);

}  // namespace tallymoor
