/*
 * Checks how an export's file name is joined from prefix, time and extension, with the time passed
 * in or taken from the clock in force.
 */
#include <gtest/gtest.h>

#include "export/file_name.h"
#include "tests/export/fixtures.h"

namespace boxvane::exports {
namespace {

TEST(ExportFileName, PadsEverythingButTheYear) {
  struct Case {
    LocalDateTime at;
    const char* prefix;
    const char* extension;
    const char* name;
  };
  // The fraction of a second is dropped, not rounded: 23:59:59.999999 stays 235959. Year 999 gives
  // 9990102 without a leading zero, and 12026 keeps all five digits.
  const Case cases[] = {
      {{2026, 3, 7, 9, 15, 5, 123456}, "装箱单", "csv", "装箱单_20260307_091505.csv"},
      {{2026, 11, 30, 0, 0, 0, 0}, "装柜步骤", "csv", "装柜步骤_20261130_000000.csv"},
      {{2026, 12, 31, 23, 59, 59, 999999}, "装柜方案", "json", "装柜方案_20261231_235959.json"},
      {{999, 1, 2, 3, 4, 5, 0}, "装箱单", "csv", "装箱单_9990102_030405.csv"},
      {{12026, 10, 10, 10, 10, 10, 0}, "p", "x", "p_120261010_101010.x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(exportFileName(c.prefix, c.extension, c.at), c.name);
  }
}

TEST(ExportFileName, ReadsTheClockInForce) {
  const testing::FixedClock clock(LocalDateTime{2026, 3, 7, 9, 15, 5, 0});
  const ScopedClock scoped(clock);
  EXPECT_EQ(exportFileName("装箱单", "csv"), "装箱单_20260307_091505.csv");
}

}  // namespace
}  // namespace boxvane::exports
