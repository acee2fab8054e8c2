// The container packing state: the feasibility test with its tolerances and
// its order of checks, stored placements, candidate points and pruning, and
// the contact measure.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/container_pack_state.h"
#include "model/container_spec.h"
#include "tests/engine/placement_fixtures.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::ContainerDims;
using engine_test::makeBox;
using engine_test::makeContainer;

// Drives the packing state with boxes written as plain cuboids and compares its answers with
// hand-made tables or with a simple model. Storing a box takes it as given, without testing
// whether it fits, so a test can set up any situation, even overlapping or floating boxes. Each
// store updates the totals and the sorted list of candidate points: covered points go, up to three
// new corners come in, and a list over its limit is pruned. Checks and contact measurements then
// read the stored boxes and leave the state alone.
struct Existing {
  Cuboid at;
  int supportClass = 100;
  int stackLevel = 0;
  double kg = 10;
  int deep = 0;
  int horz = 0;
};

// The orientation is left at its default, so a test that needs another one has to rebuild the box
// from its fields.
PlacedBox placedFrom(const Existing& e, int sequence) {
  return PlacedBox(PlacedBox::Fields{.boxId = "p",
                                     .boxName = "p",
                                     .x = e.at.x,
                                     .y = e.at.y,
                                     .z = e.at.z,
                                     .dx = e.at.dx,
                                     .dy = e.at.dy,
                                     .dz = e.at.dz,
                                     .weightKg = e.kg,
                                     .sequence = sequence,
                                     .stackLevel = e.stackLevel,
                                     .deepIndex = e.deep,
                                     .horzIndex = e.horz});
}

// Stack levels and row indexes are stored as the caller wrote them, not worked out from the
// positions. A box on the floor can therefore claim level 2 or row index 5, which lets one box
// stand in for a long stack or row.
ContainerPackState stateWith(ContainerDims dims, PackOptions::Fields options,
                             const std::vector<Existing>& placed) {
  ContainerPackState state(makeContainer(dims), PackOptions(options));
  int sequence = 1;
  for (const Existing& e : placed) state.store(placedFrom(e, sequence++), e.supportClass);
  return state;
}

// The unit tried and the rule of its orientation.
struct Unit {
  // Compared with the support class of the boxes underneath: 120 may rest on 120 but not on 100.
  int stackClass = 100;
  double kg = 10;
  // Left empty, it sets no limit on layers or rows, so cases about size, weight or support are
  // decided by those alone.
  OrientationRule rule = {};
};

// What the check should answer. The level and the two indexes count from 0 and are compared only
// when the unit is accepted, so a refused case needs no values for them.
struct Want {
  bool ok = true;
  int stackLevel = 0;
  int deep = 0;
  int horz = 0;
};
const Want kAccepted{};
const Want kRefused{.ok = false};

// One row of the rule table. The cuboid gives both the position and the size of the unit tried,
// and the placed boxes are stored first, in the order written.
struct CheckCase {
  const char* name;
  ContainerDims container;
  PackOptions::Fields options;
  std::vector<Existing> placed;
  Cuboid box;
  Unit unit;
  Want want;
};

PackOptions::Fields withSupportRatio(double ratio) { return {.minSupportRatio = ratio}; }
PackOptions::Fields noSupportCheck() { return {.enableSupportCheck = false}; }
PackOptions::Fields noStackClassCheck() { return {.enableStackClassCheck = false}; }
PackOptions::Fields noWeightCheck() { return {.enableWeightCheck = false}; }
PackOptions::Fields noDoorCheck() { return {.enableDoorCheck = false}; }

// The defaults give edges of 2000 mm, with no door that stops a unit as wide as the inside and no
// payload limit.
const ContainerDims kCube2m{};
// The door of 2340 x 2280 is smaller than the inside of 2352 x 2393, so a unit 2300 high fits
// inside and can be refused for the door alone.
const ContainerDims k20gp{5898, 2352, 2393, 2340, 2280, 28000};
// Supports up to class 100, at level 0 and with both row indexes 0.
const Existing kFloorBox{{0, 0, 0, 500, 500, 500}};
// Covers the left half of the base of a 1000 x 1000 box at z = 1200.
const Existing kHalfUnder{{0, 0, 0, 500, 1000, 1200}};

std::vector<CheckCase> checkCases() {
  // Its top is at 1000 and its level is 1, so a unit placed on it gets level 2, the third layer. A
  // maxPlaceVert of 3 allows that and a maxPlaceVert of 2 does not, because the level has to stay
  // below the limit.
  const Existing stacked{.at = {0, 0, 500, 500, 500, 500}, .stackLevel = 1};
  // Second in a row along x. The next box that touches it at x = 1000 gets index 2, which
  // maxPlaceDeep 3 allows and maxPlaceDeep 2 refuses.
  const Existing second{.at = {500, 0, 0, 500, 500, 500}, .deep = 1};
  const Existing heavy{.at = kFloorBox.at, .kg = 90};
  // With 90 kg loaded, a unit of 10.5 kg brings the load to 100.5 and is accepted within the half
  // kilogram of tolerance; 10.6 kg brings it to 100.6 and is refused.
  const ContainerDims payload100{.payloadKg = 100};
  const Cuboid onTop{0, 0, 500, 500, 500, 500};
  const Cuboid besideX{500, 0, 0, 500, 500, 500};
  // Its base is 1000 x 1000. A support of 500 x 1000 carries half of it, which meets a ratio of
  // 0.5 and misses 0.6.
  const Cuboid overHalf{0, 0, 1200, 1000, 1000, 500};
  // Most limits come in pairs on either side of the half millimetre. A supporter whose top is at
  // 1199.6 or 1200.4 still carries a unit at 1200, while one at 1199.4 does not. A shared strip of
  // just 0.5 mm gives no support. Rows need real contact: a unit at 501 does not continue the row
  // of a box that ends at 500, so the index starts again at 0 although that box has 5.
  return {
      {"as wide as the container", kCube2m, {}, {}, {0, 0, 0, 500, 2000, 500}, {}, kAccepted},
      {"0.5 mm wider", kCube2m, {}, {}, {0, 0, 0, 500, 2000.5, 500}, {}, kAccepted},
      {"0.6 mm wider", kCube2m, {}, {}, {0, 0, 0, 500, 2000.6, 500}, {}, kRefused},
      {"0.6 mm too tall", kCube2m, {}, {}, {0, 0, 1500, 500, 500, 500.6}, {}, kRefused},
      {"sharing a face", kCube2m, {}, {kFloorBox}, besideX, {}, {.deep = 1}},
      {"0.4 mm overlap", kCube2m, {}, {kFloorBox}, {499.6, 0, 0, 500, 500, 500}, {}, {.deep = 1}},
      {"0.6 mm overlap", kCube2m, {}, {kFloorBox}, {499.4, 0, 0, 500, 500, 500}, {}, kRefused},
      {"beside on the y side", kCube2m, {}, {kFloorBox}, {0, 500, 0, 500, 500, 500}, {},
       {.horz = 1}},
      {"diagonal neighbour is no row", kCube2m, {}, {kFloorBox}, {500, 500, 0, 500, 500, 500}, {},
       kAccepted},
      {"taller than the 20'GP door", k20gp, {}, {}, {0, 0, 0, 1000, 1000, 2300}, {}, kRefused},
      {"door check off", k20gp, noDoorCheck(), {}, {0, 0, 0, 1000, 1000, 2300}, {}, kAccepted},
      {"wider than the door", k20gp, {}, {}, {0, 0, 0, 1000, 2340.6, 1000}, {}, kRefused},
      {"the depth never meets the door", {3000, 2000, 2000, 1000, 1000}, {}, {},
       {0, 0, 0, 2500, 1000, 1000}, {}, kAccepted},
      {"no door height, no limit", {2000, 2000, 3000, 1000, 0}, {}, {},
       {0, 0, 0, 500, 900, 2900}, {}, kAccepted},
      {"payload met within 0.5 kg", payload100, {}, {heavy}, besideX, {.kg = 10.5}, {.deep = 1}},
      {"payload exceeded", payload100, {}, {heavy}, besideX, {.kg = 10.6}, kRefused},
      {"payload check off", payload100, noWeightCheck(), {heavy}, besideX, {.kg = 50},
       {.deep = 1}},
      {"no payload limit", kCube2m, {}, {}, {0, 0, 0, 500, 500, 500}, {.kg = 1e9}, kAccepted},
      {"half supported, ratio 0.6", kCube2m, withSupportRatio(0.6), {kHalfUnder}, overHalf, {},
       kRefused},
      {"half supported, ratio 0.5", kCube2m, withSupportRatio(0.5), {kHalfUnder}, overHalf, {},
       {.stackLevel = 1}},
      {"half supported, support check off", kCube2m, noSupportCheck(), {kHalfUnder}, overHalf, {},
       {.stackLevel = 1}},
      {"supporter top 0.4 mm low", kCube2m, {}, {{.at = {0, 0, 0, 1000, 1000, 1199.6}}},
       overHalf, {}, {.stackLevel = 1}},
      {"supporter top 0.4 mm high", kCube2m, {}, {{.at = {0, 0, 0, 1000, 1000, 1200.4}}},
       overHalf, {}, {.stackLevel = 1}},
      {"supporter top 0.6 mm low", kCube2m, {}, {{.at = {0, 0, 0, 1000, 1000, 1199.4}}},
       overHalf, {}, kRefused},
      {"supporter overlapping 0.5 mm only", kCube2m, {}, {{.at = {0, 0, 0, 1000, 1000.5, 500}}},
       {0, 1000, 500, 500, 500, 500}, {}, kRefused},
      {"mid-air with no check stands at level 0", kCube2m, noSupportCheck(), {},
       {0, 0, 800, 500, 500, 500}, {}, kAccepted},
      {"class 120 on class 100", kCube2m, {}, {kFloorBox}, onTop, {.stackClass = 120}, kRefused},
      {"class 120 on class 100, check off", kCube2m, noStackClassCheck(), {kFloorBox}, onTop,
       {.stackClass = 120}, {.stackLevel = 1}},
      {"class 120 on class 120", kCube2m, {}, {{.at = kFloorBox.at, .supportClass = 120}}, onTop,
       {.stackClass = 120}, {.stackLevel = 1}},
      {"nothing rests on class 0", kCube2m, {}, {{.at = kFloorBox.at, .supportClass = 0}}, onTop,
       {.stackClass = 1}, kRefused},
      {"second layer under maxPlaceVert 2", kCube2m, {}, {kFloorBox}, onTop,
       {.rule = {.maxPlaceVert = 2}}, {.stackLevel = 1}},
      {"third layer under maxPlaceVert 2", kCube2m, {}, {kFloorBox, stacked},
       {0, 0, 1000, 500, 500, 500}, {.rule = {.maxPlaceVert = 2}}, kRefused},
      {"third layer under maxPlaceVert 3", kCube2m, {}, {kFloorBox, stacked},
       {0, 0, 1000, 500, 500, 500}, {.rule = {.maxPlaceVert = 3}}, {.stackLevel = 2}},
      {"floor under maxPlaceVert 1", kCube2m, {}, {kFloorBox}, besideX,
       {.rule = {.maxPlaceVert = 1}}, {.deep = 1}},
      {"on a box under maxPlaceVert 1", kCube2m, {}, {kFloorBox}, onTop,
       {.rule = {.maxPlaceVert = 1}}, kRefused},
      {"highest supporter sets the level", kCube2m, {},
       {{.at = {0, 0, 0, 500, 1000, 500}}, {.at = {500, 0, 0, 500, 1000, 500}, .stackLevel = 2}},
       {0, 0, 500, 1000, 1000, 500}, {}, {.stackLevel = 3}},
      {"third in a row under maxPlaceDeep 2", kCube2m, {}, {kFloorBox, second},
       {1000, 0, 0, 500, 500, 500}, {.rule = {.maxPlaceDeep = 2}}, kRefused},
      {"third in a row under maxPlaceDeep 3", kCube2m, {}, {kFloorBox, second},
       {1000, 0, 0, 500, 500, 500}, {.rule = {.maxPlaceDeep = 3}}, {.deep = 2}},
      {"second across under maxPlaceHorz 1", kCube2m, {}, {kFloorBox},
       {0, 500, 0, 500, 500, 500}, {.rule = {.maxPlaceHorz = 1}}, kRefused},
      {"row broken by a gap", kCube2m, {}, {{.at = kFloorBox.at, .deep = 5}},
       {501, 0, 0, 500, 500, 500}, {.rule = {.maxPlaceDeep = 1}}, kAccepted},
  };
}

TEST(FeasibilityTest, AppliesEachRuleWithItsTolerance) {
  for (const CheckCase& c : checkCases()) {
    const ContainerPackState state = stateWith(c.container, c.options, c.placed);
    // The edges of 100 mm play no part here, since the size tried is passed to the check
    // separately. The box type supplies the weight and the class.
    const BoxType box = makeBox("unit", {100, 100, 100}, c.unit.kg, c.unit.stackClass);
    const PlacementCheck got = state.check(box, c.unit.rule, {c.box.x, c.box.y, c.box.z},
                                           {c.box.dx, c.box.dy, c.box.dz});
    EXPECT_EQ(got.ok, c.want.ok) << c.name;
    // Level and indexes mean something only for an accepted unit, and a wrong verdict has already
    // been reported above.
    if (got.ok && c.want.ok) {
      EXPECT_EQ(got.stackLevel, c.want.stackLevel) << c.name;
      EXPECT_EQ(got.deepIndex, c.want.deep) << c.name;
      EXPECT_EQ(got.horzIndex, c.want.horz) << c.name;
    }
  }
}

// A state that only checks given positions records its boxes without
// candidate points; every rule must still see them, and the points stay
// those of the empty container.
TEST(FeasibilityTest, BoxesStoredWithoutPointsCountForEveryRule) {
  for (const CheckCase& c : checkCases()) {
    const ContainerPackState full = stateWith(c.container, c.options, c.placed);
    // Has the same container and options as the full state, so any difference in the answers comes
    // from the way the boxes were stored.
    ContainerPackState bare(makeContainer(c.container), PackOptions(c.options));
    int sequence = 1;
    for (const Existing& e : c.placed) {
      bare.storeWithoutPoints(placedFrom(e, sequence++), e.supportClass);
    }
    // The origin stays in the list even when a stored box covers it. A regular store would have
    // removed it and added corners.
    EXPECT_EQ(bare.points(), (std::vector<CandidatePoint>{{0, 0, 0}})) << c.name;
    EXPECT_EQ(bare.placedCount(), full.placedCount()) << c.name;
    EXPECT_EQ(bare.loadedKg(), full.loadedKg()) << c.name;
    EXPECT_EQ(bare.freeVolume(), full.freeVolume()) << c.name;
    const BoxType box = makeBox("unit", {100, 100, 100}, c.unit.kg, c.unit.stackClass);
    const Point3 at{c.box.x, c.box.y, c.box.z};
    const OrientedSize size{c.box.dx, c.box.dy, c.box.dz};
    const PlacementCheck want = full.check(box, c.unit.rule, at, size);
    const PlacementCheck got = bare.check(box, c.unit.rule, at, size);
    // All four fields are compared for refusals too, so both states have to stop at the same check
    // with the same values filled in.
    EXPECT_EQ(got.ok, want.ok) << c.name;
    EXPECT_EQ(got.stackLevel, want.stackLevel) << c.name;
    EXPECT_EQ(got.deepIndex, want.deepIndex) << c.name;
    EXPECT_EQ(got.horzIndex, want.horzIndex) << c.name;
  }
}

TEST(StoreTest, KeepsTotalsAndAddsTheCornersInPointOrder) {
  struct Case {
    PlacementPolicy policy;
    std::vector<CandidatePoint> want;
  };
  // The list is sorted by height, then depth for bottomBackLeft and tightest, and by depth, then
  // height for backFirst. So {0, 0, 400} comes last in the first two and before {600, 0, 0} in the
  // third. The origin is gone because the box covers it.
  const Case cases[] = {
      {PlacementPolicy::bottomBackLeft, {{0, 400, 0}, {600, 0, 0}, {0, 0, 400}}},
      {PlacementPolicy::tightest, {{0, 400, 0}, {600, 0, 0}, {0, 0, 400}}},
      {PlacementPolicy::backFirst, {{0, 400, 0}, {0, 0, 400}, {600, 0, 0}}},
  };
  for (const Case& c : cases) {
    const Existing first{.at = {0, 0, 0, 600, 400, 400}, .kg = 12.5};
    const ContainerPackState state = stateWith({}, {.placementPolicy = c.policy}, {first});
    EXPECT_EQ(state.points(), c.want) << memberName(c.policy);
    EXPECT_EQ(state.loadedKg(), 12.5);
    // The box takes 96'000'000 of 8'000'000'000 cubic millimetres, which leaves 7'904'000'000.
    EXPECT_EQ(state.freeVolume(), 2000.0 * 2000 * 2000 - 600.0 * 400 * 400);
    EXPECT_EQ(state.supportClasses(), std::vector<int>{100});
  }
}

TEST(StoreTest, RejectsCornersAtTheWallsWithinHalfAMillimetre) {
  struct Case {
    Cuboid box;
    std::vector<CandidatePoint> want;
  };
  // A corner is kept while it lies below 2000 - 0.5 = 1999.5. In the second case 1999.5 and 1999.6
  // are dropped and 1999.4 stays. In the first no corner survives, and the list is left empty,
  // because the origin comes back only through pruning.
  const Case cases[] = {
      {{0, 0, 0, 2000, 2000, 2000}, {}},
      {{0, 0, 0, 1999.5, 1999.6, 1999.4}, {{0, 0, 1999.4}}},
  };
  for (const Case& c : cases) {
    const ContainerPackState state = stateWith({}, {}, {{c.box}});
    EXPECT_EQ(state.points(), c.want) << c.box.dx << " " << c.box.dy << " " << c.box.dz;
  }
}

TEST(CandidatePointsTest, InsertRejectsPointsBeyondHalfAMillimetreOutside) {
  struct Case {
    CandidatePoint p;
    bool kept;
  };
  // The range includes its lower end and excludes its upper one: -0.5 is kept, 1999.5 is not.
  const Case cases[] = {
      {{-0.5, 0, 0}, true},    {{-0.6, 0, 0}, false},   {{0, -0.6, 0}, false},
      {{0, 0, -0.6}, false},   {{1999.4, 0, 0}, true},  {{1999.5, 0, 0}, false},
      {{0, 1999.5, 0}, false}, {{0, 0, 1999.5}, false},
  };
  for (const Case& c : cases) {
    ContainerPackState state(makeContainer({}), PackOptions());
    state.insertPoint(c.p);
    // A new state already holds the origin, so a kept point makes two.
    EXPECT_EQ(state.points().size(), c.kept ? 2u : 1u) << c.p.x << "," << c.p.y << "," << c.p.z;
  }
}

TEST(CandidatePointsTest, StoringRemovesThePointsTheBoxCovers) {
  struct Case {
    CandidatePoint p;
    bool kept;
  };
  // The box to store spans 100..600 along x, 100..500 along y and z.
  const Case cases[] = {
      {{300, 300, 300}, false}, {{99.5, 300, 300}, false}, {{99.4, 300, 300}, true},
      {{599.4, 300, 300}, false}, {{599.5, 300, 300}, true}, {{300, 499.5, 300}, true},
      {{300, 300, 499.5}, true},
  };
  for (const Case& c : cases) {
    ContainerPackState state(makeContainer({}), PackOptions());
    state.insertPoint(c.p);
    state.store(placedFrom({{100, 100, 100, 500, 400, 400}}, 1), 100);
    const auto& points = state.points();
    // Searches for the point instead of counting, because the store also adds the corners of the
    // box.
    EXPECT_EQ(std::find(points.begin(), points.end(), c.p) != points.end(), c.kept)
        << c.p.x << "," << c.p.y << "," << c.p.z;
  }
}

// Removal looks only at the run of the sorted list that the box's span can
// hold; every policy's order must give what testing each point gives.
TEST(CandidatePointsTest, RemovingFindsEveryCoveredPointInEitherOrder) {
  for (PlacementPolicy policy : {PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst,
                                 PlacementPolicy::tightest}) {
    SCOPED_TRACE(std::string(memberName(policy)));
    engine_test::Random r(11);
    ContainerPackState state(makeContainer({}), PackOptions({.placementPolicy = policy}));
    // Multiples of 100 shifted by up to half a millimetre put many points and box faces right at
    // the edge of the covered range, where a search by range is most likely to be off by one.
    const auto near = [&r] { return r.between(0, 19) * 100.0 + r.pick({0.0, -0.5, -0.4, 0.4, 0.5}); };
    for (int i = 0; i < 400; ++i) state.insertPoint({near(), near(), near()});
    // The rounds work on the same list without refilling it, so later ones test a list that has
    // already lost points.
    for (int round = 0; round < 40; ++round) {
      // Values in braces are evaluated from left to right, so the random sequence gives the same
      // boxes with every compiler.
      const Cuboid box{near(), near(), near(), double(r.between(1, 8) * 100),
                       double(r.between(1, 8) * 100), double(r.between(1, 8) * 100)};
      std::vector<CandidatePoint> want;
      // Tests every point in list order, so the expected list also fixes the order in which the
      // survivors must stand.
      for (const CandidatePoint& p : state.points()) {
        const auto inside = [](double v, double from, double extent) {
          return v >= from - 0.5 && v < from + extent - 0.5;
        };
        if (!(inside(p.x, box.x, box.dx) && inside(p.y, box.y, box.dy) &&
              inside(p.z, box.z, box.dz))) {
          want.push_back(p);
        }
      }
      // Only removes points: the box is not stored and no corners are added, so the expected list
      // needs none.
      state.removePointsInside(box);
      ASSERT_EQ(state.points(), want) << "round " << round;
    }
  }
}

TEST(CandidatePointsTest, InsertKeepsThePolicyOrder) {
  for (PlacementPolicy policy : {PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst}) {
    ContainerPackState state(makeContainer({}), PackOptions({.placementPolicy = policy}));
    for (int i = 0; i < 50; ++i) {
      // The remainders by 11, 7 and 5 repeat together only after 385 steps, so the 50 points all
      // differ while many share one or two coordinates. That makes the second and third sort keys
      // matter.
      state.insertPoint({double((i * 37) % 11), double((i * 13) % 7), double((i * 29) % 5)});
    }
    const auto& points = state.points();
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [policy](const CandidatePoint& a, const CandidatePoint& b) {
                                 return pointLess(policy, a, b);
                               }))
        << memberName(policy);
  }
}

TEST(PruneTest, CapsEachGroupAndTheWholeList) {
  struct Case {
    PlacementPolicy policy;
    int computeLevel;
    std::size_t want;
  };
  // 2000 points on the floor, each at its own depth, then a 1 mm box at the
  // origin pushes the list over the limit.
  const Case cases[] = {
      {PlacementPolicy::bottomBackLeft, 1, 301},  // 300 on the floor, 1 at z = 1
      {PlacementPolicy::tightest, 1, 301},
      {PlacementPolicy::backFirst, 1, 900},  // one group per depth, cut to the limit
      {PlacementPolicy::bottomBackLeft, 2, 601},
      {PlacementPolicy::backFirst, 2, 1800},
      {PlacementPolicy::backFirst, 3, 2003},  // under the 3600 limit: no pruning
      {PlacementPolicy::bottomBackLeft, 0, 2003},  // unknown levels have that limit too
  };
  for (const Case& c : cases) {
    ContainerPackState state(makeContainer({.length = 5000}),
                             PackOptions({.placementPolicy = c.policy,
                                          .computeLevel = c.computeLevel}));
    // Inserting does not prune, so the list may grow past its limit until the next store. The
    // length of 5000 keeps the last point, at x = 3999, inside.
    for (int i = 0; i < 2000; ++i) state.insertPoint({1.0 + 2 * i, 1000, 0});
    state.store(placedFrom({{0, 0, 0, 1, 1, 1}}, 1), 100);
    const auto& points = state.points();
    EXPECT_EQ(points.size(), c.want) << memberName(c.policy) << " level " << c.computeLevel;
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [&c](const CandidatePoint& a, const CandidatePoint& b) {
                                 return pointLess(c.policy, a, b);
                               }));
    // The kept points are the first of each group in point order.
    EXPECT_EQ(points.front(), (CandidatePoint{0, 1, 0})) << memberName(c.policy);
  }
}

TEST(PruneTest, KeepsTheFirstOfPointsEqualInWholeMillimetres) {
  ContainerPackState state(makeContainer({}), PackOptions());
  // All but 10.6 round to the key 10, 0, 0. The point at 9.6 sorts after the others because its z
  // of 0.2 counts before its depth.
  for (CandidatePoint p : {CandidatePoint{10.4, 0, 0}, CandidatePoint{10.2, 0.3, 0},
                           CandidatePoint{9.6, 0, 0.2}, CandidatePoint{10.6, 0, 0}}) {
    state.insertPoint(p);
  }
  // Called directly, because a store would prune only a list that is over its limit.
  state.prune();
  // In point order 10.2 comes first; 10.4 and 9.6 (at z 0.2) share its key.
  const std::vector<CandidatePoint> want{{0, 0, 0}, {10.2, 0.3, 0}, {10.6, 0, 0}};
  EXPECT_EQ(state.points(), want);
}

TEST(PruneTest, RestartsAtTheOriginWhenNoPointSurvives) {
  // 950 stale points inside the bottom box; the top box fills the rest, so
  // the store prunes and nothing is left.
  ContainerPackState state =
      stateWith({1000, 1000, 1000}, {}, {{{0, 0, 0, 1000, 1000, 500}}});
  // Insertion accepts points inside a stored box; they stay until a later store covers them or a
  // prune drops them.
  for (int i = 0; i < 950; ++i) state.insertPoint({double(i), 10, 10});
  // The top box removes the one free point, {0, 0, 500}, and its own corners all lie on the walls.
  // That leaves the 950 stale points, more than the limit of 900, so the prune runs.
  state.store(placedFrom({{0, 0, 500, 1000, 1000, 500}}, 2), 100);
  EXPECT_EQ(state.points(), std::vector<CandidatePoint>{CandidatePoint{}});

  ContainerPackState full = stateWith({1000, 1000, 1000}, {}, {{{0, 0, 0, 1000, 1000, 1000}}});
  EXPECT_TRUE(full.points().empty());
  // Puts the origin back although the box covers it: after a prune the list is never empty.
  full.prune();
  EXPECT_EQ(full.points(), std::vector<CandidatePoint>{CandidatePoint{}});
}

// The point list's rules written out plainly, to hold the state's upkeep
// to them: it prunes from the points that came since the last prune.
class PointListModel {
 public:
  // Keeps a reference to the container, which therefore has to outlive the model. The list starts
  // with the origin, which no box holds yet.
  PointListModel(PlacementPolicy policy, const ContainerSpec& container)
      : policy_(policy), container_(container), points_{{CandidatePoint{}, false}} {}

  void insert(const CandidatePoint& p) {
    if (p.x < -0.5 || p.y < -0.5 || p.z < -0.5) return;
    if (!inside(p)) return;
    // The search needs a list sorted by the same comparison, so every change to the list has to
    // keep that order.
    const auto at = std::lower_bound(points_.begin(), points_.end(), p,
                                     [&](const Entry& e, const CandidatePoint& q) {
                                       return pointLess(policy_, e.point, q);
                                     });
    // A point inside an earlier box is still added, marked as held, and stays until the next
    // prune.
    points_.insert(at, Entry{p, heldByAny(p)});
  }

  void store(const Cuboid& b) {
    boxes_.push_back(b);
    // Only the new box is tested. Points that survive lie outside it, so the marks they already
    // carry stay right and need no second look.
    std::erase_if(points_, [&](const Entry& e) { return within(e.point, b); });
    // The corners go in after the removal and are tested against all boxes, the new one included.
    // A corner that lies in a neighbour is therefore entered as held.
    insert({b.x + b.dx, b.y, b.z});
    insert({b.x, b.y + b.dy, b.z});
    insert({b.x, b.y, b.z + b.dz});
    // The 900 here and the 300 in the prune are the limits of compute level 1, so the state
    // compared with this model has to run with the same limits.
    if (points_.size() > 900) prune();
  }

  void prune() {
    std::vector<Entry> kept;
    std::set<std::array<long long, 3>> seen;
    for (const Entry& e : points_) {
      const std::array<long long, 3> key{std::llround(e.point.x), std::llround(e.point.y),
                                         std::llround(e.point.z)};
      // The key is taken before the point is tested, so a held point also uses it up: a free point
      // that comes later and rounds to the same millimetres is dropped with it.
      if (!seen.insert(key).second) continue;
      if (inside(e.point) && !e.held) kept.push_back(e);
    }
    if (kept.empty()) {
      // The origin is marked as held if a box covers it, so the next prune does not take it for a
      // free point.
      points_ = {{CandidatePoint{}, heldByAny(CandidatePoint{})}};
      return;
    }
    std::vector<Entry> next;
    std::map<long long, std::size_t> inGroup;
    for (const Entry& e : kept) {
      if (next.size() == 900) break;
      // Groups follow the first sort key, depth for backFirst and height otherwise, rounded to
      // whole millimetres.
      const double first = policy_ == PlacementPolicy::backFirst ? e.point.x : e.point.z;
      // The count is read before it goes up, so the values 0 to 299 let 300 points through and the
      // next one is skipped. Skipped points do not count towards the 900.
      if (inGroup[std::llround(first)]++ >= 300) continue;
      next.push_back({e.point, false});
    }
    points_ = std::move(next);
  }

  std::vector<CandidatePoint> points() const {
    std::vector<CandidatePoint> out;
    for (const Entry& e : points_) out.push_back(e.point);
    return out;
  }

 private:
  struct Entry {
    CandidatePoint point;
    // Set once on insertion: true if a box stored before then covers the point.
    bool held;
  };
  static bool within(const CandidatePoint& p, const Cuboid& b) {
    // Half open and shifted by half a millimetre: for a box from 100 to 600 it covers 99.5 up to,
    // but not including, 599.5.
    const auto in = [](double v, double from, double extent) {
      return v >= from - 0.5 && v < from + extent - 0.5;
    };
    return in(p.x, b.x, b.dx) && in(p.y, b.y, b.dy) && in(p.z, b.z, b.dz);
  }
  bool heldByAny(const CandidatePoint& p) const {
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const Cuboid& b) { return within(p, b); });
  }
  // Tests the far walls only; the near ones are handled on insertion.
  bool inside(const CandidatePoint& p) const {
    return p.x < container_.innerLengthMm() - 0.5 && p.y < container_.innerWidthMm() - 0.5 &&
           p.z < container_.innerHeightMm() - 0.5;
  }

  PlacementPolicy policy_;
  const ContainerSpec& container_;
  std::vector<Entry> points_;
  // Every box stored so far; none is ever taken out, because a point inserted later may fall into
  // any of them.
  std::vector<Cuboid> boxes_;
};

TEST(PruneTest, FollowsTheRulesThroughLongRunsOfStores) {
  for (const PlacementPolicy policy : {PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst,
                                       PlacementPolicy::tightest}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::string(memberName(policy)) + " seed " + std::to_string(seed));
      engine_test::Random r(seed);
      const ContainerSpec container = makeContainer({6000, 2400, 2600});
      ContainerPackState state(container, PackOptions({.placementPolicy = policy}));
      PointListModel model(policy, container);
      // Mostly at the back and on the floor, so groups go over their share;
      // fractions around the half millimetre, so corners meet old points in
      // whole millimetres.
      const auto coordinate = [&r](int cells, int cell) {
        // About half of the values land in the first two cells, which crowds the groups at the
        // back and on the floor.
        const int at = r.chance(50) ? r.between(0, 1) : r.between(0, cells);
        return double(at * cell) + r.pick({0.0, 0.0, 0.0, 0.3, 0.5, -0.4, 0.6});
      };
      int sequence = 1;
      for (int step = 0; step < 1500; ++step) {
        if (r.chance(25)) {
          const CandidatePoint p{coordinate(60, 100), coordinate(24, 100), coordinate(6, 400)};
          state.insertPoint(p);
          model.insert(p);
        } else {
          // The boxes may overlap or reach past the walls, since storing does not test them. This
          // produces the held corners and the corners outside that the prune has to deal with.
          const Cuboid b{coordinate(58, 100), coordinate(22, 100), coordinate(6, 400),
                         double(r.pick({100, 200, 300})), double(r.pick({100, 200})),
                         double(r.pick({400, 800}))};
          state.store(placedFrom({b}, sequence++), 100);
          model.store(b);
        }
        // Compared after every step and stopped at the first difference, since the lists would
        // stay apart from there on and hide the step that caused it.
        ASSERT_EQ(state.points(), model.points()) << "step " << step;
      }
    }
  }
}

TEST(SeedTest, StoresEachSeedPlacementWithTheClassOfItsRule) {
  const BoxType seedBox =
      makeBox("seed", {500, 500, 500}, 10, 100,
              engine_test::rulesWith({{.id = OrientationId::A, .supportStackClass = 50},
                                      {.id = OrientationId::C, .supportStackClass = 70}}));
  std::vector<PlacedBox> seed{placedFrom({{0, 0, 0, 500, 500, 500}}, 1),
                              placedFrom({.at = {500, 0, 0, 500, 500, 500}, .deep = 1}, 2)};
  // Rebuilt from a copy of its fields to change the orientation to C; position, weight and row
  // index stay the same.
  seed[1] = PlacedBox([&] {
    auto f = seed[1].fields();
    f.orientation = OrientationId::C;
    return f;
  }());
  const ContainerPackState seeded(makeContainer({}), PackOptions(), seedBox, seed);

  ContainerPackState manual(makeContainer({}), PackOptions());
  // The same boxes are stored one by one with the classes written out, so seeding has to lead to
  // the same points as ordinary stores.
  manual.store(seed[0], 50);
  manual.store(seed[1], 70);
  EXPECT_EQ(seeded.placed(), seed);
  EXPECT_EQ(seeded.supportClasses(), (std::vector<int>{50, 70}));
  EXPECT_EQ(seeded.points(), manual.points());
  EXPECT_EQ(seeded.loadedKg(), 20);

  // An empty seed has to give the same start as no seed at all: the origin and no boxes.
  const ContainerPackState empty(makeContainer({}), PackOptions(), seedBox,
                                 std::span<const PlacedBox>{});
  EXPECT_EQ(empty.points(), std::vector<CandidatePoint>{CandidatePoint{}});
  EXPECT_TRUE(empty.placed().empty());
}

TEST(ContactAreaTest, CountsWallsNeighboursAndCarriersOnly) {
  struct Case {
    const char* name;
    std::vector<Existing> placed;
    Point3 at;
    double want;
  };
  // The measured extent is 200 x 300 x 400 in a 1000 mm cube.
  const Case cases[] = {
      {"far corner on the floor", {}, {0, 0, 0}, 300 * 400 + 200 * 400 + 200 * 300},
      {"door corner under the ceiling", {}, {800, 700, 600}, 300 * 400 + 200 * 400 + 200 * 300},
      {"floating in the middle", {}, {100, 100, 100}, 0},
      {"neighbour behind", {{{0, 100, 100, 100, 500, 500}}}, {100, 100, 100}, 300 * 400},
      {"neighbour 0.5 mm in front", {{{300.5, 0, 0, 100, 900, 900}}}, {100, 100, 100}, 300 * 400},
      {"neighbour 0.6 mm in front", {{{300.6, 0, 0, 100, 900, 900}}}, {100, 100, 100}, 0},
      {"neighbour on the high-y side", {{{100, 400, 100, 200, 300, 400}}}, {100, 100, 100},
       200 * 400},
      {"carried by a box", {{{100, 100, 0, 200, 300, 100}}}, {100, 100, 100}, 200 * 300},
      {"smaller extents count", {{{150, 150, 0, 50, 60, 100}}}, {100, 100, 100}, 50 * 60},
      {"a box on top is not counted", {{{100, 100, 500, 200, 300, 100}}}, {100, 100, 100}, 0},
  };
  for (const Case& c : cases) {
    const ContainerPackState state = stateWith({1000, 1000, 1000}, {}, c.placed);
    // The measure does not ask whether the place is allowed, so an extent floating in the middle
    // gives 0 and no failure.
    EXPECT_DOUBLE_EQ(state.contactArea(c.at, {200, 300, 400}), c.want) << c.name;
  }
}

TEST(PackStateCopyTest, ACopyIsIndependentOfItsOriginal) {
  ContainerPackState original = stateWith({}, {}, {{{0, 0, 0, 500, 500, 500}}});
  // The copy has to take its own geometry along with the lists. If the two shared it, the store
  // below would change what the original sees as occupied.
  ContainerPackState copy = original;
  copy.store(placedFrom({{500, 0, 0, 500, 500, 500}}, 2), 100);
  EXPECT_EQ(original.placedCount(), 1u);
  EXPECT_EQ(original.geometry().size(), 1u);
  EXPECT_EQ(copy.geometry().size(), 2u);
  // The original's geometry still sees the space of the copy's second box as free.
  const BoxType box = makeBox("b", {500, 500, 500});
  // The place is on the floor and inside the walls, so only an overlap can refuse it, and the two
  // answers differ by the copy's second box alone.
  EXPECT_TRUE(original.check(box, {}, {500, 0, 0}, {500, 500, 500}).ok);
  EXPECT_FALSE(copy.check(box, {}, {500, 0, 0}, {500, 500, 500}).ok);
}

}  // namespace
}  // namespace boxvane::engine
