// Framing the whole load at any angle, panning, and the box under the pointer.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/views/view_fixtures.h"
#include "views/load_scene.h"
#include "views/scene_drawing.h"
#include "views/view_camera.h"
#include "views/view_fit.h"

namespace boxvane::views {
namespace {

using testing::makeLoad;

// A 40-ft high cube with a row of boxes along its floor and one near the roof.
ContainerLoad longLoad() {
  return makeLoad(12032, 2352, 2698,
                  {{"a", 0, 0, 0, 1200, 1000, 1100},
                   {"b", 1200, 0, 0, 1200, 1000, 1100},
                   {"c", 10800, 1352, 0, 1200, 1000, 1100},
                   {"d", 5000, 0, 1100, 1200, 2352, 1598}});
}

struct Frame {
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  void add(Point2 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
};

// Where the container's corners and every drawn face land on the canvas.
Frame drawnFrame(const LoadScene& scene, double yaw, double zoom, Point2 pan, double width,
                 double height) {
  SceneInputs in;
  in.yaw = yaw;
  in.zoom = zoom;
  in.pan = pan;
  const SceneDrawing d = drawScene(scene, in, width, height);
  Frame f;
  for (const Point2& p : d.containerCorners) f.add(p);
  for (const DrawnFace& face : d.faces) {
    for (const Point2& p : face.face.corners) f.add(p);
  }
  return f;
}

TEST(FitView, FramesTheWholeLoadAtEveryAngle) {
  const ContainerLoad load = longLoad();
  const LoadScene scene(load);
  const struct {
    double width, height;
  } canvases[] = {{900, 420}, {420, 600}, {760, 300}};
  for (const auto& c : canvases) {
    for (int step = 0; step < 36; ++step) {
      const double yaw = -std::numbers::pi + step * std::numbers::pi / 18;
      const ViewFit fit = fitView(scene, yaw, c.width, c.height);
      const Frame f = drawnFrame(scene, yaw, fit.zoom, fit.pan, c.width, c.height);
      SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " yaw " << yaw);
      // Inside the 20-px margin on every side ...
      EXPECT_GE(f.minX, 20 - 1e-6);
      EXPECT_LE(f.maxX, c.width - 20 + 1e-6);
      EXPECT_GE(f.minY, 20 - 1e-6);
      EXPECT_LE(f.maxY, c.height - 20 + 1e-6);
      // ... touching it on two opposite sides, and centred.
      const bool fillsWidth = std::fabs(f.maxX - f.minX - (c.width - 40)) < 0.5;
      const bool fillsHeight = std::fabs(f.maxY - f.minY - (c.height - 40)) < 0.5;
      EXPECT_TRUE(fillsWidth || fillsHeight);
      EXPECT_NEAR((f.minX + f.maxX) / 2, c.width / 2, 0.5);
      EXPECT_NEAR((f.minY + f.maxY) / 2, c.height / 2, 0.5);
    }
  }
}

// What the fit is for: at zoom 1 some angles cut the long load off.
TEST(FitView, TheFixedScaleCutsTheLoadAtSomeAngle) {
  const ContainerLoad load = longLoad();
  const LoadScene scene(load);
  bool cut = false;
  for (int step = 0; step < 36 && !cut; ++step) {
    const double yaw = step * std::numbers::pi / 18;
    const Frame f = drawnFrame(scene, yaw, 1, {}, 900, 420);
    cut = f.minX < 0 || f.maxX > 900 || f.minY < 0 || f.maxY > 420;
  }
  EXPECT_TRUE(cut);
}

TEST(FitView, AnEmptyLoadKeepsTheDefault) {
  const ContainerLoad empty = makeLoad(12032, 2352, 2698, {});
  const ViewFit fit = fitView(LoadScene(empty), 0.3, 800, 400);
  EXPECT_EQ(fit.zoom, 1);
  EXPECT_EQ(fit.pan, Point2{});
}

TEST(ViewCamera, PanMovesWithThePointerAndScalesWithTheZoom) {
  ViewCamera camera;
  camera.panBy(30, -10);
  camera.panBy(5, 4);
  EXPECT_EQ(camera.pan(), (Point2{35, -6}));
  camera.wheel(-1);  // zoom in by 1.1: the point at the centre stays put
  EXPECT_NEAR(camera.pan().x, 38.5, 1e-9);
  EXPECT_NEAR(camera.pan().y, -6.6, 1e-9);
  for (int i = 0; i < 40; ++i) camera.wheel(-1);  // at the limit the pan stops growing
  const Point2 atLimit = camera.pan();
  camera.wheel(-1);
  EXPECT_EQ(camera.pan(), atLimit);
  camera.frame(0.8, {12, 3});
  EXPECT_EQ(camera.zoom(), 0.8);
  EXPECT_EQ(camera.pan(), (Point2{12, 3}));
  camera.frame(0.1, {});  // framing keeps the zoom limits too
  EXPECT_EQ(camera.zoom(), kMinZoom);
  camera.reset();
  EXPECT_EQ(camera.pan(), Point2{});
}

TEST(BoxAt, FindsTheTopmostBoxUnderThePoint) {
  // Two boxes in a row along x and one on top of the first.
  const ContainerLoad load = makeLoad(6000, 2400, 2600,
                                      {{"a", 0, 0, 0, 1000, 1000, 1000},
                                       {"b", 1000, 0, 0, 1000, 1000, 1000},
                                       {"c", 0, 0, 1000, 1000, 1000, 1000}});
  const LoadScene scene(load);
  SceneInputs in;
  const SceneDrawing d = drawScene(scene, in, 800, 400);
  const ViewProjection proj(6000, 2400, 2600, in.yaw,
                            fitScale(6000, 2400, 2600, 800, 400), {400, 200});
  // The middle of the top face of each box (its own top is never covered
  // except for "a", under "c").
  EXPECT_EQ(boxAt(d, proj.projectPoint(500, 500, 2000)), 3);
  EXPECT_EQ(boxAt(d, proj.projectPoint(1500, 500, 1000)), 2);
  EXPECT_EQ(boxAt(d, proj.projectPoint(5000, 2000, 2600)), std::nullopt);
  EXPECT_EQ(boxAt(d, {-10, -10}), std::nullopt);
  // Panned, the same box is found where it is drawn now.
  in.pan = {50, 20};
  const SceneDrawing panned = drawScene(scene, in, 800, 400);
  const Point2 top = proj.projectPoint(1500, 500, 1000);
  EXPECT_EQ(boxAt(panned, {top.x + 50, top.y + 20}), 2);
}

}  // namespace
}  // namespace boxvane::views
