/*
 * Reads a label's period number and count from fixed character positions. It builds the label
 * after the last freeze by stepping that number by one within the same year, and falls back to the
 * settings' current period.
 */
#include "reports/period_labels.h"

#include <charconv>

namespace tallymoor {
namespace {

std::string_view characters(std::string_view text, std::size_t from, std::size_t count) {
  // substr shortens the count at the end of the text, so "2008-1" gives the one-character PP "1",
  // which twoDigitNumber refuses.
  return from < text.size() ? text.substr(from, count) : std::string_view{};
}

}  // namespace

std::string periodLabel(std::string_view year, std::string_view periodCode) {
  std::string label(year);
  label += '-';
  label += periodCode;
  return label;
}

std::string_view periodNumberOf(std::string_view label) { return characters(label, 5, 2); }
std::string_view periodCountOf(std::string_view label) { return characters(label, 8, 2); }

std::optional<int> twoDigitNumber(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
    return std::nullopt;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

std::string nextPeriodLabel(std::string_view lastFrozenLabel, std::string_view currentYear,
                            std::string_view currentPeriod) {
  const std::string_view number = periodNumberOf(lastFrozenLabel);
  const std::string_view count = periodCountOf(lastFrozenLabel);
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars must consume the whole of PP; "0x" stops after "0" and so counts as no number.
  const bool numeric =
      !number.empty() && error == std::errc() && end == number.data() + number.size();
  // A label whose period number is no number cannot be stepped on: the settings say
  // which period comes next.
  if (!numeric || !(number < count)) return periodLabel(currentYear, currentPeriod);
  std::string label(lastFrozenLabel.substr(0, 5));
  // PP and NN are compared as texts above, so "12" is not below "12". The zero pad applies below
  // "09": "08" steps to "09" and "09" to "10".
  if (number < "09") label += '0';
  label += std::to_string(value + 1);
  // Characters 7 to 9 keep "/NN", so "2008-03/12" becomes "2008-04/12".
  label += characters(lastFrozenLabel, 7, 3);
  return label;
}

std::vector<std::string> reportPeriodList(const std::vector<FreezeRecord>& freezes,
                                          std::string_view currentYear,
                                          std::string_view currentPeriod) {
  std::vector<std::string> list;
  list.reserve(freezes.size() + 1);
  const std::string_view last = freezes.empty() ? std::string_view{} : freezes.back().periodLabel;
  list.push_back(nextPeriodLabel(last, currentYear, currentPeriod));
  for (auto it = freezes.rbegin(); it != freezes.rend(); ++it) list.push_back(it->periodLabel);
  return list;
}

}  // namespace tallymoor
