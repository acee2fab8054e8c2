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

// The same whole number on every platform: mingw-w64's llround and round
// give 1 for the double just below one half.
TEST(Rounding, NearestWholeIsHalfAwayOnEveryPlatform) {
  const struct {
    double value;
    long long whole;
  } cases[] = {{0.49999999999999994, 0},
               {-0.49999999999999994, 0},
               {0.5, 1},
               {-0.5, -1},
               {1.4999999999999998, 1},
               {2.5, 3},
               {-2.5, -3},
               {254.49999999999997, 254},
               {254.5, 255},
               {4503599627370495.5, 4503599627370496},
               {-0.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(nearestWhole(c.value), c.whole) << c.value;
}

TEST(Rounding, PercentUsesOneDecimal) {
  EXPECT_DOUBLE_EQ(roundPercent(87.65), 87.7);
  EXPECT_DOUBLE_EQ(roundPercent(100.0 / 3), 33.3);
}

}  // namespace
}  // namespace boxvane
