// A container of a long fleet of many shapes is offered the units in
// chunks by load volume rather than every unit left: the chunks cut the
// unit list where the volume says, the gap pass stops asking for more once
// a chunk places nothing, and the fleet still loses no unit and leaves over
// nothing that fits where it is listed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/fill_steps.h"
#include "engine/gap_fill.h"
#include "engine/multi_container.h"
#include "engine/unit_list.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/leftover_checker.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine {
namespace {

using engine_test::typesOf;
using engine_test::makeBox;
using engine_test::makeContainer;

}  // namespace

// Readable test failures: the runs as item:firstSeq+count.
void PrintTo(const UnitList& list, std::ostream* os) {
  for (const UnitRun& run : list.runs()) *os << " " << run.item << ":" << run.firstSeq << "+" << run.count;
}

namespace {

UnitList listOf(std::initializer_list<UnitRun> runs) {
  UnitList list;
  for (const UnitRun& run : runs) list.append(run.item, run.firstSeq, run.count);
  return list;
}

TEST(UnitListSplit, CutsAtTheUnitThatReachesTheVolume) {
  // Item 0: 1000 mm3 a unit, item 1: 10 mm3, item 2: nothing (a flat box).
  const std::vector<PlanItem> items{PlanItem(makeBox("a", {10, 10, 10}), 5),
                                    PlanItem(makeBox("b", {10, 1, 1}), 5),
                                    PlanItem(makeBox("flat", {10, 10, 0}), 5)};
  const UnitList units = listOf({{0, 0, 3}, {1, 0, 4}, {2, 0, 2}, {0, 3, 2}});
  struct Case {
    const char* what;
    double volume;
    UnitList first, rest;
  };
  const Case cases[] = {
      {"nothing asked", 0, UnitList{}, units},
      {"inside a run", 1500, listOf({{0, 0, 2}}),
       listOf({{0, 2, 1}, {1, 0, 4}, {2, 0, 2}, {0, 3, 2}})},
      {"exactly at a unit", 2000, listOf({{0, 0, 2}}),
       listOf({{0, 2, 1}, {1, 0, 4}, {2, 0, 2}, {0, 3, 2}})},
      {"at the end of a run", 3000, listOf({{0, 0, 3}}),
       listOf({{1, 0, 4}, {2, 0, 2}, {0, 3, 2}})},
      {"into the next run", 3015, listOf({{0, 0, 3}, {1, 0, 2}}),
       listOf({{1, 2, 2}, {2, 0, 2}, {0, 3, 2}})},
      // Units of no volume never reach it: the whole run is taken.
      {"past the flat units", 3041, listOf({{0, 0, 3}, {1, 0, 4}, {2, 0, 2}, {0, 3, 1}}),
       listOf({{0, 4, 1}})},
      {"never reached", 1e9, units, UnitList{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const UnitList::Split split = units.splitAtVolume(items, c.volume);
    EXPECT_EQ(split.first, c.first);
    EXPECT_EQ(split.rest, c.rest);
    UnitList joined = split.first;
    joined.appendAll(split.rest);
    EXPECT_EQ(joined, units) << "units lost or reordered";
  }
}

TEST(GapFillChunks, AChunkThatPlacesNothingEndsTheOffers) {
  // Four slabs fill a 1 m cube to 960 mm; 40 mm stay free on top, room for
  // a 30 mm sheet and then a 5 mm foil, and no cube. Each chunk holds
  // 0.96 m3 of load volume.
  const ContainerSpec container = makeContainer({1000, 1000, 1000});
  const PackOptions options = engine_test::optionsFor(PlacementPolicy::bottomBackLeft);
  const std::vector<PlanItem> items{PlanItem(makeBox("slab", {1000, 1000, 240}), 4),
                                    PlanItem(makeBox("cube", {500, 500, 500}), 8),
                                    PlanItem(makeBox("sheet", {1000, 1000, 30}), 1),
                                    PlanItem(makeBox("foil", {1000, 1000, 5}), 1)};
  const double chunk = 0.96e9;
  struct Case {
    const char* what;
    UnitList later;
    std::size_t placed;
    UnitList left;
  };
  const Case cases[] = {
      // Chunk 1: the slabs. Chunk 2: the eight cubes, none fits: the sheet
      // after them is not offered.
      {"no room in the second chunk", listOf({{0, 0, 4}, {1, 0, 8}, {2, 0, 1}}), 4,
       listOf({{1, 0, 8}, {2, 0, 1}})},
      // Chunk 2 holds the sheet and the cubes; the sheet fits, so chunk 3,
      // the foil, is offered too.
      {"the sheet in the second chunk", listOf({{0, 0, 4}, {2, 0, 1}, {1, 0, 8}, {3, 0, 1}}), 6,
       listOf({{1, 0, 8}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContainerPackState state(container, options);
    const GapFillResult result = fillGaps(state, 0, UnitList{}, c.later, chunk, items);
    EXPECT_EQ(result.placed.size(), c.placed);
    EXPECT_EQ(result.left, c.left);
  }
}

// `tooLong` lines that fit no way in the container, largest first in the
// fill's order, then `fitting` lines of small boxes in 200 sizes.
std::vector<PlanItem> longFleetLines(int tooLong, int fitting) {
  std::vector<PlanItem> items;
  for (int i = 0; i < tooLong; ++i) {
    items.emplace_back(makeBox("long" + std::to_string(i), {700.0 + i, 300, 300}, 2), 1, 0);
  }
  for (int i = 0; i < fitting; ++i) {
    items.emplace_back(
        makeBox("small" + std::to_string(i), {100.0 + i % 200, 60, 50 + 10.0 * (i % 3)}, 1), 1, 0);
  }
  return items;
}

TEST(FleetOffers, LongFleetsLoseNothingAndLeaveOverNothingThatFits) {
  struct Case {
    const char* what;
    int tooLong, fitting, maxContainers;
  };
  const Case cases[] = {
      // The first offer is the long boxes alone: the container tries the
      // rest too instead of ending the fleet with them all left over.
      {"a first offer that fits nowhere", 4, int(kLargeJobBoxes), 2},
      // The fill of the containers stops at the long boxes before placing
      // any: the gap pass still loads them.
      {"a failure run before any box fits", kFailureRun, int(kLargeJobBoxes), 2},
      {"the same in a shorter fleet", kFailureRun, int(kManyUnits), 2},
      // Three containers: the first two see a part, the last one all left.
      {"the last container sees every unit", 0, int(kLargeJobBoxes) + 1, 3},
  };
  const ContainerSpec container = makeContainer({600, 500, 400});
  for (const PlacementPolicy policy : {PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      PackOptions::Fields f;
      f.placementPolicy = policy;
      f.maxContainers = c.maxContainers;
      const PackOptions options(f);
      const std::vector<PlanItem> items = longFleetLines(c.tooLong, c.fitting);
      const PackingPlan plan = fillFleet(container, items, options, FillSwitches{},
                                         Stopwatch(engine_test::SteppingClock(0)));
      const std::vector<ContainerLoad>& loads = plan.containers();
      ASSERT_EQ(loads.size(), static_cast<std::size_t>(c.maxContainers));
      const std::vector<BoxType> types = typesOf(items);
      std::int64_t units = 0;
      for (const ContainerLoad& load : loads) {
        EXPECT_FALSE(load.placed().empty());
        units += static_cast<std::int64_t>(load.placed().size());
        for (const UnplacedEntry& e : load.unplaced()) units += e.remainder();
        const auto problems =
            engine_test::validateLoad(load, options, types, {.exactCounters = false});
        EXPECT_TRUE(problems.empty()) << problems.front();
      }
      EXPECT_EQ(units, static_cast<std::int64_t>(items.size())) << "units lost";
      const auto room = engine_test::findRoomForLeftovers(loads.back(), options, types);
      EXPECT_FALSE(room.has_value()) << *room;
    }
  }
}

}  // namespace
}  // namespace boxvane::engine
