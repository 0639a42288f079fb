#pragma once
// The bounds the period close works with: the first day after the period that is current
// (before which no invoice or payment may wait for its voucher), and the label of the book
// year that follows the current one.

#include <string>

#include "records/admin_settings_record.h"

namespace tallymoor {

// The first day after the current period, YYYYMMDD: the start of period 1 while no period
// is current ("00"), the start of the next period, or the day after the book-year end for
// the last period of the year (PP = NN) and for period 15. Empty when the settings hold no
// such date.
std::string currentPeriodEnd(const AdminSettingsRecord& settings);

// The label of the book year after the current one, by the year-label rule: "2009" after a
// calendar year 2008, "0910" after the book year from 1 July 2008.
std::string nextBookYearLabel(const AdminSettingsRecord& settings);

}  // namespace tallymoor
