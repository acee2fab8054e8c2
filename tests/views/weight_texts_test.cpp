// Texts of the weight distribution, from distributions set by hand.

#include <gtest/gtest.h>

#include "views/weight_texts.h"

namespace boxvane::views {
namespace {

// x, y and z are percentages of the inner dimensions. The millimetre factors match a container of
// 10000 × 2000 × 2000 mm, so x = 30 lies at 3000 mm. Each opposite share is the complement, so a
// pair adds up to 1.
WeightDistribution distribution(double x, double y, double z, double back, double left) {
  WeightDistribution d;
  d.totalKg = 400;
  d.centre = CentreOfGravity{x * 100, y * 20, z * 20, x, y, z};
  d.backShare = back;
  d.frontShare = 1 - back;
  d.leftShare = left;
  d.rightShare = 1 - left;
  return d;
}

TEST(WeightTexts, CentreAndSharesRoundToOneDecimal) {
  // 0.74949 rounds to 74.9% and its complement 0.25051 to 25.1%, so the printed pair still adds up
  // to 100.
  const WeightDistribution d = distribution(30, 37.46, 24.95, 0.74949, 0.75);
  EXPECT_EQ(centreText(d), "重心 长 30.0% · 宽 37.5% · 高 25.0%");
  EXPECT_EQ(centreMmText(d), "重心 3000 / 749 / 499 mm");
  EXPECT_EQ(sharesText(d), "柜里 74.9% · 柜门 25.1% · 左 75.0% · 右 25.0%");
}

TEST(WeightTexts, WithoutWeightSayNoData) {
  const WeightDistribution none;
  EXPECT_EQ(centreText(none), kNoWeightText);
  EXPECT_EQ(centreMmText(none), kNoWeightText);
  EXPECT_EQ(sharesText(none), "");
  EXPECT_TRUE(offBalanceReasons(none).empty());
}

TEST(WeightTexts, EachExceededLimitHasItsReason) {
  // The door half holds 1 - 0.25 = 75%, and the centre lies 62.5 - 50 = 12.5% off the middle line.
  WeightDistribution d = distribution(70, 62.5, 55, 0.25, 0.3);
  d.lengthImbalance = true;
  d.crossOffset = true;
  d.tooHigh = true;
  const std::vector<std::string> wanted = {
      "柜门一半重 75.0%，超过 60.0%",
      "重心偏离中线 12.5% 宽度，超过 5.0%",
      "重心高 55.0% 内高，超过 50.0%",
  };
  EXPECT_EQ(offBalanceReasons(d), wanted);
  d.crossOffset = d.tooHigh = false;
  // Only the length flag is still set, and the reason now names the back half.
  d.backShare = 0.8;
  EXPECT_EQ(offBalanceReasons(d), std::vector<std::string>{"柜里一半重 80.0%，超过 60.0%"});
}

}  // namespace
}  // namespace boxvane::views
