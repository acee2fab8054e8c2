#include "views/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace boxvane::views {
namespace {

// A 6000 x 2400 x 2400 mm container at 0.1 px/mm on a canvas centred at
// (400, 300). The container centre (3000, 1200, 1200) is the origin.
TEST(ProjectPoint, MatchesHandComputedPoints) {
  struct Case {
    const char* name;
    double yaw, x, y, z, expectX, expectY;
  } cases[] = {
      // yaw 0: x' = 3000, y' = 1200; X = 400 + 1800 * 0.0866..., Y = 300 + 210 - 120.
      {"far top corner, yaw 0", 0, 6000, 2400, 2400, 400 + 1800 * 0.08660254, 390},
      {"origin corner, yaw 0", 0, 0, 0, 0, 400 - 1800 * 0.08660254, 210},
      {"centre maps to canvas centre", 0.7, 3000, 1200, 1200, 400, 300},
      // yaw pi/2: x' = -1200, y' = 3000; X = 400 - 4200 * 0.0866..., Y = 300 + 90 - 120.
      {"quarter turn", std::numbers::pi / 2, 6000, 2400, 2400, 400 - 4200 * 0.08660254, 270},
  };
  for (const Case& c : cases) {
    const ViewProjection p(6000, 2400, 2400, c.yaw, 0.1, {400, 300});
    const Point2 pt = p.projectPoint(c.x, c.y, c.z);
    EXPECT_NEAR(pt.x, c.expectX, 1e-9) << c.name;
    EXPECT_NEAR(pt.y, c.expectY, 1e-9) << c.name;
  }
}

TEST(ProjectPoint, HeightIsNotForeshortened) {
  const ViewProjection p(6000, 2400, 2400, -0.62, 0.25, {0, 0});
  const Point2 low = p.projectPoint(100, 200, 0);
  const Point2 high = p.projectPoint(100, 200, 1000);
  EXPECT_DOUBLE_EQ(low.x, high.x);
  EXPECT_NEAR(low.y - high.y, 250, 1e-9);
}

// Reference rotation cos 0.81, sin -0.58: x' - y' = 1.39 ox - 0.23 oy and
// x' + y' = 0.23 ox + 1.39 oy. For 6000 x 2400 x 2400 the u extent is
// +-(1.39 * 3000 + 0.23 * 1200) * 0.8660254 = +-4446 * 0.8660254 and the v
// extent is +-(0.5 * (0.23 * 3000 + 1.39 * 1200) + 1200) = +-2379.
TEST(FitScale, FitsTheContainerInsideTheMargin) {
  struct Case {
    double width, height, expected;
  } cases[] = {
      {800, 600, 760 / (8892 * 0.8660254)},   // width decides
      {2000, 400, 360.0 / 4758},              // height decides
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(fitScale(6000, 2400, 2400, c.width, c.height), c.expected, 1e-12)
        << c.width << " x " << c.height;
  }
}

TEST(FitScale, FallsBackToOneWhenNothingFits) {
  struct Case {
    const char* name;
    double l, w, h, width, height;
  } cases[] = {
      {"canvas exactly 40 wide", 6000, 2400, 2400, 40, 600},
      {"canvas 40 high", 6000, 2400, 2400, 800, 40},
      {"canvas smaller than the margin", 6000, 2400, 2400, 10, 10},
      {"flat container", 0, 0, 2400, 800, 600},
      {"undefined size", NAN, 2400, 2400, 800, 600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitScale(c.l, c.w, c.h, c.width, c.height), 1.0) << c.name;
  }
  EXPECT_LT(fitScale(6000, 2400, 2400, 41, 600), 1.0) << "one pixel of room is room";
}

TEST(FitScale, HalvesForAContainerTwiceAsLarge) {
  EXPECT_NEAR(fitScale(12000, 4800, 4800, 800, 600) * 2, fitScale(6000, 2400, 2400, 800, 600),
              1e-12);
}

TEST(FaceVisibility, ShowsTheFacesTurnedToTheViewer) {
  struct Face {
    Axis axis;
    int sign;
  };
  const Face all[] = {{Axis::x, 1}, {Axis::x, -1}, {Axis::y, 1}, {Axis::y, -1}, {Axis::z, 1}};
  struct Case {
    const char* name;
    double yaw;
    bool visible[5];  // +x, -x, +y, -y, top
  } cases[] = {
      {"default yaw", -0.62, {true, false, true, false, true}},
      {"yaw 0", 0, {true, false, true, false, true}},
      {"yaw pi", std::numbers::pi, {false, true, false, true, true}},
      {"yaw pi/2", std::numbers::pi / 2, {true, false, false, true, true}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(isFaceVisible(all[i].axis, all[i].sign, std::cos(c.yaw), std::sin(c.yaw)),
                c.visible[i])
          << c.name << " face " << i;
    }
  }
}

TEST(FaceVisibility, EdgeOnFacesAreNotDrawn) {
  // cos + sin == 0 exactly: both x faces are edge-on.
  EXPECT_EQ(facingValue(Axis::x, 1, 0.5, -0.5), 0.0);
  EXPECT_FALSE(isFaceVisible(Axis::x, 1, 0.5, -0.5));
  EXPECT_FALSE(isFaceVisible(Axis::x, -1, 0.5, -0.5));
  // cos - sin == 0 exactly: both y faces are edge-on.
  EXPECT_FALSE(isFaceVisible(Axis::y, 1, 0.5, 0.5));
  EXPECT_FALSE(isFaceVisible(Axis::y, -1, 0.5, 0.5));
  EXPECT_FALSE(isFaceVisible(Axis::z, -1, 0.5, 0.5)) << "the bottom is never seen";
}

TEST(DepthKey, OrdersFarBeforeNear) {
  // At yaw 0 the key grows towards the door (+x), across (+y) and upwards.
  EXPECT_LT(depthKey(-1000, 0, 0, 1, 0), depthKey(1000, 0, 0, 1, 0));
  EXPECT_LT(depthKey(0, -1000, 0, 1, 0), depthKey(0, 1000, 0, 1, 0));
  EXPECT_LT(depthKey(0, 0, -1000, 1, 0), depthKey(0, 0, 1000, 1, 0));
  // Turned half round the door end is the far end.
  EXPECT_GT(depthKey(-1000, 0, 0, -1, 0), depthKey(1000, 0, 0, -1, 0));
  // (ex cos - ey sin) + (ex sin + ey cos) + ez at cos 0.6, sin 0.8.
  EXPECT_NEAR(depthKey(10, 20, 30, 0.6, 0.8), (6 - 16) + (8 + 12) + 30.0, 1e-12);
}

}  // namespace
}  // namespace boxvane::views
