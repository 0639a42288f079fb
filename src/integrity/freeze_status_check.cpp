/*
 * Reads the freeze file once, checking that each record's label is a period label and that it
 * follows the valid label before it, then compares the settings' status fields with what the last
 * record leaves. A label that fails the format check is reported and breaks the chain: the next
 * record is not compared with anything. A last label that is invalid skips the status check
 * altogether. nextYearLabel serves both the follow check and the status check, so both apply the
 * same calendar or split-year rule, which the settings' start date decides.
 */
#include "integrity/freeze_status_check.h"

#include <optional>
#include <string>

#include "record-store/file_registry.h"
#include "records/freeze_record.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

bool digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Needs two ASCII digits at positions 0 and 1, which callers first check with digits(); "07" gives
// 7.
int numberOf(std::string_view twoDigits) {
  return (twoDigits[0] - '0') * 10 + (twoDigits[1] - '0');
}

// Keeps only the last two digits and pads them to two, so 9 gives "09" and 100 gives "00"; a split
// year label "2099" thus becomes "9900".
std::string twoDigits(int value) {
  std::string text = std::to_string(value % 100);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

// "YYYY-PP/NN" with 01 <= PP <= NN <= 15.
bool isPeriodLabel(std::string_view label) {
  // The length and both separators are checked before the number and count are taken out of the
  // label. "2024-03/12" passes; "2024-13/12" fails because 13 exceeds 12, and "2024-00/12" fails
  // because the number is below 1.
  if (label.size() != 10 || label[4] != '-' || label[7] != '/') return false;
  const std::string_view number = periodNumberOf(label);
  const std::string_view count = periodCountOf(label);
  if (!digits(label.substr(0, 4)) || !digits(number) || !digits(count)) return false;
  return numberOf(number) >= 1 && numberOf(number) <= numberOf(count) && numberOf(count) <= 15;
}

// Compares the two digit texts, not their values, which is enough once isPeriodLabel has passed.
bool isYearEnd(std::string_view label) { return periodNumberOf(label) == periodCountOf(label); }

std::string_view yearOf(std::string_view label) { return label.substr(0, 4); }

// `record` counts from 0, so the location text counts from 1.
std::string freezeWhere(std::size_t record) {
  return std::string(fileEntry(FileCode::FRZ).fileName) + " record " + std::to_string(record + 1);
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void checkFollows(std::size_t record, std::string_view previous, std::string_view label,
                  bool calendar, FaultList& faults) {
  // A mismatch is reported but the scan goes on, and the next record is judged against this label,
  // not against the expected one.
  if (!isYearEnd(previous)) {
    const std::string expected = nextPeriodLabel(previous, "", "");
    if (label != expected)
      faults.add(fault_kind::kFreezeLabels, freezeWhere(record),
                 "The freeze record is labelled " + quoted(label) + ", but after " +
                     quoted(previous) + " comes " + quoted(expected) + ".");
    return;
  }
  // After a year end only the year and period 01 are judged, so any period count is accepted: with
  // a calendar year, "2023-12/12" may be followed by "2024-01/13".
  const std::string year = nextYearLabel(yearOf(previous), calendar);
  if (yearOf(label) != year || periodNumberOf(label) != "01")
    faults.add(fault_kind::kFreezeLabels, freezeWhere(record),
               "The freeze record is labelled " + quoted(label) + ", but after the year end " +
                   quoted(previous) + " comes period 01 of " + quoted(year) + ".");
}

void checkField(const char* name, const std::string& value, const std::string& expected,
                std::string_view lastLabel, FaultList& faults) {
  // Equal fields add nothing; an empty lastLabel only changes the wording to "without a freeze".
  if (value == expected) return;
  const std::string after =
      lastLabel.empty() ? "without a freeze" : "after the last freeze " + quoted(lastLabel);
  faults.add(fault_kind::kStatusFields, "settings",
             std::string("The settings' ") + name + " is " + quoted(value) + ", but " + after +
                 " it is " + quoted(expected) + ".");
}

void checkStatus(const std::optional<FreezeRecord>& last, const AdminSettingsRecord& settings,
                 bool calendar, FaultList& faults) {
  // Without a freeze record, only the last closed period is judged, and it must be empty.
  if (!last) {
    checkField("last closed period", settings.lastClosedPeriod, "", "", faults);
    return;
  }
  const std::string_view label = last->periodLabel;
  // Dropping the first five characters "YYYY-" leaves "PP/NN": "2024-03/12" gives "03/12".
  checkField("last closed period", settings.lastClosedPeriod, std::string(label.substr(5)), label,
             faults);
  // Within a year, "2024-03/12" leads to the next label "2024-04/12": the current year must be
  // "2024", the current period "04/12", and the approved year the one the freeze stored.
  if (!isYearEnd(label)) {
    const std::string next = nextPeriodLabel(label, "", "");
    checkField("current year", settings.currentYear, std::string(yearOf(next)), label, faults);
    checkField("current period", settings.currentPeriod, next.substr(5), label, faults);
    checkField("approved year", settings.approvedYear, last->approvedYear, label, faults);
    return;
  }
  checkField("approved year", settings.approvedYear, std::string(yearOf(label)), label, faults);
  checkField("current year", settings.currentYear, nextYearLabel(yearOf(label), calendar), label,
             faults);
  // The count comes from the settings, not from the label, so with a period count of 13 the
  // current period must be "01/13".
  checkField("current period", settings.currentPeriod, "01/" + twoDigits(settings.periodCount),
             label, faults);
}

}  // namespace

std::string nextYearLabel(std::string_view year, bool calendar) {
  // An empty result never equals the four-digit year of a valid label, so checkFollows reports
  // such a record.
  if (year.size() != 4 || !digits(year)) return {};
  if (calendar) {
    const int next = std::stoi(std::string(year)) + 1;
    // Returns empty past 9999; the padding keeps four digits, so "0099" gives "0100".
    if (next > 9999) return {};
    std::string text = std::to_string(next);
    text.insert(0, 4 - text.size(), '0');
    return text;
  }
  // Split years use only the label's last two digits: "0809" gives 9 and so "0910", and "2008"
  // gives 8 and so "0809".
  const int last = numberOf(year.substr(2));
  return twoDigits(last) + twoDigits(last + 1);
}

void checkFreezeFile(RecordFile* freezes, const AdminSettingsRecord& settings, FaultList& faults) {
  // A calendar year means an eight-character start date whose last four characters are "0101",
  // that is, 1 January.
  const bool calendar = settings.startDate.size() == 8 && settings.startDate.substr(4) == "0101";
  std::optional<FreezeRecord> last;
  bool lastValid = false;
  if (freezes) {
    freezes->seek(0);
    for (std::size_t record = 0; !freezes->eof(); ++record) {
      FreezeRecord current = FreezeRecord::decode(freezes->read());
      const bool valid = isPeriodLabel(current.periodLabel);
      // The follow check runs only when both this label and the previous one are valid, so an
      // invalid record is reported once and not blamed again on its neighbours.
      if (!valid)
        faults.add(fault_kind::kFreezeLabels, freezeWhere(record),
                   "The freeze record's label " + quoted(current.periodLabel) +
                       " is no period label (year, \"-\", period number, \"/\" and period count).");
      else if (last && lastValid)
        checkFollows(record, last->periodLabel, current.periodLabel, calendar, faults);
      last = std::move(current);
      lastValid = valid;
    }
  }
  // A last label that is no period label says nothing about the status fields.
  if (last && !lastValid) return;
  checkStatus(last, settings, calendar, faults);
}

}  // namespace tallymoor
