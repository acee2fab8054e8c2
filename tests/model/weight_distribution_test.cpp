// Centre of gravity and weight shares of a load, against loads worked out by
// hand in a 10 m x 2 m x 2 m container.

#include <vector>

#include <gtest/gtest.h>

#include "model/weight_distribution.h"

namespace boxvane {
namespace {

// In this container the middle of the length is x = 5000 and the centre line across is y = 1000;
// the expected shares follow from those two lines.
constexpr double kL = 10000, kW = 2000, kH = 2000;

ContainerSpec hold(double l = kL, double w = kW, double h = kH) {
  return ContainerSpec({.id = "hold", .innerLengthMm = l, .innerWidthMm = w, .innerHeightMm = h});
}

// x, y and z give the low corner and dx, dy and dz the extent from it, so a box's centre lies half
// an extent further on: x 1000 with dx 2000 is centred at 2000.
struct Spot {
  double x, y, z, dx, dy, dz, kg;
};

// Sequence numbers start at 1 and follow the order of the spots. The boxes share one id, since
// these tests tell them apart by place and weight alone.
ContainerLoad loadOf(const std::vector<Spot>& spots, ContainerSpec container = hold()) {
  std::vector<PlacedBox> placed;
  int sequence = 0;
  for (const Spot& s : spots) {
    placed.emplace_back(PlacedBox::Fields{.boxId = "b", .x = s.x, .y = s.y, .z = s.z,
                                          .dx = s.dx, .dy = s.dy, .dz = s.dz,
                                          .weightKg = s.kg, .sequence = ++sequence});
  }
  return ContainerLoad(std::move(container), std::move(placed), {});
}

// Two boxes: 300 kg at the closed end on the low-y side, 100 kg at the door
// on the high-y side.
//   y
//   2000 +----------------------------------+
//        |                          [ B 100]|
//   1000 |[A 300]                           |
//      0 +----------------------------------+ x
//        0    2000                8000  10000
const std::vector<Spot> kTwoBoxes = {
    {0, 0, 0, 2000, 1000, 1000, 300},
    {8000, 1000, 0, 2000, 1000, 1000, 100},
};

// The box's far end becomes its near end, so dx is subtracted as well: the box at 0 with length
// 2000 moves to 8000, and the one at 8000 moves to 0. It works on its own copy and holds only for
// a container of length kL.
std::vector<Spot> mirroredAlongLength(std::vector<Spot> spots) {
  for (Spot& s : spots) s.x = kL - s.x - s.dx;
  return spots;
}

TEST(WeightDistribution, OneBoxSitsAtItsOwnCentre) {
  const WeightDistribution d = weightDistribution(loadOf({{1000, 500, 0, 2000, 1000, 500, 100}}));
  ASSERT_TRUE(d.centre);
  EXPECT_DOUBLE_EQ(d.totalKg, 100);
  EXPECT_DOUBLE_EQ(d.centre->xMm, 2000);
  EXPECT_DOUBLE_EQ(d.centre->yMm, 1000);
  EXPECT_DOUBLE_EQ(d.centre->zMm, 250);
  // Percentages are of the inner size along the same axis: 2000 of 10000 is 20, and 250 of 2000 is
  // 12.5.
  EXPECT_DOUBLE_EQ(d.centre->xPercent, 20);
  EXPECT_DOUBLE_EQ(d.centre->yPercent, 50);
  EXPECT_DOUBLE_EQ(d.centre->zPercent, 12.5);
  // Back is the low-x half. The box ends at x = 3000, short of the middle at 5000, so all its
  // weight counts there.
  EXPECT_DOUBLE_EQ(d.backShare, 1);
  EXPECT_DOUBLE_EQ(d.frontShare, 0);
  // Centred across: the box spans 500..1500, half on each side.
  EXPECT_DOUBLE_EQ(d.leftShare, 0.5);
  EXPECT_DOUBLE_EQ(d.rightShare, 0.5);
  EXPECT_TRUE(d.lengthImbalance);
  EXPECT_FALSE(d.crossOffset);
  EXPECT_FALSE(d.tooHigh);
  // One raised flag is enough for offBalance; the other two are false here.
  EXPECT_TRUE(d.offBalance());
}

TEST(WeightDistribution, TwoBoxesWeighByTheirMass) {
  const WeightDistribution d = weightDistribution(loadOf(kTwoBoxes));
  ASSERT_TRUE(d.centre);
  // x: (300 x 1000 + 100 x 9000) / 400; y: (300 x 500 + 100 x 1500) / 400.
  EXPECT_DOUBLE_EQ(d.centre->xMm, 3000);
  EXPECT_DOUBLE_EQ(d.centre->yMm, 750);
  EXPECT_DOUBLE_EQ(d.centre->zMm, 500);
  // Shares go by mass, not by number of boxes: the 300 kg box lies wholly in the low-x and low-y
  // halves, and 300 / 400 = 0.75.
  EXPECT_DOUBLE_EQ(d.backShare, 0.75);
  EXPECT_DOUBLE_EQ(d.frontShare, 0.25);
  EXPECT_DOUBLE_EQ(d.leftShare, 0.75);
  EXPECT_DOUBLE_EQ(d.rightShare, 0.25);
  EXPECT_TRUE(d.lengthImbalance);
  // 250 mm off the centre line of a 2000 mm width: 12.5 %.
  EXPECT_TRUE(d.crossOffset);
  EXPECT_FALSE(d.tooHigh);
}

TEST(WeightDistribution, MirroringALoadMirrorsItsCentreAndShares) {
  const WeightDistribution d = weightDistribution(loadOf(mirroredAlongLength(kTwoBoxes)));
  ASSERT_TRUE(d.centre);
  // By hand: (300 x 9000 + 100 x 1000) / 400 = 7000.
  EXPECT_DOUBLE_EQ(d.centre->xMm, kL - 3000);
  EXPECT_DOUBLE_EQ(d.centre->xPercent, 70);
  // Only x was mirrored, so the centre across must stay where it was.
  EXPECT_DOUBLE_EQ(d.centre->yMm, 750);
  EXPECT_DOUBLE_EQ(d.backShare, 0.25);
  EXPECT_DOUBLE_EQ(d.frontShare, 0.75);
  // The length flag watches both halves: 75 % at the front raises it just as 75 % at the back did.
  EXPECT_TRUE(d.lengthImbalance);
}

TEST(WeightDistribution, ABoxAcrossTheMiddleIsSharedByItsExtent) {
  const struct {
    // The expected back share is the part of the extent before x = 5000. A box with no extent has
    // no such fraction, so its position alone decides, and exactly 5000 counts as front.
    double x, dx, back;
  } cases[] = {
      {4000, 2000, 0.5},   // evenly across
      {4000, 4000, 0.25},  // 1000 of 4000 mm before the middle
      {1000, 4000, 1.0},   // ends at the middle exactly
      {5000, 1000, 0.0},   // starts at the middle
      {4999, 0, 1.0},      // no extent: on the side of its position
      {5000, 0, 0.0},
  };
  for (const auto& c : cases) {
    const WeightDistribution d = weightDistribution(loadOf({{c.x, 0, 0, c.dx, 2000, 100, 10}}));
    EXPECT_DOUBLE_EQ(d.backShare, c.back) << c.x << " + " << c.dx;
    // The two shares must add up to 1, so no weight is lost or counted twice at the middle.
    EXPECT_DOUBLE_EQ(d.frontShare, 1 - c.back) << c.x << " + " << c.dx;
  }
}

TEST(WeightDistribution, LimitsAreExceededOnlyBeyondThem) {
  const struct {
    const char* name;
    std::vector<Spot> spots;
    // Each case pushes at most one limit while the others stay within bounds. The limits are 60 %
    // of the weight in one half, a centre 5 % of the width off the line, and a centre at half the
    // height. For example, y = 601 puts the centre at 1101, and 101 / 2000 is 5.05 %; z = 2 with
    // dz 1998 puts it at 1001, just above 1000.
    bool length, cross, high;
  } cases[] = {
      {"60 % in the back half", {{0, 500, 0, 1000, 1000, 100, 60}, {9000, 500, 0, 1000, 1000, 100, 40}},
       false, false, false},
      {"61 % in the back half", {{0, 500, 0, 1000, 1000, 100, 61}, {9000, 500, 0, 1000, 1000, 100, 39}},
       true, false, false},
      {"61 % in the front half", {{0, 500, 0, 1000, 1000, 100, 39}, {9000, 500, 0, 1000, 1000, 100, 61}},
       true, false, false},
      // Centre at y = 1100: 5 % of 2000 off the line.
      {"5 % off the centre line", {{4000, 600, 0, 2000, 1000, 100, 10}}, false, false, false},
      {"5.05 % off the centre line", {{4000, 601, 0, 2000, 1000, 100, 10}}, false, true, false},
      {"5.05 % off on the other side", {{4000, 399, 0, 2000, 1000, 100, 10}}, false, true, false},
      {"centre at half the height", {{4000, 500, 0, 2000, 1000, 2000, 10}}, false, false, false},
      {"centre 1 mm above half", {{4000, 500, 2, 2000, 1000, 1998, 10}}, false, false, true},
  };
  for (const auto& c : cases) {
    const WeightDistribution d = weightDistribution(loadOf(c.spots));
    EXPECT_EQ(d.lengthImbalance, c.length) << c.name;
    EXPECT_EQ(d.crossOffset, c.cross) << c.name;
    EXPECT_EQ(d.tooHigh, c.high) << c.name;
    EXPECT_EQ(d.offBalance(), c.length || c.cross || c.high) << c.name;
  }
}

TEST(WeightDistribution, ALoadWithoutWeightHasNoCentre) {
  // One load has no boxes and the other has boxes of 0 kg. Both total zero, which the weighted
  // mean cannot divide by.
  const ContainerLoad loads[] = {
      loadOf({}),
      loadOf({{0, 0, 0, 1000, 1000, 1000, 0}, {9000, 0, 0, 1000, 1000, 1000, 0}}),
  };
  for (const ContainerLoad& load : loads) {
    const WeightDistribution d = weightDistribution(load);
    EXPECT_FALSE(d.centre);
    EXPECT_EQ(d.totalKg, 0);
    // No share is meant to be negative, so a zero sum stands for four zero shares.
    EXPECT_EQ(d.backShare + d.frontShare + d.leftShare + d.rightShare, 0);
    EXPECT_FALSE(d.offBalance());
  }
}

TEST(WeightDistribution, AContainerOfNoSizeGivesNoPercentagesAndNoWarnings) {
  // Width and height are zero, so a percentage along them would divide by zero. Only the length is
  // usable: the box is centred at 50 of 1000 mm, which is 5 %.
  const WeightDistribution d =
      weightDistribution(loadOf({{0, 0, 0, 100, 100, 100, 5}}, hold(1000, 0, 0)));
  ASSERT_TRUE(d.centre);
  EXPECT_DOUBLE_EQ(d.centre->xPercent, 5);
  EXPECT_EQ(d.centre->yPercent, 0);
  EXPECT_EQ(d.centre->zPercent, 0);
  // The box's centre at 50 mm lies beyond a middle of 0 both across and upwards, yet without a
  // size to measure against neither flag may be raised.
  EXPECT_FALSE(d.crossOffset);
  EXPECT_FALSE(d.tooHigh);
}

}  // namespace
}  // namespace boxvane
