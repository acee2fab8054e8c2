#pragma once
// A clock for the level-4 time tests: it stands still until the test moves
// it, so a deadline passes exactly where the test says.

#include <atomic>
#include <cstdint>

#include "model/clock.h"

namespace boxvane::engine::deep {

class HeldClock final : public Clock {
 public:
  LocalDateTime nowLocal() const override { return {2024, 5, 6, 7, 8, 9, 0}; }
  std::int64_t epochMicros() const override { return 1'700'000'000'000'000; }
  std::int64_t monotonicMicros() const override { return micros.load(); }
  std::atomic<std::int64_t> micros{0};
};

}  // namespace boxvane::engine::deep
