#pragma once
// A clock for the level-4 time tests: it stands still until the test moves
// it, so a deadline passes exactly where the test says; or, with a tick, it
// moves on by the tick at every reading, so that the time runs out
// wherever the work reads the clock most.

#include <atomic>
#include <cstdint>

#include "model/clock.h"

namespace boxvane::engine::deep {

class HeldClock final : public Clock {
 public:
  LocalDateTime nowLocal() const override { return {2024, 5, 6, 7, 8, 9, 0}; }
  std::int64_t epochMicros() const override { return 1'700'000'000'000'000; }
  std::int64_t monotonicMicros() const override { return micros.fetch_add(tick.load()); }
  mutable std::atomic<std::int64_t> micros{0};
  std::atomic<std::int64_t> tick{0};
};

}  // namespace boxvane::engine::deep
