/*
 * Checks what drawScene makes of a load and a set of view inputs on a canvas of fixed size. Each
 * test sets one or two inputs, such as yaw, zoom, height limit, visible set or theme, and reads
 * the result back from the drawing: faces in paint order, their fills and edges, and the projected
 * container. Expected points and fills come from ViewProjection, fitScale and shade themselves, so
 * the tests check how drawScene combines these functions, not their arithmetic.
 */
#include "views/scene_drawing.h"

#include <gtest/gtest.h>

#include <numbers>
#include <set>

#include "views/cargo_colours.h"
#include "view_fixtures.h"

namespace boxvane::views {
namespace {

using testing::BoxAt;
using testing::makeLoad;

constexpr double kW = 800, kH = 600;

// Builds a new LoadScene for every call, so no drawing depends on an earlier one.
SceneDrawing draw(const ContainerLoad& load, const SceneInputs& in) {
  return drawScene(LoadScene(load), in, kW, kH);
}

// Joins neighbouring faces of one box into one entry. A box whose faces were split up by another
// box would appear twice, so comparing the result also checks that the faces of a box are painted
// together.
std::vector<int> sequencesInOrder(const SceneDrawing& d) {
  std::vector<int> out;
  for (const DrawnFace& f : d.faces) {
    if (out.empty() || out.back() != f.sequence) out.push_back(f.sequence);
  }
  return out;
}

std::shared_ptr<const SequenceSet> setOf(std::initializer_list<int> s) {
  return std::make_shared<const SequenceSet>(s);
}

TEST(SceneDrawing, EmptyLoadsDrawOnlyTheEmptyText) {
  // A box with a real size, so that in the last three cases the container's size alone has to make
  // the drawing empty.
  const std::vector<BoxAt> one{{"a", 0, 0, 0, 100, 100, 100}};
  struct Case {
    const char* name;
    ContainerLoad load;
  } cases[] = {
      {"no boxes", makeLoad(6000, 2400, 2400, {})},
      {"zero length", makeLoad(0, 2400, 2400, one)},
      {"zero width", makeLoad(6000, 0, 2400, one)},
      {"negative height", makeLoad(6000, 2400, -1, one)},
  };
  for (const Case& c : cases) {
    const SceneDrawing d = draw(c.load, {});
    EXPECT_TRUE(d.empty) << c.name;
    EXPECT_TRUE(d.faces.empty()) << c.name;
  }
}

TEST(SceneDrawing, ProjectsContainerCornersAndDoorAnchor) {
  const ContainerLoad load = makeLoad(6000, 2400, 2400, {{"a", 0, 0, 0, 100, 100, 100}});
  SceneInputs in;
  in.yaw = 0.3;
  in.zoom = 2;
  const SceneDrawing d = draw(load, in);
  ASSERT_FALSE(d.empty);
  // Zoom multiplies the fitted scale, and the centre of the canvas is the projection's origin.
  const ViewProjection p(6000, 2400, 2400, 0.3, fitScale(6000, 2400, 2400, kW, kH) * 2,
                         {kW / 2, kH / 2});
  // Corners 0 to 3 go round the floor and 4 to 7 round the ceiling in the same order, starting at
  // x = 0, y = 0. The comparison is exact, so drawScene has to project with the same arguments as
  // p.
  EXPECT_EQ(d.containerCorners[0], p.projectPoint(0, 0, 0));
  EXPECT_EQ(d.containerCorners[2], p.projectPoint(6000, 2400, 0));
  EXPECT_EQ(d.containerCorners[5], p.projectPoint(6000, 0, 2400));
  EXPECT_EQ(d.containerCorners[7], p.projectPoint(0, 2400, 2400));
  // Halfway across the upper edge of the door end: 1200 is half the width of 2400.
  EXPECT_EQ(d.doorAnchor, p.projectPoint(6000, 1200, 2400));
}

// Within a box the y side is painted first, then the x side, then the top. Half a turn swaps both
// sides for their opposites and leaves the top and the order as they are.
TEST(SceneDrawing, DrawsTheFacesTurnedToTheViewerInOrder) {
  const ContainerLoad load = makeLoad(6000, 2400, 2400, {{"a", 1000, 500, 0, 600, 400, 300}});
  using Face = std::pair<Axis, int>;
  struct Case {
    const char* name;
    double yaw;
    std::vector<Face> faces;
  } cases[] = {
      {"default yaw", -0.62, {{Axis::y, 1}, {Axis::x, 1}, {Axis::z, 1}}},
      {"yaw 0", 0, {{Axis::y, 1}, {Axis::x, 1}, {Axis::z, 1}}},
      {"yaw pi", std::numbers::pi, {{Axis::y, -1}, {Axis::x, -1}, {Axis::z, 1}}},
  };
  for (const Case& c : cases) {
    SceneInputs in;
    in.yaw = c.yaw;
    const SceneDrawing d = draw(load, in);
    std::vector<Face> got;
    for (const DrawnFace& f : d.faces) got.emplace_back(f.face.axis, f.face.sign);
    EXPECT_EQ(got, c.faces) << c.name;
  }
}

TEST(SceneDrawing, FillsFacesWithTheThreeShades) {
  const ContainerLoad load =
      makeLoad(6000, 2400, 2400, {{"a", 0, 0, 0, 600, 400, 300, 0xFFFF0000}});
  const SceneDrawing d = draw(load, {});
  // The checks below index the faces by their fixed order of y side, x side and top, so all three
  // have to be there.
  ASSERT_EQ(d.faces.size(), 3u);
  EXPECT_EQ(d.faces[0].face.fill, shade(0xFFFF0000, kSideYShade));
  EXPECT_EQ(d.faces[1].face.fill, shade(0xFFFF0000, kSideXShade));
  EXPECT_EQ(d.faces[2].face.fill, shade(0xFFFF0000, kTopShade));
  // The top face's corners are the box's upper corners P4..P7.
  const ViewProjection p(6000, 2400, 2400, kInitialYaw, fitScale(6000, 2400, 2400, kW, kH),
                         {kW / 2, kH / 2});
  // The upper corner at high x and high y, third in the order round the top.
  const Point2 p6 = p.projectPoint(600, 400, 300);
  EXPECT_NEAR(d.faces[2].face.corners[2].x, p6.x, 1e-9);
  EXPECT_NEAR(d.faces[2].face.corners[2].y, p6.y, 1e-9);
}

// Taking depthKey at the box centres, measured from the container's centre, gives 1100, -2900 and
// -3900 for boxes 1, 2 and 3 at yaw 0, and so the order 3, 2, 1. Half a turn flips the signs of x
// and y but not of z: the keys become -2500, 3500 and 2500, and the order 1, 3, 2.
TEST(SceneDrawing, SortsFarBoxesFirst) {
  // Box 1 at the door, box 2 at the far end, box 3 on top of box 2.
  const ContainerLoad load = makeLoad(6000, 2400, 2400,
                                      {{"a", 5000, 0, 0, 1000, 1000, 1000},
                                       {"a", 0, 0, 1000, 1000, 1000, 1000},
                                       {"a", 0, 0, 0, 1000, 1000, 1000}});
  struct Case {
    double yaw;
    std::vector<int> order;
  } cases[] = {{0, {3, 2, 1}}, {std::numbers::pi, {1, 3, 2}}};
  for (const Case& c : cases) {
    SceneInputs in;
    in.yaw = c.yaw;
    EXPECT_EQ(sequencesInOrder(draw(load, in)), c.order) << c.yaw;
  }
}

// The box stands on the floor, so its height is also its top. A box above the limit is dropped
// whole, not cut: at 1500 no face remains, although two thirds of the box lie below 1000.
TEST(SceneDrawing, HeightLimitKeepsTopsWithinAHundredthOfAMillimetre) {
  struct Case {
    double top;
    bool drawn;
  } cases[] = {{1000, true}, {1000.01, true}, {1000.02, false}, {999, true}, {1500, false}};
  for (const Case& c : cases) {
    const ContainerLoad load = makeLoad(6000, 2400, 2400, {{"a", 0, 0, 0, 500, 500, c.top}});
    SceneInputs in;
    in.heightLimitMm = 1000;
    EXPECT_EQ(!draw(load, in).faces.empty(), c.drawn) << c.top;
  }
}

// The boxes stand 500 mm apart, so neither covers a face of the other and a missing box can only
// be due to the visible set. Having a set at all changes the style: its members get highlighted
// edges, and the others turn grey or go.
TEST(SceneDrawing, GreysOrDropsBoxesOutsideTheVisibleSet) {
  const ContainerLoad load = makeLoad(6000, 2400, 2400,
                                      {{"a", 0, 0, 0, 500, 500, 500, 0xFFFF0000},
                                       {"a", 1000, 0, 0, 500, 500, 500, 0xFFFF0000}});
  struct Case {
    const char* name;
    std::shared_ptr<const SequenceSet> visible;
    bool hideOthers;
    std::vector<int> drawn;
    EdgeStyle firstEdge;
    // Not looked at in the hidden case, where box 2 has no faces to check.
    bool secondGreyed;
  } cases[] = {
      {"no set: all normal", nullptr, false, {1, 2}, EdgeStyle::thin, false},
      {"no set ignores hideOthers", nullptr, true, {1, 2}, EdgeStyle::thin, false},
      {"greyed", setOf({1}), false, {1, 2}, EdgeStyle::highlighted, true},
      {"hidden", setOf({1}), true, {1}, EdgeStyle::highlighted, false},
  };
  for (const Case& c : cases) {
    SceneInputs in;
    in.yaw = 0;
    in.visibleSequences = c.visible;
    in.hideOthers = c.hideOthers;
    const SceneDrawing d = draw(load, in);
    EXPECT_EQ(sequencesInOrder(d), c.drawn) << c.name;
    for (const DrawnFace& f : d.faces) {
      if (f.sequence == 1) {
        EXPECT_EQ(f.edge, c.firstEdge) << c.name;
        // Compares the red byte with the blue one. They are equal in a grey and far apart in the
        // pure red given to the boxes.
        EXPECT_NE(f.face.fill >> 16 & 0xFF, f.face.fill & 0xFF) << c.name << ": not grey";
      } else {
        EXPECT_EQ(f.edge, EdgeStyle::thin) << c.name;
        // Accepts the grey in any of the three shades, without matching the shade to the axis of
        // the face.
        const bool grey = f.face.fill == shade(kLightSceneColours.greyedBox, kTopShade) ||
                          f.face.fill == shade(kLightSceneColours.greyedBox, kSideXShade) ||
                          f.face.fill == shade(kLightSceneColours.greyedBox, kSideYShade);
        EXPECT_EQ(grey, c.secondGreyed) << c.name;
      }
    }
  }
}

TEST(SceneDrawing, ColoursFollowFirstAppearanceInDrawingOrder) {
  // Types a (far end) and b (door) share a colour; c is unique and keeps its
  // own. At yaw 0 a is drawn first and takes palette entry 1; turned half
  // round, b is drawn first and takes it.
  const ContainerLoad load = makeLoad(6000, 2400, 2400,
                                      {{"b", 5000, 0, 0, 500, 500, 500, 0xFF4A90D9},
                                       {"a", 0, 0, 0, 500, 500, 500, 0xFF4A90D9},
                                       {"c", 2500, 0, 0, 500, 500, 500, 0xFFE53935}});
  // Looks at tops because the top is drawn at every yaw used here, whereas the side faces change
  // with the turn. Gives 0 if the box has no drawn top.
  const auto topOf = [](const SceneDrawing& d, int sequence) {
    for (const DrawnFace& f : d.faces) {
      if (f.sequence == sequence && f.face.axis == Axis::z) return f.face.fill;
    }
    return Argb{0};
  };
  struct Case {
    double yaw;
    Argb a, b;
  } cases[] = {{0, kCargoPalette[1], kCargoPalette[2]},
               {std::numbers::pi, kCargoPalette[2], kCargoPalette[1]}};
  for (const Case& c : cases) {
    SceneInputs in;
    in.yaw = c.yaw;
    const SceneDrawing d = draw(load, in);
    // Sequence numbers follow the list above, so 1 is b, 2 is a and 3 is c.
    EXPECT_EQ(topOf(d, 2), shade(c.a, kTopShade)) << c.yaw;
    EXPECT_EQ(topOf(d, 1), shade(c.b, kTopShade)) << c.yaw;
    EXPECT_EQ(topOf(d, 3), shade(0xFFE53935, kTopShade)) << c.yaw;
  }
}

TEST(SceneDrawing, ThemeChoosesTheColourTable) {
  const ContainerLoad load = makeLoad(6000, 2400, 2400, {{"a", 0, 0, 0, 100, 100, 100}});
  SceneInputs in;
  in.darkTheme = true;
  // The alpha byte comes first: a faint white edge on the dark theme, a faint black one on the
  // light theme.
  EXPECT_EQ(draw(load, in).colours.containerEdge, 0x2EFFFFFFu);
  in.darkTheme = false;
  EXPECT_EQ(draw(load, in).colours.containerEdge, 0x1A000000u);
}

// Each setOf call makes a new object, so comparing the pointers would report equal sets as
// different. The order in which members were given does not matter either.
TEST(SameSequences, ComparesMembersNotObjects) {
  EXPECT_TRUE(sameSequences(nullptr, nullptr));
  EXPECT_TRUE(sameSequences(setOf({1, 2}), setOf({2, 1})));
  EXPECT_FALSE(sameSequences(setOf({1, 2}), setOf({1})));
  EXPECT_FALSE(sameSequences(setOf({}), nullptr)) << "an empty set shows nothing; none shows all";
}

}  // namespace
}  // namespace boxvane::views
