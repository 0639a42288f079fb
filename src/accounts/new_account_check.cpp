/*
 * Checks an account entry against the chart's rows and finds the index that keeps the chart in
 * ascending number order. The functions only read `rows` and never change them.
 */
#include "accounts/new_account_check.h"

#include <algorithm>

#include "accounts/gl_account_order.h"

namespace tallymoor {

NewAccountCheck checkNewAccount(const std::vector<GlAccountRecord>& rows,
                                const GlAccountRecord& entry) {
  // Each later test overwrites the earlier result, so an entry with an empty number and an empty
  // category ends as CategoryRequired.
  NewAccountCheck check = NewAccountCheck::Valid;
  if (entry.number.empty()) check = NewAccountCheck::InvalidNumber;
  if (entry.category.empty()) check = NewAccountCheck::CategoryRequired;
  if (!entry.number.empty() && entry.number.front() == ' ') check = NewAccountCheck::InvalidNumber;
  // Runs last, so a number some row already holds wins over any other finding.
  if (std::any_of(rows.begin(), rows.end(),
                  [&](const GlAccountRecord& row) { return row.number == entry.number; }))
    check = NewAccountCheck::AlreadyExists;
  return check;
}

std::size_t newAccountPlace(const std::vector<GlAccountRecord>& rows,
                            const GlAccountRecord& entry) {
  const auto place = std::find_if(rows.begin(), rows.end(), [&](const GlAccountRecord& row) {
    return accountNumberLess(entry.number, row.number);
  });
  // The distance to the first row whose number is greater. For rows "1000", "2000", "2000" and
  // entry "1500" the result is 1, and an entry equal to existing numbers goes after them.
  return static_cast<std::size_t>(place - rows.begin());
}

bool chartHasType(const std::vector<GlAccountRecord>& rows, char typeLetter) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const GlAccountRecord& row) { return row.typeLetter() == typeLetter; });
}

}  // namespace tallymoor
