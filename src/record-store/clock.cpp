/*
 * Holds a pointer to an installed clock and falls back to one static system clock while none is
 * set; replacing the clock only swaps the pointer.
 */
#include "record-store/clock.h"

#include "record-store/conversions.h"

namespace tallymoor {
namespace {

const Clock* installedClock = nullptr;

}  // namespace

std::string SystemClock::timestamp() const { return currentTimestamp(); }

const Clock& programClock() {
  static const SystemClock systemClock;
  return installedClock ? *installedClock : systemClock;
}

void setProgramClock(const Clock* replacement) { installedClock = replacement; }

}  // namespace tallymoor
