#pragma once
// Period labels "YYYY-PP/NN" (the year, "-", the period number and the period count, two
// digits each) and the list of periods the report form offers: every frozen period, most
// recent first, under the period after the last freeze.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/freeze_record.h"

namespace tallymoor {

// The year text, "-" and the period code: "2008-03/12".
std::string periodLabel(std::string_view year, std::string_view periodCode);
// The period number PP (characters 6-7) and the period count NN (characters 9-10); empty
// when the label is too short.
std::string_view periodNumberOf(std::string_view label);
std::string_view periodCountOf(std::string_view label);

// The number a text of exactly two digits ("07") writes; none for any other text.
std::optional<int> twoDigitNumber(std::string_view text);

// The label after the last frozen period: the next period of the same year while PP is
// below NN (as texts); otherwise, or without a freeze, the settings' current year and
// current period.
std::string nextPeriodLabel(std::string_view lastFrozenLabel, std::string_view currentYear,
                            std::string_view currentPeriod);

// The report form's period list, selected entry first: the next period, then the labels of
// `freezes` from the most recent to the oldest.
std::vector<std::string> reportPeriodList(const std::vector<FreezeRecord>& freezes,
                                          std::string_view currentYear,
                                          std::string_view currentPeriod);

}  // namespace tallymoor
