/*
 * Supplies wall time and monotonic time through one process-wide pointer to the clock in force.
 * currentClock reads that pointer; ScopedClock swaps it and later puts the old one back.
 */
#include "model/clock.h"

#include <atomic>
#include <chrono>

namespace boxvane {
namespace {

class SystemClock final : public Clock {
 public:
  LocalDateTime nowLocal() const override { return localDateTimeFromEpochMicros(epochMicros()); }

  std::int64_t epochMicros() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }

  // The steady clock is not moved by changes to the system time, so measured intervals stay right.
  std::int64_t monotonicMicros() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

// A local static is set up on first use, so static initialisers elsewhere can already ask for the
// clock.
std::atomic<const Clock*>& clockInForce() {
  static std::atomic<const Clock*> clock{&systemClock()};
  return clock;
}

}  // namespace

const Clock& systemClock() {
  static const SystemClock clock;
  return clock;
}

const Clock& currentClock() { return *clockInForce().load(); }

// Nested scopes must end in reverse order, and the given clock must outlive its scope.
ScopedClock::ScopedClock(const Clock& clock) : previous_(clockInForce().exchange(&clock)) {}

ScopedClock::~ScopedClock() { clockInForce().store(previous_); }

// Keeps its own clock, so both readings come from one source even if the clock in force changes.
Stopwatch::Stopwatch(const Clock& clock)
    : clock_(&clock), startMicros_(clock.monotonicMicros()) {}

std::int64_t Stopwatch::elapsedMicros() const { return clock_->monotonicMicros() - startMicros_; }

// Rounds down: 1999 microseconds give 1.
std::int64_t Stopwatch::elapsedMs() const { return elapsedMicros() / 1000; }

}  // namespace boxvane
