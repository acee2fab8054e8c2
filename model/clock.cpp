#include "model/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace boxvane {
namespace {

class SystemClock final : public Clock {
 public:
  LocalDateTime nowLocal() const override {
    const std::int64_t micros = epochMicros();
    std::int64_t seconds = micros / 1'000'000;
    std::int64_t rest = micros % 1'000'000;
    if (rest < 0) {
      rest += 1'000'000;
      --seconds;
    }
    const auto clock = static_cast<std::time_t>(seconds);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &clock);
#else
    localtime_r(&clock, &local);
#endif
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // A leap second shows as :59 so the value stays a valid time of day.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    t.microsecond = static_cast<int>(rest);
    return t;
  }

  std::int64_t epochMicros() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }

  std::int64_t monotonicMicros() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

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

ScopedClock::ScopedClock(const Clock& clock) : previous_(clockInForce().exchange(&clock)) {}

ScopedClock::~ScopedClock() { clockInForce().store(previous_); }

Stopwatch::Stopwatch(const Clock& clock)
    : clock_(&clock), startMicros_(clock.monotonicMicros()) {}

std::int64_t Stopwatch::elapsedMicros() const { return clock_->monotonicMicros() - startMicros_; }

std::int64_t Stopwatch::elapsedMs() const { return elapsedMicros() / 1000; }

}  // namespace boxvane
