#pragma once
// The book periods an invoice may be booked in: the current period of the settings and the
// two after it. An invoice booked in a period gets its invoice date moved into that period.

#include <optional>
#include <string>
#include <vector>

#include "record-store/conversions.h"
#include "records/admin_settings_record.h"

namespace tallymoor {

// "PP/NN": the period number and the period count, two digits each.
std::string bookPeriodCode(int period, int count);

// The periods offered for booking: the current period (period 1 while none is current) and
// the two after it, each only while it does not exceed the period count.
std::vector<int> offeredBookPeriods(const AdminSettingsRecord& settings);

// `date` moved into `period`: not before its start and not after the day before the next
// period's start (the book-year end for the last period). None when the period table
// holds no usable dates for it.
std::optional<Date> dateInBookPeriod(const AdminSettingsRecord& settings, int period, Date date);

// The last period whose start is not after `date`; none when `date` lies outside the book
// year or the table holds no usable dates.
std::optional<int> bookPeriodOf(const AdminSettingsRecord& settings, Date date);

}  // namespace tallymoor
