// The gap-filling pass after a container's fill: on Bischoff–Ratcliff
// instances, a floor-only carton job and fleets, no box is left over while a
// face position would take it; the fill's own boxes stay where the fill put
// them, in their order; and the boxes the pass adds come after what they
// stand on or block the way to, and before what lies in front of them
// across their path.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/plans/br_instances.h"
#include "engine/block_builder.h"
#include "engine/empty_spaces.h"
#include "engine/fill_run.h"
#include "engine/fill_steps.h"
#include "engine/gap_fill.h"
#include "engine/gap_search.h"
#include "engine/multi_container.h"
#include "engine/unit_order.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/leftover_checker.h"
#include "tests/engine/plan_validator.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::typesOf;
using engine_test::makeBox;
using engine_test::makeContainer;

std::vector<bench::BrInstance> brFixtures(int set) {
  const std::string path =
      std::string(BOXVANE_BR_FIXTURES) + "/br" + std::to_string(set) + ".txt";
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return bench::parseBrInstances(text.str(), "BR" + std::to_string(set));
}

// The options of the BR runs: one container, support check on at 0.6.
PackOptions brOptions(PlacementPolicy policy) {
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.enableSupportCheck = true;
  f.minSupportRatio = 0.6;
  f.placementPolicy = policy;
  f.computeLevel = 1;
  return PackOptions(f);
}

// What the fill alone places, without the pass: the same steps as
// fillContainer up to the cargo left over.
std::vector<PlacedBox> fillAlone(const ContainerSpec& container, const std::vector<PlanItem>& items,
                                 const PackOptions& options) {
  UnitList units = expandUnits(items, options);
  std::vector<PlacedBox> block;
  std::optional<std::size_t> blockItem = singleTypeItem(units, items);
  if (blockItem) {
    block = buildBlock(items[*blockItem].box(), container, options, units.size());
    if (static_cast<std::int64_t>(block.size()) == units.size()) return block;
  } else if (const auto pick = pickBlockType(units, items, false)) {
    blockItem = pick->item;
    block = buildBlock(items[pick->item].box(), container, options, pick->count);
  }
  if (block.empty()) {
    ContainerPackState state(container, options);
    placeUnits(state, units, items);
    return state.placed();
  }
  const BoxType& seed = items[*blockItem].box();
  units = units.withoutFirstOf(items, seed.id(), static_cast<std::int64_t>(block.size()));
  ContainerPackState state(container, options, seed, block);
  placeUnits(state, units, items);
  return state.placed();
}

bool samePlace(const PlacedBox& a, const PlacedBox& b) {
  return a.boxId() == b.boxId() && a.x() == b.x() && a.y() == b.y() && a.z() == b.z() &&
         a.orientation() == b.orientation();
}

bool overlaps(double a, double ad, double b, double bd) {
  return a < b + bd - 0.5 && a + ad - 0.5 > b;
}

// The fill's boxes appear in the load in their order and places; every
// other box (added by the pass) is loaded before each box in its path.
void expectFillKeptAndLoadable(const std::vector<PlacedBox>& fill, const ContainerLoad& load) {
  const std::vector<PlacedBox>& placed = load.placed();
  std::vector<bool> added(placed.size(), true);
  std::size_t next = 0;
  for (std::size_t i = 0; i < placed.size() && next < fill.size(); ++i) {
    if (samePlace(placed[i], fill[next])) {
      added[i] = false;
      ++next;
    }
  }
  EXPECT_EQ(next, fill.size()) << "a box of the fill moved or changed its order";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!added[i]) continue;
    const PlacedBox& b = placed[i];
    for (std::size_t j = 0; j < i; ++j) {
      const PlacedBox& a = placed[j];
      const bool inPath = a.x() >= b.x() + b.dx() - 0.5 && overlaps(b.y(), b.dy(), a.y(), a.dy()) &&
                          overlaps(b.z(), b.dz(), a.z(), a.dz());
      if (!inPath) continue;
      // Only where the fill itself loaded, after that box, one this box
      // stands on or one behind it whose way it blocks.
      bool forced = false;
      for (std::size_t s = j + 1; s < i; ++s) {
        const PlacedBox& o = placed[s];
        const bool under = std::abs(o.z() + o.dz() - b.z()) <= 0.5 &&
                           overlaps(b.x(), b.dx(), o.x(), o.dx()) &&
                           overlaps(b.y(), b.dy(), o.y(), o.dy());
        const bool behind = b.x() >= o.x() + o.dx() - 0.5 &&
                            overlaps(o.y(), o.dy(), b.y(), b.dy()) &&
                            overlaps(o.z(), o.dz(), b.z(), b.dz());
        forced = forced || under || behind;
      }
      EXPECT_TRUE(forced) << "added box #" << i + 1 << " is loaded after box #" << j + 1
                          << " in its path";
    }
  }
}

struct PolicyCase {
  PlacementPolicy policy;
  int lastSet;  // the sets run under this policy, from BR1
};

TEST(GapFill, BrInstancesLeaveNoBoxThatStillFits) {
  for (const PolicyCase c : {PolicyCase{PlacementPolicy::backFirst, 10},
                             PolicyCase{PlacementPolicy::bottomBackLeft, 4},
                             PolicyCase{PlacementPolicy::tightest, 2}}) {
    const PackOptions options = brOptions(c.policy);
    for (int set = 1; set <= c.lastSet; ++set) {
      const std::vector<bench::BrInstance> instances = brFixtures(set);
      ASSERT_GE(instances.size(), 3u) << "BR" << set;
      for (const auto& instance : instances) {
        SCOPED_TRACE("BR" + std::to_string(set) + " problem " + std::to_string(instance.number) +
                     " policy " + std::to_string(static_cast<int>(c.policy)));
        const ContainerLoad load = fillContainer(instance.container, instance.items, options);
        const std::vector<BoxType> types = typesOf(instance.items);
        const auto problems =
            engine_test::validateLoad(load, options, types, {.exactCounters = false});
        EXPECT_TRUE(problems.empty()) << problems.front();
        const auto room = engine_test::findRoomForLeftovers(load, options, types);
        EXPECT_FALSE(room.has_value()) << *room;
        expectFillKeptAndLoadable(fillAlone(instance.container, instance.items, options), load);
      }
    }
  }
}

TEST(GapFill, MendsTheLoadsThatStoppedHalfEmpty) {
  // BR9 problem 6 and BR10 problem 4 ended below 35 % with most of the
  // floor bare; BR1 problem 7 at 43 %.
  struct Case {
    int set, number;
    double atLeast;
  };
  for (const Case c : {Case{9, 6, 60}, Case{10, 4, 60}, Case{1, 7, 60}}) {
    for (const auto& instance : brFixtures(c.set)) {
      if (instance.number != c.number) continue;
      const ContainerLoad load =
          fillContainer(instance.container, instance.items, brOptions(PlacementPolicy::backFirst));
      EXPECT_GE(load.utilization(), c.atLeast) << "BR" << c.set << " problem " << c.number;
    }
  }
}

TEST(GapFill, FloorOnlyCartonsAllFitAtEveryLevel) {
  // 1,200 cartons that may not be stacked: at level 1 the fill's point list
  // lost the points toward the door and left 344 of them over.
  OrientationRule floorOnly;
  floorOnly.maxPlaceVert = 1;
  const BoxType big = makeBox("c15", {150, 150, 150}, 5, 100,
                              engine_test::everyOrientation(floorOnly));
  const BoxType small = makeBox("c14", {140, 140, 140}, 5, 100,
                                engine_test::everyOrientation(floorOnly));
  const std::vector<PlanItem> items{PlanItem(big, 600), PlanItem(small, 600)};
  for (const int level : {1, 2, 3}) {
    PackOptions::Fields f;
    f.placementPolicy = PlacementPolicy::backFirst;
    f.computeLevel = level;
    const PackOptions options(f);
    const ContainerLoad load = fillContainer(engine_test::preset("iso_40hq"), items, options);
    EXPECT_EQ(load.placed().size(), 1200u) << "level " << level;
    EXPECT_TRUE(load.unplaced().empty());
    EXPECT_TRUE(engine_test::validateLoad(load, options, typesOf(items), {.exactCounters = false})
                    .empty());
  }
}

TEST(GapFill, EachContainerOfAFleetIsFullBeforeTheNext) {
  // Leftovers of every container but the last are the boxes of later ones.
  const BoxType a = makeBox("a", {1200, 800, 700}, 40);
  const BoxType b = makeBox("b", {600, 500, 450}, 15);
  const BoxType c = makeBox("c", {300, 300, 250}, 5);
  const std::vector<PlanItem> items{PlanItem(a, 40), PlanItem(b, 120), PlanItem(c, 400)};
  const ContainerSpec container = makeContainer({.length = 5898, .width = 2352, .height = 2393});
  for (const PlacementPolicy policy : {PlacementPolicy::backFirst, PlacementPolicy::bottomBackLeft}) {
    PackOptions::Fields f;
    f.placementPolicy = policy;
    const PackOptions options(f);
    const PackingPlan plan = fillFleet(container, items, options, FillSwitches{},
                                       Stopwatch(engine_test::SteppingClock(0)));
    const std::vector<ContainerLoad>& loads = plan.containers();
    ASSERT_GE(loads.size(), 2u);
    const std::vector<BoxType> types = typesOf(items);
    for (std::size_t k = 0; k + 1 < loads.size(); ++k) {
      SCOPED_TRACE("container " + std::to_string(k + 1));
      EXPECT_TRUE(engine_test::validateLoad(loads[k], options, types, {.exactCounters = false})
                      .empty());
      for (const BoxType& type : types) {
        bool later = false;
        for (std::size_t n = k + 1; n < loads.size(); ++n) {
          for (const PlacedBox& box : loads[n].placed()) later = later || box.boxId() == type.id();
        }
        if (!later) continue;
        const auto room = engine_test::findRoomFor(type, loads[k], options, types);
        EXPECT_FALSE(room.has_value()) << *room;
      }
    }
  }
}

TEST(GapSearch, SearchesBoundedByTheEmptyRoomChooseWhatUnboundedOnesDo) {
  // The room only rules out positions the check refuses: searches bounded
  // by it, with their memories, choose step by step what searches without
  // it choose, on fills with gaps under every policy, with and without
  // support and clearance, and box sizes off the millimetre grid.
  engine_test::Random random(20261221);
  int placed = 0, none = 0;
  for (int job = 0; job < 16; ++job) {
    SCOPED_TRACE("job " + std::to_string(job));
    const double margin = random.pick({0.0, 0.0, 3.0});
    PackOptions::Fields f;
    f.placementPolicy = random.pick(
        {PlacementPolicy::backFirst, PlacementPolicy::bottomBackLeft, PlacementPolicy::tightest});
    f.enableSupportCheck = random.chance(75);
    f.minSupportRatio = random.pick({0.6, 0.6, 1.0, 0.3});
    f.marginMm = margin;
    const PackOptions options(f);
    const ContainerSpec container =
        makeContainer({.length = double(random.between(8, 20) * 100),
                       .width = double(random.between(6, 12) * 100),
                       .height = double(random.between(6, 12) * 100)});
    std::vector<PlanItem> items;
    for (int i = 0; i < 40; ++i) {
      const engine_test::BoxDims dims{double(random.between(10, 50) * 10) + random.between(0, 9) / 4.0,
                                      double(random.between(10, 50) * 10),
                                      double(random.between(10, 40) * 10)};
      OrientationRules rules;
      if (random.chance(30)) {
        rules = engine_test::onlyOrientations({OrientationId::A, OrientationId::B});
      }
      items.emplace_back(makeBox("t" + std::to_string(i), dims, 5, kDefaultStackClass, rules), 3);
    }
    // The fill takes every other line, so that gaps stay for the rest.
    ContainerPackState state(container, options);
    UnitList units;
    for (std::size_t i = 0; i < items.size(); i += 2) units.append(i, 0, 3);
    placeUnits(state, units, items);
    double shortest = 1e18;
    for (const PlanItem& item : items) {
      for (const UsableOrientation& o : UsableOrientationSet(item.box(), margin)) {
        shortest = std::min({shortest, o.size.dx, o.size.dy, o.size.dz});
      }
    }
    EmptySpaces room(state.container(), state.geometry().boxes(), shortest,
                     options.enableSupportCheck() ? options.minSupportRatio() : 0);
    GapFinder bounded(items.size()), unbounded(items.size());
    for (std::size_t i = 1; i < items.size(); i += 2) {
      const BoxType& box = items[i].box();
      for (int copy = 0; copy < 3; ++copy) {
        const std::optional<PlacementChoice> a = bounded.best(state, i, box, &room);
        const std::optional<PlacementChoice> b = unbounded.best(state, i, box);
        ASSERT_EQ(a.has_value(), b.has_value()) << box.id() << " copy " << copy;
        if (!a) {
          ++none;
          break;
        }
        EXPECT_TRUE(samePlace(a->box, b->box)) << box.id() << " copy " << copy;
        state.store(a->box, a->supportStackClass);
        room.carve(state.geometry().boxes().back().space);
        ++placed;
      }
    }
  }
  EXPECT_GT(placed, 100);
  EXPECT_GT(none, 10);
}

TEST(GapSearch, FindsPlacesBetweenBoxesThatNoFacePositionGives) {
  // A top carries a leftover box only where the box ends flush with the
  // top's far edge, or against the near face of the box beyond it: from 0,
  // the one face position before that box, it stands on too little of the
  // top. The corners of the space above the top take it, and the pass
  // places it there.
  struct Case {
    const char* name;
    bool alongY;  // the scene turned a quarter, so that the gap runs across
    double topEnd;     // where the top ends
    double wallFloor;  // the height the box beyond stands at
    double want;       // where the leftover box starts
  };
  for (const Case& c : {Case{"the top's edge, along the length", false, 320, 0, 70},
                        Case{"the top's edge, across", true, 320, 0, 70},
                        Case{"the near face, along the length", false, 1000, 100, 90},
                        Case{"the near face, across", true, 1000, 100, 90}}) {
    SCOPED_TRACE(c.name);
    // Long coordinate u (x or y), short one v filled by every box.
    const auto place = [&](double u, double du, double z, double dz) {
      return c.alongY ? Cuboid{0, u, z, 200, du, dz} : Cuboid{u, 0, z, du, 200, dz};
    };
    const ContainerSpec container = makeContainer(
        {.length = c.alongY ? 200.0 : 1000.0, .width = c.alongY ? 1000.0 : 200.0, .height = 1000});
    PackOptions::Fields f;
    f.enableSupportCheck = true;
    f.minSupportRatio = 0.6;
    f.placementPolicy = PlacementPolicy::backFirst;
    const PackOptions options(f);
    ContainerPackState state(container, options);
    std::vector<PlanItem> items;
    for (const Cuboid& b :
         {place(150, c.topEnd - 150, 0, 100), place(340, 660, c.wallFloor, 900)}) {
      const BoxType wall = makeBox("wall" + std::to_string(items.size()), {b.dx, b.dy, b.dz});
      state.store(makePlacedBox(wall, OrientationId::A, {b.dx, b.dy, b.dz}, {b.x, b.y, b.z},
                                PlacementCheck{true}, static_cast<int>(state.placedCount()) + 1),
                  100);
      items.emplace_back(wall, 1);
    }
    const Cuboid want = place(c.want, 250, 100, 200);
    const BoxType box =
        makeBox("gap", {want.dx, want.dy, want.dz}, 5, kDefaultStackClass,
                engine_test::onlyOrientations({OrientationId::A}));
    items.emplace_back(box, 1);
    EXPECT_FALSE(GapFinder::bestFromScratch(state, box).has_value());
    const EmptySpaces room(container, state.geometry().boxes(), 200, 0.6);
    const std::optional<PlacementChoice> found = GapFinder::bestAtRoomCorners(state, box, room);
    ASSERT_TRUE(found.has_value());
    EXPECT_DOUBLE_EQ(found->box.x(), want.x);
    EXPECT_DOUBLE_EQ(found->box.y(), want.y);
    EXPECT_DOUBLE_EQ(found->box.z(), want.z);

    UnitList left;
    left.append(2, 0, 1);
    const GapFillResult result = fillGaps(state, 0, left, items);
    EXPECT_TRUE(result.left.empty());
    ASSERT_EQ(result.placed.size(), 3u);
    const ContainerLoad load(container, result.placed, {});
    const std::vector<BoxType> types = typesOf(items);
    EXPECT_EQ(engine_test::findRoomForLeftovers(load, options, types), std::nullopt);
    const std::vector<std::string> faults =
        engine_test::validateLoad(load, options, types, {.exactCounters = false});
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
  }
}

}  // namespace
}  // namespace boxvane::engine
