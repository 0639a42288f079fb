#pragma once
// Amounts of invoices and payments are doubles on disk; they are compared and totalled in
// whole units of the system decimals (cents with 2 decimals), never as doubles.

#include <cmath>

#include "record-store/number_format.h"

namespace tallymoor {

// `amount` in units of the system decimals, rounded half away from zero.
inline long long amountUnits(double amount) {
  return std::llround(amount * std::pow(10.0, numberFormat().decimals));
}

// `amount` rounded to the system decimals.
inline double roundedAmount(double amount) {
  return static_cast<double>(amountUnits(amount)) / std::pow(10.0, numberFormat().decimals);
}

// An amount of `units` units of the system decimals.
inline double amountOfUnits(long long units) {
  return static_cast<double>(units) / std::pow(10.0, numberFormat().decimals);
}

inline bool sameAmount(double a, double b) { return amountUnits(a) == amountUnits(b); }

}  // namespace tallymoor
