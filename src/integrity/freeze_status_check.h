#pragma once
// The freeze file's part of the integrity check: its period labels follow each other, and
// the settings' status fields are those that its last record left.
//
// A label is "YYYY-PP/NN": four digits, "-", period number and period count of two digits
// each, 01 <= PP <= NN <= 15. After a label with PP below NN comes the same year and count
// with PP + 1; after PP = NN (a year end) comes period 01 of the next year's label, with any
// count. The next year's label follows the settings' year-label rule: for a book year that
// starts on 1 January the year plus one ("2008" -> "2009"), otherwise the last two digits of
// the label and the two digits after them ("0809" -> "0910", and "2008" -> "0809" after the
// first freeze, whose label takes the calendar year of the day before the book year).
//
// The status fields agree with the last record L (label "YYYY-PP/NN") when:
// - the last closed period is "PP/NN";
// - PP below NN: the current year is YYYY, the current period "PP+1/NN" (the label after L),
//   and the approved year is the one L saved (a freeze within a year keeps it);
// - PP = NN: the approved year is YYYY, the current year the next year's label, the current
//   period "01/" and the settings' period count in two digits.
// Without a freeze record the last closed period is empty.

#include "integrity/fault_list.h"
#include "record-store/record_file.h"
#include "records/admin_settings_record.h"

namespace tallymoor {

// Checks the open freeze file's labels and, against its last record, the status fields of
// `settings`. `freezes` null: the freeze file holds no record.
void checkFreezeFile(RecordFile* freezes, const AdminSettingsRecord& settings, FaultList& faults);

// The year label after `year` under the rule of a book year that starts on 1 January
// (`calendar`) or on another day; empty when `year` is not four digits.
std::string nextYearLabel(std::string_view year, bool calendar);

}  // namespace tallymoor
