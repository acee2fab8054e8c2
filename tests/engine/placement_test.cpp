// Settling, the best placement under each policy and the try-one-unit step.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/placement.h"
#include "tests/engine/placement_fixtures.h"

namespace boxvane::engine {
namespace {

using engine_test::BoxDims;
using engine_test::ContainerDims;
using engine_test::makeBox;
using engine_test::makeContainer;
using engine_test::optionsFor;
using engine_test::rulesWith;
using O = OrientationId;
using P = PlacementPolicy;

PlacedBox boxAt(const Cuboid& c, int sequence) {
  return PlacedBox(PlacedBox::Fields{.boxId = "p", .boxName = "p", .x = c.x, .y = c.y, .z = c.z,
                                     .dx = c.dx, .dy = c.dy, .dz = c.dz, .sequence = sequence});
}

ContainerPackState stateWith(ContainerDims dims, const PackOptions& options,
                             const std::vector<Cuboid>& placed) {
  ContainerPackState state(makeContainer(dims), options);
  for (const Cuboid& c : placed) state.store(boxAt(c, int(state.placedCount()) + 1), 100);
  return state;
}

TEST(SettleTest, DropsThenSlidesBackAgainstWallsAndBoxes) {
  struct Case {
    const char* name;
    std::vector<Cuboid> placed;
    Point3 from;
    double edge;  // of the cube being settled
    std::optional<Point3> want;
  };
  const Cuboid slab{0, 0, 0, 1000, 2000, 500};
  const Cuboid tower{0, 0, 0, 500, 500, 1500};
  const Cuboid block{0, 0, 0, 500, 500, 500};
  const Case cases[] = {
      {"mid-air in an empty container", {}, {300, 400, 700}, 200, Point3{0, 0, 0}},
      {"slightly negative start", {}, {-0.4, -0.3, 0}, 200, Point3{0, 0, 0}},
      {"mid-air over a slab", {slab}, {100, 100, 1500}, 200, Point3{0, 0, 500}},
      {"below the top of a slab it still lands on it", {slab}, {100, 100, 0}, 200,
       Point3{0, 0, 500}},
      {"footprint over a tower's edge", {tower}, {400, 0, 0}, 300, Point3{0, 0, 1500}},
      {"0.4 mm over a tower's edge", {tower}, {499.6, 0, 0}, 300, Point3{499.6, 0, 0}},
      {"slides back to a box", {block}, {1200, 0, 0}, 300, Point3{500, 0, 0}},
      {"slides across to a box", {block}, {0, 1200, 0}, 300, Point3{0, 500, 0}},
      {"slides off the slab's front and falls", {slab}, {1200, 0, 700}, 300, Point3{1000, 0, 0}},
      {"on a slab, slides back over it", {slab}, {800, 0, 600}, 300, Point3{0, 0, 500}},
      {"no room above a tall slab", {{0, 0, 0, 2000, 2000, 1900}}, {0, 0, 0}, 300, std::nullopt},
      {"half a millimetre of headroom short is still in", {{0, 0, 0, 2000, 2000, 1700.5}},
       {0, 0, 0}, 300, Point3{0, 0, 1700.5}},
  };
  for (const Case& c : cases) {
    const ContainerPackState state = stateWith({}, PackOptions(), c.placed);
    EXPECT_EQ(settle(state, c.from, {c.edge, c.edge, c.edge}), c.want) << c.name;
  }
}

struct PlaceCase {
  const char* name;
  P policy;
  ContainerDims container;
  BoxDims dims;
  OrientationRules rules;
  O wantOrientation;
};

TEST(BestPlacementTest, FirstBoxGoesToTheOriginInTheBestFirstOrientation) {
  // 600 x 400 x 200 in a container 600 high: D and F reach the ceiling, which
  // only the tightest policy rewards; D comes first.
  const ContainerDims low{.length = 2000, .width = 2000, .height = 600};
  const ContainerDims narrowDoor{.length = 2000, .width = 2000, .height = 600, .doorWidth = 300};
  const BoxDims dims{600, 400, 200};
  const PlaceCase cases[] = {
      {"bottomBackLeft", P::bottomBackLeft, low, dims, {}, O::A},
      {"backFirst", P::backFirst, low, dims, {}, O::A},
      {"tightest", P::tightest, low, dims, {}, O::D},
      {"A not allowed", P::bottomBackLeft, low, dims, rulesWith({{.id = O::A, .allow = false}}),
       O::B},
      {"A too wide for the door", P::backFirst, narrowDoor, dims, {}, O::B},
      {"A and C tie under tightest", P::tightest, low, dims,
       rulesWith({{.id = O::B, .allow = false},
                  {.id = O::D, .allow = false},
                  {.id = O::E, .allow = false},
                  {.id = O::F, .allow = false}}),
       O::A},
  };
  for (const PlaceCase& c : cases) {
    const ContainerPackState state(makeContainer(c.container), optionsFor(c.policy));
    const BoxType box = makeBox("b", c.dims, 10, 100, c.rules);
    const auto choice = bestPlacement(state, box);
    ASSERT_TRUE(choice.has_value()) << c.name;
    EXPECT_EQ(choice->box.orientation(), c.wantOrientation) << c.name;
    EXPECT_EQ((Point3{choice->box.x(), choice->box.y(), choice->box.z()}), Point3{}) << c.name;
    EXPECT_EQ(choice->box.sequence(), 1) << c.name;
  }
}

TEST(BestPlacementTest, EarlyStopsEndTheScanBeforeALaterBetterPoint) {
  // Seen from above (x to the right, y up), floor level:
  //
  //   y 1200 +        * point (1000, 1200): slides back along x past Q, then across
  //          |        +--Q--+   to W's side, (0, 500), which would beat every other
  //   y  900 |        +-----+
  //   y  500 +---W---+
  //          |       |* point (800, 0): settles to (800, 0)
  //          +-------+------------
  //          0      800  1000  1300
  //
  // W is 500 high, Q 300. The point (0, 500) beside W is removed, so the scans
  // meet (800, 0) or, for backFirst, the top of W first, and stop there.
  struct Case {
    P policy;
    Point3 want;
  };
  const Case cases[] = {
      {P::bottomBackLeft, {800, 0, 0}},
      {P::backFirst, {0, 0, 500}},
      {P::tightest, {800, 0, 0}},  // no early stop, but (0, 500) only ties in contact
  };
  for (const Case& c : cases) {
    ContainerPackState state =
        stateWith({.length = 3000, .width = 2000, .height = 1000}, optionsFor(c.policy),
                  {{0, 0, 0, 800, 500, 500}, {1000, 900, 0, 300, 300, 300}});
    state.removePointsInside({0, 499, 0, 1, 2, 1});
    const auto choice = bestPlacement(state, makeBox("cube", {300, 300, 300}));
    ASSERT_TRUE(choice.has_value()) << memberName(c.policy);
    EXPECT_EQ((Point3{choice->box.x(), choice->box.y(), choice->box.z()}), c.want)
        << memberName(c.policy);
  }
  // Without the early stops the later point would win: it settles beside W.
  const ContainerPackState state =
      stateWith({.length = 3000, .width = 2000, .height = 1000}, PackOptions(),
                {{0, 0, 0, 800, 500, 500}, {1000, 900, 0, 300, 300, 300}});
  EXPECT_EQ(settle(state, {1000, 1200, 0}, {300, 300, 300}), (Point3{0, 500, 0}));
}

TEST(TryPlaceUnitTest, SuccessiveBoxesFollowEachPolicy) {
  struct Case {
    P policy;
    ContainerDims container;
    std::vector<Point3> want;
  };
  const ContainerDims roomy{};
  // One box deep and wide, two long and two high.
  const ContainerDims pocket{.length = 1200, .width = 400, .height = 800};
  const Case cases[] = {
      // Beside the first: floor beats stacking at equal depth, and any floor spot
      // beats any stacked one.
      {P::bottomBackLeft, roomy, {{0, 0, 0}, {0, 400, 0}}},
      {P::backFirst, roomy, {{0, 0, 0}, {0, 400, 0}}},
      {P::bottomBackLeft, pocket, {{0, 0, 0}, {600, 0, 0}, {0, 0, 400}, {600, 0, 400}}},
      {P::tightest, pocket, {{0, 0, 0}, {600, 0, 0}, {0, 0, 400}, {600, 0, 400}}},
      {P::backFirst, pocket, {{0, 0, 0}, {0, 0, 400}, {600, 0, 0}, {600, 0, 400}}},
  };
  const BoxType box = makeBox("b", {600, 400, 400});
  for (const Case& c : cases) {
    ContainerPackState state(makeContainer(c.container), optionsFor(c.policy));
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      const auto placed = tryPlaceUnit(state, box);
      ASSERT_TRUE(placed.has_value()) << memberName(c.policy) << " box " << i + 1;
      EXPECT_EQ((Point3{placed->x(), placed->y(), placed->z()}), c.want[i])
          << memberName(c.policy) << " box " << i + 1;
      EXPECT_EQ(placed->sequence(), int(i) + 1);
      EXPECT_EQ(state.placed().back(), *placed);
    }
    if (c.container.length == pocket.length) {
      EXPECT_FALSE(tryPlaceUnit(state, box).has_value()) << memberName(c.policy) << " when full";
      EXPECT_EQ(state.placedCount(), c.want.size());
    }
  }
}

TEST(TryPlaceUnitTest, EqualRoundedExtentsAreTriedOncePerPoint) {
  // A is floor-only, every other orientation may stack. For a cube all six
  // extents round alike, so at the point on top of the first box only A is
  // tried; 0.6 mm more height gives B an extent of its own.
  struct Case {
    double height;
    bool secondPlaced;
  };
  const Case cases[] = {{500, false}, {500.6, true}};
  for (const Case& c : cases) {
    const BoxType box = makeBox("cube", {500, 500, c.height}, 10, 100,
                                rulesWith({{.id = O::A, .maxPlaceVert = 1}}));
    ContainerPackState state(makeContainer({.length = 500, .width = 501, .height = 1001}),
                             optionsFor(P::bottomBackLeft));
    ASSERT_TRUE(tryPlaceUnit(state, box).has_value()) << c.height;
    const auto second = tryPlaceUnit(state, box);
    EXPECT_EQ(second.has_value(), c.secondPlaced) << c.height;
    if (second) {
      EXPECT_EQ(second->orientation(), O::B);
      EXPECT_EQ(second->stackLevel(), 1);
    }
  }
}

TEST(TryPlaceUnitTest, RefusesALoadVolumeBeyondTheFreeVolumeBeforeTryingPositions) {
  struct Case {
    double height;
    bool placed;
  };
  // 5e8 mm3 are free above the first box; 0.4 mm more still fits within the
  // overlap tolerance, but its volume exceeds the free volume by far more than 1.
  const Case cases[] = {{500.4, false}, {500.0000005, true}, {500, true}};
  for (const Case& c : cases) {
    ContainerPackState state =
        stateWith({1000, 1000, 1000}, PackOptions(), {{0, 0, 0, 1000, 1000, 500}});
    const BoxType box = makeBox("b", {1000, 1000, c.height});
    EXPECT_TRUE(bestPlacement(state, box).has_value()) << c.height;
    EXPECT_EQ(tryPlaceUnit(state, box).has_value(), c.placed) << c.height;
    EXPECT_EQ(state.placedCount(), c.placed ? 2u : 1u) << c.height;
  }
}

TEST(TryPlaceUnitTest, StoresTheClassOfTheRuleUsedAndCopiesTheBoxFields) {
  BoxType::Fields f = makeBox("blue", {600, 400, 400}, 12.5).fields();
  f.colorValue = 0xFF112233;
  f.rules = rulesWith({{.id = O::A, .supportStackClass = 40}});
  const BoxType box(f);
  ContainerPackState state(makeContainer({}), optionsFor(P::bottomBackLeft, {.marginMm = 5}));
  const auto placed = tryPlaceUnit(state, box);
  ASSERT_TRUE(placed.has_value());
  const PlacedBox want(PlacedBox::Fields{.boxId = "blue", .boxName = "box blue", .x = 0, .y = 0,
                                         .z = 0, .dx = 610, .dy = 410, .dz = 410,
                                         .orientation = O::A, .colorValue = 0xFF112233,
                                         .weightKg = 12.5, .sequence = 1});
  EXPECT_EQ(*placed, want);
  EXPECT_EQ(state.supportClasses(), std::vector<int>{40});
  EXPECT_EQ(state.loadedKg(), 12.5);
}

TEST(TryPlaceUnitTest, AUnitPlacesTheBoxOfItsItem) {
  const std::vector<PlanItem> items{PlanItem(makeBox("small", {100, 100, 100})),
                                    PlanItem(makeBox("large", {900, 900, 900}), 3)};
  ContainerPackState state(makeContainer({}), PackOptions());
  const auto placed = tryPlaceUnit(state, items, CargoUnit{.item = 1, .priority = 0, .seq = 2});
  ASSERT_TRUE(placed.has_value());
  EXPECT_EQ(placed->boxId(), "large");
  EXPECT_EQ(placed->dx(), 900);
}

TEST(TryPlaceUnitTest, BoxesWithoutAUsableOrientationNeverFit) {
  const BoxType box = makeBox("none", {100, 100, 100}, 10, 100, engine_test::allRules(false));
  ContainerPackState state(makeContainer({}), PackOptions());
  EXPECT_FALSE(tryPlaceUnit(state, box).has_value());
  EXPECT_EQ(state.points(), std::vector<CandidatePoint>{CandidatePoint{}});
}

}  // namespace
}  // namespace boxvane::engine
