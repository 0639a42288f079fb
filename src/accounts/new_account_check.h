#pragma once
// The account form's check of an account before it goes (back) into the chart, and where
// it goes: the chart stays in ascending order of number.

#include <cstddef>
#include <vector>

#include "records/gl_account_record.h"

namespace tallymoor {

enum class NewAccountCheck { Valid, InvalidNumber, CategoryRequired, AlreadyExists };

// The findings are weighed in this order, a later one overriding an earlier: an empty
// number is invalid, an empty category is required, a number beginning with a blank is
// invalid, a number some row holds exactly already exists.
NewAccountCheck checkNewAccount(const std::vector<GlAccountRecord>& rows,
                                const GlAccountRecord& entry);

// Before the first row whose number compares greater (byte by byte), or at the end.
std::size_t newAccountPlace(const std::vector<GlAccountRecord>& rows, const GlAccountRecord& entry);

// Whether a row of the chart has this stored type letter ('P' or 'T').
bool chartHasType(const std::vector<GlAccountRecord>& rows, char typeLetter);

}  // namespace tallymoor
