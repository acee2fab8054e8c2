/*
 * Checks the rules of UsageLog on logs built in memory: when an event is recorded, how many are
 * held and what switching or clearing does. Events stand oldest first, and recorded, withEnabled
 * and cleared each hand back the resulting log.
 */
#include "usage/usage_log.h"

#include <gtest/gtest.h>

#include <string>

namespace boxvane::usage {
namespace {

UsageEvent event(const std::string& name, std::int64_t at) {
  UsageEvent::Fields f;
  f.name = name;
  f.atEpochMs = at;
  return UsageEvent(f);
}

// Names run from e0, the oldest, so a test can tell from the first name how many events were
// dropped.
UsageLog logOf(bool enabled, int count) {
  UsageLog::Fields f;
  f.enabled = enabled;
  for (int i = 0; i < count; ++i) f.events.push_back(event("e" + std::to_string(i), i));
  return UsageLog(f);
}

struct CapCase {
  const char* label;
  bool enabled;
  int held;
  std::size_t expectedSize;
  const char* expectedFirst;  // name of the oldest event kept; "" when none
};

// Trimming follows the append: 250 held plus one makes 251, so 51 go and e51 becomes the oldest of
// 200.
TEST(UsageLogRecord, KeepsAtMostTwoHundredNewestLast) {
  const CapCase cases[] = {
      {"off records nothing", false, 3, 3, "e0"},
      {"empty log", true, 0, 1, "new"},
      {"below the cap grows", true, 199, 200, "e0"},
      {"at the cap drops the oldest", true, 200, 200, "e1"},
      {"a loaded overfull log is trimmed by one recording", true, 250, 200, "e51"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const UsageLog log = logOf(c.enabled, c.held).recorded(event("new", 999));
    ASSERT_EQ(log.events().size(), c.expectedSize);
    EXPECT_EQ(log.events().front().name(), c.expectedFirst);
    // A log that is off ignores the new event; its case holds three, so the last is still e2.
    EXPECT_EQ(log.events().back().name(), c.enabled ? "new" : "e2");
  }
}

// Only a real change to off empties the log, so setting on again while on is harmless to the
// events.
TEST(UsageLogSwitch, OffDropsEventsAndOnStartsEmpty) {
  const UsageLog off = logOf(true, 5).withEnabled(false);
  EXPECT_FALSE(off.enabled());
  EXPECT_TRUE(off.events().empty());
  const UsageLog on = off.withEnabled(true);
  EXPECT_TRUE(on.enabled());
  EXPECT_TRUE(on.events().empty());
  EXPECT_EQ(logOf(true, 5).withEnabled(true).events().size(), 5u) << "on while on keeps events";
}

TEST(UsageLogClear, DropsEventsAndKeepsTheSwitch) {
  for (bool enabled : {true, false}) {
    const UsageLog cleared = logOf(enabled, 4).cleared();
    EXPECT_EQ(cleared.enabled(), enabled);
    EXPECT_TRUE(cleared.events().empty());
  }
}

TEST(UsageEventProps, NonObjectPropsBecomeEmpty) {
  UsageEvent::Fields f;
  f.props = Json::array({1, 2});
  EXPECT_EQ(UsageEvent(f).props(), Json::object());
}

}  // namespace
}  // namespace boxvane::usage
