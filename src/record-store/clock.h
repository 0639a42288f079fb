#pragma once
// Where the stamps of saved records come from. The program stamps with the system clock;
// a test passes a fixed clock, so it knows the stamp without waiting for the next second.

#include <string>
#include <utility>

namespace tallymoor {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current date and time as "dd-mm-yyyy hh:mm:ss".
  virtual std::string timestamp() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::string timestamp() const override;
};

// Always the time it was given, until it is set to another.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::string stamp) : stamp_(std::move(stamp)) {}
  void set(std::string stamp) { stamp_ = std::move(stamp); }
  std::string timestamp() const override { return stamp_; }

 private:
  std::string stamp_;
};

// The clock that the forms stamp their saves with: the system clock unless replaced.
const Clock& programClock();
// Replaces the program clock (nullptr: the system clock again); the clock must outlive its
// use.
void setProgramClock(const Clock* replacement);

// Replaces the program clock for its own lifetime, as a test does.
class ProgramClockOverride {
 public:
  explicit ProgramClockOverride(const Clock& clock) { setProgramClock(&clock); }
  ~ProgramClockOverride() { setProgramClock(nullptr); }
  ProgramClockOverride(const ProgramClockOverride&) = delete;
  ProgramClockOverride& operator=(const ProgramClockOverride&) = delete;
};

}  // namespace tallymoor
