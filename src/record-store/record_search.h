#pragma once
// Binary search over the places of an ordered record file.

#include <cstddef>

namespace tallymoor {

// The first place in [low, high) for which `holds(place)` is true, when it holds for a tail of
// the range and not before it (high when it holds nowhere).
template <typename Holds>
std::size_t firstPlaceWhere(std::size_t low, std::size_t high, Holds holds) {
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (holds(middle))
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

}  // namespace tallymoor
