#pragma once
// A calendar book year 2024 of four quarters, for the tests of what the period table decides.

#include <chrono>
#include <string>

#include "record-store/conversions.h"
#include "records/admin_settings_record.h"

namespace tallymoor::testing {

inline AdminSettingsRecord quarters2024(std::string lastClosed, std::string current) {
  AdminSettingsRecord s;
  s.startDate = "20240101";
  s.endDate = "20241231";
  s.periodCount = 4;
  s.periodStarts[0] = "20240101";
  s.periodStarts[1] = "20240401";
  s.periodStarts[2] = "20240701";
  s.periodStarts[3] = "20241001";
  s.periodStarts[4] = "20250101";
  s.lastClosedPeriod = std::move(lastClosed);
  s.currentPeriod = std::move(current);
  return s;
}

inline Date ymd(int y, unsigned m, unsigned d) {
  return Date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

}  // namespace tallymoor::testing
