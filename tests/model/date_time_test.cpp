// ISO 8601 local text: milliseconds always, microseconds when not whole
// milliseconds, and a reader that refuses dates that do not exist.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "model/date_time.h"
#include "tests/support/utc_zone.h"

namespace boxvane {
namespace {

// The fraction gets three digits when the microseconds divide by 1000 and six otherwise: 123000
// gives .123, 123456 gives .123456 and 1 gives .000001. A year below 1000 is padded to four
// digits, as the reader requires.
TEST(DateTimeIso, WritesMillisecondsAndMicrosecondsOnlyWhenNeeded) {
  const struct {
    LocalDateTime value;
    const char* text;
  } cases[] = {
      {{2026, 3, 7, 9, 15, 5, 123000}, "2026-03-07T09:15:05.123"},
      {{2026, 3, 7, 9, 15, 5, 0}, "2026-03-07T09:15:05.000"},
      {{2026, 3, 7, 9, 15, 5, 123456}, "2026-03-07T09:15:05.123456"},
      {{2026, 12, 31, 23, 59, 59, 1}, "2026-12-31T23:59:59.000001"},
      {{987, 1, 2, 3, 4, 5, 6000}, "0987-01-02T03:04:05.006"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.toIso(), c.text);
    EXPECT_EQ(LocalDateTime::parseIso(c.text), c.value) << c.text;
  }
}

TEST(DateTimeIso, ReadsTheLenientForms) {
  const struct {
    const char* text;
    LocalDateTime expected;
  } cases[] = {
      {"2026-03-07", {2026, 3, 7, 0, 0, 0, 0}},
      {"2026-03-07 09:15:05", {2026, 3, 7, 9, 15, 5, 0}},
      {"2026-03-07T09:15", {2026, 3, 7, 9, 15, 0, 0}},
      {"2026-03-07T09:15:05.1", {2026, 3, 7, 9, 15, 5, 100000}},
      {"2026-03-07T09:15:05.12345", {2026, 3, 7, 9, 15, 5, 123450}},
      {"2026-03-07T09:15:05.123Z", {2026, 3, 7, 9, 15, 5, 123000}},
      {"2026-03-07T09:15:05+08:00", {2026, 3, 7, 9, 15, 5, 0}},
      {"2026-03-07T09:15:05.5-0130", {2026, 3, 7, 9, 15, 5, 500000}},
      {"2026-03-07T09:15:05+08", {2026, 3, 7, 9, 15, 5, 0}},
      {"2024-02-29T00:00:00", {2024, 2, 29, 0, 0, 0, 0}},
      {"2000-02-29", {2000, 2, 29, 0, 0, 0, 0}},
  };
  // Short fractions are padded on the right, so .1 is 100000 microseconds and .12345 is 123450. A
  // zone suffix is checked for form and then dropped without shifting the time: 09:15:05+08:00
  // stays 09:15:05.
  for (const auto& c : cases) {
    EXPECT_EQ(LocalDateTime::parseIso(c.text), c.expected) << c.text;
  }
}

TEST(DateTimeIso, RejectsTextThatIsNoDateTime) {
  // Leap years follow the Gregorian rule: 1900 divides by 100 but not by 400, so it has no 29
  // February, while 2000 has one. A seventh fraction digit is refused instead of cut off, and the
  // whole text must match, so a leading space or trailing junk fails.
  const char* const cases[] = {
      "",
      "yesterday",
      "2026-13-01T00:00:00",
      "2026-00-10",
      "2026-02-30",
      "2025-02-29",
      "1900-02-29",
      "2026-04-31",
      "2026-03-00",
      "2026-03-07T24:00:00",
      "2026-03-07T09:60:00",
      "2026-03-07T09:15:61",
      "2026-3-7",
      "26-03-07",
      "2026-03-07T",
      "2026-03-07T09",
      "2026-03-07T09:15:05.",
      "2026-03-07T09:15:05.1234567",
      "2026-03-07T09:15:05junk",
      "2026-03-07T09:15:05+8",
      "2026-03-07T09:15:05+25:00",
      " 2026-03-07",
  };
  for (const char* text : cases) {
    EXPECT_EQ(LocalDateTime::parseIso(text), std::nullopt) << text;
  }
}

TEST(LocalDateTimeFromEpoch, GivesTheCalendarOfEveryCentury) {
  // Held for the whole test so that local time is UTC and the expected texts don't depend on the
  // machine's zone.
  const testing::UtcZone utc;
  const struct {
    std::int64_t micros;
    const char* iso;
  } cases[] = {
      {0, "1970-01-01T00:00:00.000"},
      {-1, "1969-12-31T23:59:59.999999"},
      {-2208988800LL * 1000000 + 250000, "1900-01-01T00:00:00.250"},
      {-11670998400LL * 1000000, "1600-02-29T00:00:00.000"},
      {-12219292800LL * 1000000 - 1000, "1582-10-14T23:59:59.999"},
      {32503680000LL * 1000000, "3000-01-01T00:00:00.000"},
      {64060588800LL * 1000000 + 1, "4000-01-01T00:00:00.000001"},
  };
  // Times before 1970 must round down: -1 is second -1 plus 999,999 microseconds, not second 0
  // with a negative fraction. The Gregorian calendar is also carried back past its introduction,
  // so 14 October 1582, a day skipped in the historical switch, is a valid result.
  for (const auto& c : cases) {
    EXPECT_EQ(localDateTimeFromEpochMicros(c.micros).toIso(), c.iso) << c.micros;
  }
}

TEST(DateTimeIso, OrdersByCalendarThenClock) {
  // The larger microsecond part sits in the earlier value, so the order is right only if seconds
  // are compared before microseconds.
  const LocalDateTime earlier{2026, 3, 7, 9, 15, 5, 999999};
  const LocalDateTime later{2026, 3, 7, 9, 15, 6, 0};
  EXPECT_LT(earlier, later);
}

}  // namespace
}  // namespace boxvane
