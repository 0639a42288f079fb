#pragma once
// The most memory the benchmark process has held so far, for the figures that must stay
// under a memory limit.

#include <sys/resource.h>

namespace tallymoor {

inline long peakResidentMiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace tallymoor
