/*
 * Works out the first date the journal accepts, from the current and last closed period codes and
 * the start dates in the period table. It also reads the first date after the last frozen period
 * from the freeze file. Unusable settings raise a ConversionError and an unusable freeze record
 * raises an IoError, instead of being passed over.
 */
#include "journal/first_open_date.h"

#include "record-store/conversions.h"
#include "record-store/system_error.h"
#include "records/freeze_record.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace tallymoor {
namespace {

// The period number in the first two characters of a "PP/NN" text.
std::optional<int> periodNumber(std::string_view code) {
  if (code.size() < 2) return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + 2, number);
  // Both characters must be digits that parse fully: "3/" stops after one character and " 3" does
  // not parse, so neither gives a period number.
  if (error != std::errc() || end != code.data() + 2) return std::nullopt;
  return number;
}

Date periodStart(const AdminSettingsRecord& settings, int period) {
  // Period 16 and above falls through to the day after the book year.
  if (period >= 1 && period <= AdminSettingsRecord::kMaxPeriods) {
    const std::string& slot = settings.periodStarts[static_cast<std::size_t>(period - 1)];
    if (!IsValidDateText(slot))
      throw ConversionError(
          "The period table of the administration settings holds no start date "
          "for period " +
          std::to_string(period) + " ('" + slot + "')");
    return TextToDate(slot);
  }
  // After period 15 there is no slot: the day after the book year.
  if (!IsValidDateText(settings.endDate))
    throw ConversionError("The administration settings hold no valid end date of the book year");
  return addDays(TextToDate(settings.endDate), 1);
}

}  // namespace

Date firstOpenDate(const AdminSettingsRecord& settings) {
  // An empty or all-blank last closed period means nothing is closed.
  if (settings.lastClosedPeriod.find_first_not_of(' ') == std::string::npos)
    return kNoClosedPeriodFirstOpenDate;
  if (periodNumber(settings.currentPeriod) == 1) return periodStart(settings, 1);
  const std::optional<int> closed = periodNumber(settings.lastClosedPeriod);
  // A code such as "-1" parses as a number, so negative periods are rejected here.
  if (!closed || *closed < 0)
    throw ConversionError("The last closed period of the administration settings ('" +
                          settings.lastClosedPeriod + "') is no period code");
  // E.g. last closed "03/12" gives the start of period 4; a last closed 15 gives the day after the
  // book-year end.
  return periodStart(settings, *closed + 1);
}

Date frozenUntil(RecordFile& freezes) {
  // An empty freeze file freezes nothing.
  if (freezes.size() == 0) return kNoClosedPeriodFirstOpenDate;
  const std::size_t last = freezes.size() - 1;
  // Only the last record is read; its to-date is the answer.
  const std::string toDate = FreezeRecord::decode(freezes.readAt(last)).toDate;
  if (!IsValidDateText(toDate))
    throw IoError(kDamagedFile, freezes.path() + " record " + std::to_string(last + 1) +
                                    " holds no date after its frozen period");
  return TextToDate(toDate);
}

}  // namespace tallymoor
