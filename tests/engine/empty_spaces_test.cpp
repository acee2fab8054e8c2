// The empty room that turns units away before the gap search: it never
// turns away a box the search would place (exact fits, clearance, support,
// restricted orientations), it does turn away what cannot fit, and on
// generated loads every box it turns away is one the search from scratch
// finds no place for.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/empty_spaces.h"
#include "engine/fill_steps.h"
#include "engine/gap_fill.h"
#include "engine/gap_search.h"
#include "engine/placement.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::makeBox;
using engine_test::makeContainer;

struct Block {
  double x, y, z, dx, dy, dz;
};

// A state holding the given boxes, stored as they are.
ContainerPackState stateWith(const ContainerSpec& container, const PackOptions& options,
                             const std::vector<Block>& blocks) {
  ContainerPackState state(container, options);
  for (const Block& b : blocks) {
    const BoxType box = makeBox("wall", {b.dx, b.dy, b.dz});
    const OrientedSize size{b.dx, b.dy, b.dz};
    state.store(makePlacedBox(box, OrientationId::A, size, {b.x, b.y, b.z}, PlacementCheck{true},
                              static_cast<int>(state.placedCount()) + 1),
                100);
  }
  return state;
}

EmptySpaces roomOf(const ContainerPackState& state, double shortestEdge) {
  const PackOptions& o = state.options();
  return EmptySpaces(state.container(), state.geometry().boxes(), shortestEdge,
                     o.enableSupportCheck() ? o.minSupportRatio() : 0);
}

// Whether the room has space for some usable orientation of the box.
bool roomForBox(const EmptySpaces& room, const BoxType& box, double marginMm) {
  for (const UsableOrientation& o : UsableOrientationSet(box, marginMm)) {
    if (room.roomFor(o.size)) return true;
  }
  return false;
}

PackOptions options(bool support, double marginMm = 0) {
  PackOptions::Fields f;
  f.placementPolicy = PlacementPolicy::backFirst;
  f.enableSupportCheck = support;
  f.marginMm = marginMm;
  return PackOptions(f);
}

struct RoomCase {
  std::string what;
  bool support;
  engine_test::BoxDims box;
  bool room;    // what the room says
  bool placed;  // what the search from scratch finds
};

TEST(EmptySpaces, AnswersOnAGapAndOnAShelf) {
  // 1000 x 600 x 500 with a wall leaving a gap 200 wide along one side.
  const ContainerSpec gapContainer = makeContainer({1000, 600, 500});
  const std::vector<Block> wall{{0, 0, 0, 1000, 400, 500}};
  // A floor block 300 high with a 100 x 100 pillar in the middle, 700 high
  // in all: a 900 x 900 base cannot stand on the floor block beside the
  // pillar, and above it only the pillar's top carries.
  const ContainerSpec shelfContainer = makeContainer({1000, 1000, 700});
  const std::vector<Block> shelf{{0, 0, 0, 1000, 1000, 300}, {450, 450, 300, 100, 100, 200}};
  const std::vector<RoomCase> gapCases{
      {"exact fit", true, {1000, 200, 500}, true, true},
      {"exact fit lying", true, {500, 1000, 200}, true, true},
      {"a millimetre too wide", true, {1000, 201, 500}, true, false},
      {"two too wide", true, {1000, 202, 500}, false, false},
      {"fits only turned", true, {180, 480, 950}, true, true},
  };
  for (const RoomCase& c : gapCases) {
    SCOPED_TRACE(c.what);
    const ContainerPackState state = stateWith(gapContainer, options(c.support), wall);
    const BoxType box = makeBox("b", c.box);
    EXPECT_EQ(roomForBox(roomOf(state, 150), box, 0), c.room);
    EXPECT_EQ(GapFinder::bestFromScratch(state, box).has_value(), c.placed);
  }
  const std::vector<RoomCase> shelfCases{
      {"wide base over the pillar, support asked", true, {900, 900, 150}, false, false},
      {"wide base over the pillar, no support asked", false, {900, 900, 150}, true, true},
      {"base the pillar carries", true, {150, 150, 150}, true, true},
      {"too high above the pillar", false, {900, 900, 202}, false, false},
  };
  for (const RoomCase& c : shelfCases) {
    SCOPED_TRACE(c.what);
    const ContainerPackState state = stateWith(shelfContainer, options(c.support), shelf);
    const BoxType box = makeBox("b", c.box);
    EXPECT_EQ(roomForBox(roomOf(state, 100), box, 0), c.room);
    EXPECT_EQ(GapFinder::bestFromScratch(state, box).has_value(), c.placed);
  }
}

// Through the pass: a box whose extents with clearance fill the gap exactly
// goes in when its one fitting orientation is allowed, and stays out when
// only the others are.
TEST(EmptySpaces, PassPlacesAnExactFitWithClearanceOnlyInItsAllowedOrientation) {
  const ContainerSpec container = makeContainer({1000, 600, 500});
  const double margin = 5;
  // Extents A: 990 + 10, 190 + 10, 490 + 10, the gap exactly.
  const engine_test::BoxDims dims{990, 190, 490};
  struct Case {
    std::set<OrientationId> allowed;
    bool placed;
  };
  for (const Case& c : {Case{{OrientationId::A}, true},
                        Case{{OrientationId::C, OrientationId::D, OrientationId::E,
                              OrientationId::F},
                             false}}) {
    ContainerPackState state =
        stateWith(container, options(true, margin), {{0, 0, 0, 1000, 400, 500}});
    std::vector<PlanItem> items{
        PlanItem(makeBox("fit", dims, 10, kDefaultStackClass, engine_test::onlyOrientations(c.allowed)))};
    UnitList left;
    left.append(0, 0);
    const GapFillResult result = fillGaps(state, 0, left, items);
    EXPECT_EQ(result.left.empty(), c.placed);
    EXPECT_EQ(result.placed.size(), c.placed ? 2u : 1u);
  }
}

// Loads filled by the fill itself, then boxes of every kind asked about:
// whatever the room turns away, the search from scratch places nowhere;
// and the room does turn some away.
TEST(EmptySpaces, TurnsAwayOnlyWhatTheSearchCannotPlace) {
  engine_test::Random random(20261220);
  int turnedAway = 0, asked = 0;
  for (int job = 0; job < 24; ++job) {
    const bool support = random.chance(75);
    const double margin = random.pick({0.0, 0.0, 3.0});
    PackOptions::Fields f;
    f.placementPolicy = random.pick(
        {PlacementPolicy::backFirst, PlacementPolicy::bottomBackLeft, PlacementPolicy::tightest});
    f.enableSupportCheck = support;
    f.minSupportRatio = random.pick({0.6, 0.6, 1.0, 0.3});
    f.marginMm = margin;
    const PackOptions opts(f);
    const ContainerSpec container =
        makeContainer({double(random.between(8, 20) * 100), double(random.between(6, 12) * 100),
                       double(random.between(6, 12) * 100)});
    std::vector<PlanItem> items;
    for (int i = 0; i < 60; ++i) {
      const engine_test::BoxDims dims{double(random.between(10, 50) * 10 + random.between(0, 9)),
                                      double(random.between(10, 50) * 10),
                                      double(random.between(10, 40) * 10)};
      OrientationRules rules;
      if (random.chance(30)) {
        rules = engine_test::onlyOrientations({OrientationId::A, OrientationId::B});
      }
      items.emplace_back(makeBox("t" + std::to_string(i), dims, 5, kDefaultStackClass, rules));
    }
    ContainerPackState state(container, opts);
    UnitList units;
    for (std::size_t i = 0; i < items.size(); ++i) units.append(i, 0);
    placeUnits(state, units, items);
    double shortest = 1e18;
    for (const PlanItem& item : items) {
      for (const UsableOrientation& o : UsableOrientationSet(item.box(), margin)) {
        shortest = std::min({shortest, o.size.dx, o.size.dy, o.size.dz});
      }
    }
    const EmptySpaces room = roomOf(state, shortest);
    for (const PlanItem& item : items) {
      ++asked;
      if (roomForBox(room, item.box(), margin)) continue;
      ++turnedAway;
      EXPECT_FALSE(GapFinder::bestFromScratch(state, item.box()).has_value())
          << "job " << job << " box " << item.box().id();
    }
  }
  EXPECT_GT(turnedAway, asked / 10);
  EXPECT_LT(turnedAway, asked);
}

}  // namespace
}  // namespace boxvane::engine
