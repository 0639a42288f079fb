/*
 * Rounds Money to a given number of decimals, working in whole units.
 */
#include "record-store/money.h"

#include <algorithm>

#include "record-store/number_format.h"

namespace tallymoor {

Money Money::roundedTo(int decimals) const {
  static constexpr std::int64_t kStep[] = {10000, 1000, 100, 10, 1};
  const std::int64_t step = kStep[std::clamp(decimals, 0, 4)];
  const std::int64_t magnitude = units_ < 0 ? -units_ : units_;
  // Rounds the magnitude: at 2 decimals the step is 100, so 12350 units (1.2350) become 12400, and
  // -12350 becomes -12400.
  const std::int64_t rounded = (magnitude + step / 2) / step * step;
  return Money(units_ < 0 ? -rounded : rounded);
}

Money Money::rounded() const { return roundedTo(numberFormat().decimals); }

}  // namespace tallymoor
