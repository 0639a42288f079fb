#pragma once
// The largest amount the books hold: far beyond any booking, far below where amounts in
// whole units stop fitting a 64-bit total. An amount field of a record that holds anything
// else (no finite number, or this large or larger) makes the record damaged.

#include <cmath>

namespace tallymoor {

inline constexpr double kLargestAmount = 1e13;

// A finite number below kLargestAmount in size.
inline bool isStorableAmount(double amount) {
  return std::isfinite(amount) && std::fabs(amount) < kLargestAmount;
}

}  // namespace tallymoor
