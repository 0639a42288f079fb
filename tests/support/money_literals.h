#pragma once
// Amounts in tests written as whole cents or whole units of money: 18950_cents is 189.50.

#include <ostream>

#include "record-store/money.h"

namespace tallymoor {

constexpr Money operator""_cents(unsigned long long cents) {
  return Money::fromUnits(static_cast<std::int64_t>(cents) * (Money::kUnitsPerWhole / 100));
}

// An amount of `count` whole cents, for figures a table computes.
constexpr Money cents(std::int64_t count) {
  return Money::fromUnits(count * (Money::kUnitsPerWhole / 100));
}

constexpr Money operator""_units(unsigned long long units) {
  return Money::fromUnits(static_cast<std::int64_t>(units));
}

// Test failures show an amount as its units and its value.
inline void PrintTo(Money amount, std::ostream* out) {
  *out << amount.units() << " units (" << amount.toDouble() << ")";
}

}  // namespace tallymoor
