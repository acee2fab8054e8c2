// Half away from zero, decided on the decimal value the user sees.

#include <gtest/gtest.h>

#include "model/rounding.h"

namespace boxvane {
namespace {

struct RoundCase {
  double value;
  int decimals;
  double expected;
};

TEST(Rounding, HalfAwayFromZero) {
  const RoundCase cases[] = {
      {2.5, 0, 3},         {-2.5, 0, -3},       {0.5, 0, 1},         {-0.5, 0, -1},
      {2.4, 0, 2},         {-2.6, 0, -3},       {0.05, 1, 0.1},      {-0.05, 1, -0.1},
      {12.25, 1, 12.3},    {-12.25, 1, -12.3},  {2.675, 2, 2.68},    {1.005, 2, 1.01},
      {12.345, 2, 12.35},  {99.95, 1, 100.0},   {33.333333, 1, 33.3}, {66.66, 1, 66.7},
      {0.04999, 1, 0.0},   {1e20, 2, 1e20},     {123.0, 1, 123.0},   {0.0, 1, 0.0},
      {1e-20, 1, 0.0},     {1234.5, -1, 1230},  {1235, -1, 1240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " to " << c.decimals << " decimals");
    EXPECT_DOUBLE_EQ(roundHalfAway(c.value, c.decimals), c.expected);
  }
}

TEST(Rounding, PercentUsesOneDecimal) {
  EXPECT_DOUBLE_EQ(roundPercent(87.65), 87.7);
  EXPECT_DOUBLE_EQ(roundPercent(100.0 / 3), 33.3);
}

}  // namespace
}  // namespace boxvane
