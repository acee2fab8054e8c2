#pragma once
// A clock that stands still until a test moves it.

#include <cstdint>

#include "model/clock.h"

namespace boxvane::testing {

class FakeClock final : public Clock {
 public:
  LocalDateTime now{2026, 3, 7, 9, 15, 5, 123456};
  std::int64_t epoch = 1'772'874'905'123'456;
  std::int64_t monotonic = 0;

  LocalDateTime nowLocal() const override { return now; }
  std::int64_t epochMicros() const override { return epoch; }
  std::int64_t monotonicMicros() const override { return monotonic; }
};

}  // namespace boxvane::testing
