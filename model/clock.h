#pragma once
// The clock behind ids, time stamps and time budgets. Tests swap it for a
// fake one with ScopedClock.

#include <cstdint>

#include "model/date_time.h"

namespace boxvane {

class Clock {
 public:
  virtual ~Clock() = default;
  // Current local date-time with microseconds.
  virtual LocalDateTime nowLocal() const = 0;
  // Microseconds since the Unix epoch (UTC).
  virtual std::int64_t epochMicros() const = 0;
  // A monotonic reading in microseconds; only differences mean anything.
  virtual std::int64_t monotonicMicros() const = 0;
};

// The system clock.
const Clock& systemClock();

// The clock in force: the system clock unless a ScopedClock replaces it.
const Clock& currentClock();

// Replaces the clock in force for its lifetime (tests only; not thread-safe
// against concurrent readers).
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  const Clock* previous_;
};

// Elapsed time since construction, read without stopping.
class Stopwatch {
 public:
  explicit Stopwatch(const Clock& clock = currentClock());
  std::int64_t elapsedMs() const;
  std::int64_t elapsedMicros() const;

 private:
  const Clock* clock_;
  std::int64_t startMicros_;
};

}  // namespace boxvane
