/*
 * Exercises the camera state behind the 3D view: yaw, zoom, the height limit and the gesture
 * bookkeeping. Buttons and the wheel change yaw or zoom directly, while gestures run as start,
 * updates, end. During a gesture, turning is measured from the previous point but pinching from
 * the zoom held at the start. The slider tests pass the load's top height with each call, and the
 * last test checks how that height is found.
 */
#include "views/view_camera.h"

#include <gtest/gtest.h>

#include "view_fixtures.h"

namespace boxvane::views {
namespace {

TEST(ViewCamera, StartsAtTheDefaultView) {
  const ViewCamera cam;
  EXPECT_DOUBLE_EQ(cam.yaw(), -0.62);
  EXPECT_DOUBLE_EQ(cam.zoom(), 1.0);
  EXPECT_FALSE(cam.heightLimitMm());
  EXPECT_FALSE(cam.lastFocalPoint());
}

TEST(ViewCamera, RotateButtonsTurnByAQuarterRadianWithoutLimit) {
  ViewCamera cam;
  // Three turns give -0.62 + 3 × 0.25 = 0.13. The 40 turns back subtract 10 radians, more than a
  // full circle, so any wrapping would show.
  for (int i = 0; i < 3; ++i) cam.rotateRight();
  EXPECT_NEAR(cam.yaw(), 0.13, 1e-12);
  for (int i = 0; i < 40; ++i) cam.rotateLeft();
  EXPECT_NEAR(cam.yaw(), 0.13 - 10, 1e-12) << "no wrapping";
}

TEST(ViewCamera, WheelStepsAndClamps) {
  struct Case {
    const char* name;
    double deltaY;
    int steps;
    double zoom;
  } cases[] = {
      {"in once", -120, 1, 1.1},
      {"in twice", -120, 2, 1.21},
      {"out once", 120, 1, 0.9},
      {"out twice", 120, 2, 0.81},
      {"no vertical movement counts as in", 0, 1, 1.1},
      {"far in stops at 4", -120, 30, 4.0},
      {"far out stops at 0.4", 120, 30, 0.4},
  };
  // Wheel steps multiply the zoom: two steps in give 1.1 × 1.1 = 1.21, not 1.2. Thirty steps would
  // pass 17 going in and fall below 0.05 going out, so both limits are reached.
  for (const Case& c : cases) {
    ViewCamera cam;
    for (int i = 0; i < c.steps; ++i) cam.wheel(c.deltaY);
    EXPECT_NEAR(cam.zoom(), c.zoom, 1e-12) << c.name;
  }
}

TEST(ViewCamera, OnePointerDragTurnsByHorizontalMovement) {
  ViewCamera cam;
  cam.gestureStart({100, 100});
  cam.gestureUpdate({150, 300}, 1, 1);  // 50 px right; vertical ignored
  EXPECT_NEAR(cam.yaw(), -0.62 + 50 * 0.009, 1e-12);
  // The turn is measured from the last point: 130 - 150 = -20 px, which leaves 50 - 20 = 30 px in
  // total.
  cam.gestureUpdate({130, 0}, 1, 1);  // 20 px back
  EXPECT_NEAR(cam.yaw(), -0.62 + 30 * 0.009, 1e-12);
  cam.gestureEnd();
  EXPECT_FALSE(cam.lastFocalPoint());
  EXPECT_DOUBLE_EQ(cam.zoom(), 1.0);
}

TEST(ViewCamera, UpdateWithoutAStartOnlyRemembersThePoint) {
  ViewCamera cam;
  // There is no earlier point to measure from, so 500 px must not count as movement from 0.
  cam.gestureUpdate({500, 0}, 1, 1);
  EXPECT_DOUBLE_EQ(cam.yaw(), -0.62);
  ASSERT_TRUE(cam.lastFocalPoint());
  EXPECT_EQ(*cam.lastFocalPoint(), (Point2{500, 0}));
}

TEST(ViewCamera, PinchZoomsFromTheGestureStart) {
  ViewCamera cam;
  cam.gestureStart({0, 0});
  cam.gestureUpdate({0, 0}, 2, 10);
  EXPECT_DOUBLE_EQ(cam.zoom(), 4.0);
  cam.gestureUpdate({0, 0}, 2, 1.5);
  EXPECT_DOUBLE_EQ(cam.zoom(), 1.5) << "relative to the start, not the last update";
  cam.gestureEnd();
  cam.gestureStart({0, 0});
  // The previous pinch left 1.5, so scale 2 gives 3.0. Scale 0.01 would then give 0.015 and is
  // raised to 0.4.
  cam.gestureUpdate({0, 0}, 2, 2);
  EXPECT_DOUBLE_EQ(cam.zoom(), 3.0) << "a new pinch starts from the zoom in force";
  cam.gestureUpdate({0, 0}, 2, 0.01);
  EXPECT_DOUBLE_EQ(cam.zoom(), 0.4);
  EXPECT_DOUBLE_EQ(cam.yaw(), -0.62) << "pinching does not turn";
}

TEST(ViewCamera, ResetKeepsGestureBookkeeping) {
  ViewCamera cam;
  cam.gestureStart({10, 10});
  cam.gestureUpdate({20, 10}, 2, 2);
  cam.rotateRight();
  // Sets a height limit so that reset() has one to clear.
  cam.moveSlider(500, 2400);
  cam.reset();
  EXPECT_DOUBLE_EQ(cam.yaw(), -0.62);
  EXPECT_DOUBLE_EQ(cam.zoom(), 1.0);
  EXPECT_FALSE(cam.heightLimitMm());
  EXPECT_TRUE(cam.lastFocalPoint());
  EXPECT_DOUBLE_EQ(cam.zoomAtGestureStart(), 1.0);
}

TEST(ViewCamera, SliderSwitchesTheFilterOffNearTheTop) {
  struct Case {
    double moveTo;
    std::optional<double> limit;
    double sliderValue;
  } cases[] = {
      {2400, std::nullopt, 2400},
      {2399, std::nullopt, 2400},  // within 1 mm of the top
      {2398.5, 2398.5, 2398.5},
      {1200, 1200, 1200},
      {0, 0, 0},
  };
  // A limit 1 mm below the top counts as off, while 1.5 mm below is kept. With the filter off, the
  // slider shows the top itself.
  for (const Case& c : cases) {
    ViewCamera cam;
    cam.moveSlider(c.moveTo, 2400);
    EXPECT_EQ(cam.heightLimitMm(), c.limit) << c.moveTo;
    EXPECT_DOUBLE_EQ(cam.sliderValue(2400), c.sliderValue) << c.moveTo;
  }
}

TEST(ViewCamera, SliderValueIsClampedToTheLoad) {
  ViewCamera cam;
  cam.moveSlider(2000, 2400);
  EXPECT_DOUBLE_EQ(cam.sliderValue(1500), 1500) << "a lower load clamps an old limit";
  cam.loadChanged();
  EXPECT_FALSE(cam.heightLimitMm());
}

TEST(MaxTopMm, IsTheHighestTopOrOne) {
  using testing::makeLoad;
  EXPECT_DOUBLE_EQ(maxTopMm(makeLoad(6000, 2400, 2600, {})), 1);
  // A top is z + dz, so the stacked box reaches 1200 + 1200 = 2400, above the 1200 and 600 of the
  // others.
  EXPECT_DOUBLE_EQ(maxTopMm(makeLoad(6000, 2400, 2600, {{"a", 0, 0, 0, 10, 10, 1200},
                                                        {"a", 0, 0, 1200, 10, 10, 1200},
                                                        {"a", 50, 0, 0, 10, 10, 600}})),
                   2400);
}

}  // namespace
}  // namespace boxvane::views
