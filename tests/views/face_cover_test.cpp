/*
 * Checks which box faces count as covered by a neighbour and which of those faces drawScene then
 * leaves out. The first test reads LoadScene's table of covers directly. The drawing tests go on
 * to the drawn faces and identify each by its box's sequence number and axis. Together they show
 * that a covered face is dropped when the covering box is painted later in the same style, and
 * kept when that box is filtered out, hidden or greyed.
 */
#include "views/face_cover.h"

#include <gtest/gtest.h>

#include <numbers>

#include "views/load_scene.h"
#include "views/scene_drawing.h"
#include "view_fixtures.h"

namespace boxvane::views {
namespace {

using testing::BoxAt;
using testing::makeLoad;

// Gives the list index of the box covering the side, or -1 for none. Indices here count from 0,
// while the sequence numbers in the drawing tests count from 1.
int coverOf(const std::vector<BoxAt>& boxes, int box, BoxSide side) {
  const LoadScene scene(makeLoad(6000, 2400, 2400, boxes));
  return scene.faceCovers()[box][static_cast<int>(side)];
}

// The covering box has to lie in the plane of the face and span all of it. Under the larger box
// the face runs from 100 to 400 in x and y and the upper box from 0 to 500, so it is covered. With
// the sizes swapped a rim of 100 mm stays open and the answer is -1.
TEST(FaceCovers, FindsABoxFlushOnTheWholeFace) {
  struct Case {
    const char* name;
    std::vector<BoxAt> boxes;
    BoxSide side;
    int cover;  // of box 0
  } cases[] = {
      {"stacked, same footprint",
       {{"a", 0, 0, 0, 500, 500, 500}, {"a", 0, 0, 500, 500, 500, 500}}, BoxSide::zHigh, 1},
      {"stacked on a larger box",
       {{"a", 100, 100, 0, 300, 300, 500}, {"a", 0, 0, 500, 500, 500, 500}}, BoxSide::zHigh, 1},
      //  +---+         the upper box is smaller than the top face
      // +-----+
      {"smaller box on top",
       {{"a", 0, 0, 0, 500, 500, 500}, {"a", 100, 100, 500, 300, 300, 500}}, BoxSide::zHigh, -1},
      {"gap of 1 mm", {{"a", 0, 0, 0, 500, 500, 500}, {"a", 0, 0, 501, 500, 500, 500}},
       BoxSide::zHigh, -1},
      {"neighbour towards the door",
       {{"a", 0, 0, 0, 500, 500, 500}, {"a", 500, 0, 0, 500, 500, 500}}, BoxSide::xHigh, 1},
      {"neighbour at the far end",
       {{"a", 500, 0, 0, 500, 500, 500}, {"a", 0, 0, 0, 500, 500, 500}}, BoxSide::xLow, 1},
      {"neighbour across", {{"a", 0, 0, 0, 500, 500, 500}, {"a", 0, 500, 0, 500, 500, 500}},
       BoxSide::yHigh, 1},
      {"neighbour on the low y side",
       {{"a", 0, 500, 0, 500, 500, 500}, {"a", 0, 0, 0, 500, 500, 500}}, BoxSide::yLow, 1},
      {"neighbour half as high",
       {{"a", 0, 0, 0, 500, 500, 500}, {"a", 500, 0, 0, 500, 500, 250}}, BoxSide::xHigh, -1},
      {"alone", {{"a", 0, 0, 0, 500, 500, 500}}, BoxSide::zHigh, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coverOf(c.boxes, 0, c.side), c.cover) << c.name;
  }
}

// Keeps paint order, so a comparison checks the order as well as the choice of faces. The sign can
// be dropped because two opposite faces are never both turned to the viewer.
std::vector<std::pair<int, Axis>> facesDrawn(const ContainerLoad& load, const SceneInputs& in) {
  std::vector<std::pair<int, Axis>> out;
  for (const DrawnFace& f : drawScene(LoadScene(load), in, 800, 600).faces) {
    out.emplace_back(f.sequence, f.face.axis);
  }
  return out;
}

TEST(SceneDrawing, LeavesOutFacesALaterBoxPaintsOver) {
  // Box 1 under box 2: box 1's top is drawn over by box 2 and left out.
  const ContainerLoad stack = makeLoad(
      6000, 2400, 2400, {{"a", 0, 0, 0, 500, 500, 500}, {"a", 0, 0, 500, 500, 500, 500}});
  SceneInputs in;
  in.yaw = 0;
  using F = std::pair<int, Axis>;
  // Two free boxes would show six faces at this yaw; only the top of box 1 is missing.
  EXPECT_EQ(facesDrawn(stack, in), (std::vector<F>{{1, Axis::y}, {1, Axis::x}, {2, Axis::y},
                                                   {2, Axis::x}, {2, Axis::z}}));

  // Box 1 at the far end, box 2 beside it towards the door.
  const ContainerLoad row = makeLoad(
      6000, 2400, 2400, {{"a", 0, 0, 0, 500, 500, 500}, {"a", 500, 0, 0, 500, 500, 500}});
  // At yaw 0 box 2 is painted later and covers box 1's door-side face.
  EXPECT_EQ(facesDrawn(row, in), (std::vector<F>{{1, Axis::y}, {1, Axis::z}, {2, Axis::y},
                                                 {2, Axis::x}, {2, Axis::z}}));
  // Turned half round, box 1 is painted later and covers box 2's -x face.
  in.yaw = std::numbers::pi;
  EXPECT_EQ(facesDrawn(row, in), (std::vector<F>{{2, Axis::y}, {2, Axis::z}, {1, Axis::y},
                                                 {1, Axis::x}, {1, Axis::z}}));
}

// Takes the stack whose lower top is left out when both boxes are drawn alike, and changes one
// input at a time so that the top has to come back.
TEST(SceneDrawing, KeepsCoveredFacesWhenTheCoverIsNotPaintedOrLooksDifferent) {
  const ContainerLoad stack = makeLoad(
      6000, 2400, 2400, {{"a", 0, 0, 0, 500, 500, 500}, {"a", 0, 0, 500, 500, 500, 500}});
  const auto topOfFirstDrawn = [&](const SceneInputs& in) {
    for (const DrawnFace& f : drawScene(LoadScene(stack), in, 800, 600).faces) {
      if (f.sequence == 1 && f.face.axis == Axis::z) return true;
    }
    return false;
  };
  struct Case {
    const char* name;
    std::optional<double> heightLimit;
    std::shared_ptr<const SequenceSet> visible;
    bool hideOthers;
  } cases[] = {
      {"the upper box is filtered out", 600, nullptr, false},
      {"the upper box is hidden", std::nullopt, std::make_shared<const SequenceSet>(SequenceSet{1}),
       true},
      // Highlighted edges of box 1 against thin edges of the greyed box 2.
      {"the upper box is greyed", std::nullopt,
       std::make_shared<const SequenceSet>(SequenceSet{1}), false},
  };
  for (const Case& c : cases) {
    SceneInputs in;
    // At 600 the lower box with its top at 500 stays, while the upper one with its top at 1000
    // goes.
    in.heightLimitMm = c.heightLimit;
    in.visibleSequences = c.visible;
    in.hideOthers = c.hideOthers;
    EXPECT_TRUE(topOfFirstDrawn(in)) << c.name;
  }
}

}  // namespace
}  // namespace boxvane::views
