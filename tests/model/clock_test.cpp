// The clock in force can be swapped for a test and is restored afterwards.

#include <gtest/gtest.h>

#include "model/clock.h"
#include "tests/model/fake_clock.h"

namespace boxvane {
namespace {

// Guards must be destroyed in reverse order of creation, which the nested blocks ensure: each puts
// back the clock that was in force when it was built. The fakes are declared first and so outlive
// the guards.
TEST(Clock, ScopedClocksNestAndRestore) {
  const Clock* system = &currentClock();
  EXPECT_EQ(system, &systemClock());
  testing::FakeClock outer;
  testing::FakeClock inner;
  {
    ScopedClock useOuter(outer);
    EXPECT_EQ(&currentClock(), &outer);
    {
      ScopedClock useInner(inner);
      EXPECT_EQ(&currentClock(), &inner);
    }
    EXPECT_EQ(&currentClock(), &outer);
  }
  EXPECT_EQ(&currentClock(), system);
}

TEST(Clock, StopwatchMeasuresOnTheMonotonicReading) {
  testing::FakeClock clock;
  clock.monotonic = 5'000'000;
  const Stopwatch watch(clock);
  // The nonzero start shows that elapsed time is a difference of readings. Milliseconds are cut,
  // not rounded: 1,234,567 / 1000 gives 1,234.
  clock.monotonic += 1'234'567;
  EXPECT_EQ(watch.elapsedMicros(), 1'234'567);
  EXPECT_EQ(watch.elapsedMs(), 1'234);
}

TEST(Clock, SystemClockGivesAValidLocalTime) {
  const LocalDateTime now = systemClock().nowLocal();
  EXPECT_EQ(LocalDateTime::parseIso(now.toIso()), now) << now.toIso();
  EXPECT_GT(systemClock().epochMicros(), 1'600'000'000'000'000);  // after September 2020
  const std::int64_t first = systemClock().monotonicMicros();
  // Two reads may fall in the same microsecond, so equality is allowed.
  EXPECT_GE(systemClock().monotonicMicros(), first);
}

}  // namespace
}  // namespace boxvane
