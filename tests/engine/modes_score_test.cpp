// The plan score that ranks fleet trials, and the freight cost that ranks
// multiCargo candidates.

#include <gtest/gtest.h>

#include <vector>

#include "engine/plan_score.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::engine {
namespace {

using modes_test::container;

// Pins down two ranking figures, a whole-number plan score and a freight cost, by comparing them
// with values worked out by hand; in both, the lower value ranks first. The score tests put slabs
// 1000 mm wide and high into a container, so in the cube a slab with dx 500 at x 0 covers half the
// depth and fills half the volume. The cost tests build fleets without boxes and vary the
// container, the number of loads and the leftover count.
PlacedBox slab(double x, double dx) {
  PlacedBox::Fields f;
  f.boxId = "a";
  f.x = x;
  f.dx = dx;
  f.dy = 1000;
  f.dz = 1000;
  return PlacedBox(f);
}

TEST(PlanScore, WeighsLeftoversThenCountThenDepthThenFullness) {
  const ContainerSpec cube = container("cube", 1000, 1000, 1000);
  // Of the two numbers, the 2 is the one that reaches the score, as 2 x 10^12 in the fourth case.
  const UnplacedEntry twoLeft("a", "A", 5, 2, "空间不足");
  struct Case {
    const char* what;
    std::vector<ContainerLoad> loads;
    std::int64_t expected;
  };
  // Each value reads in groups of three digits: leftovers from 10^12, loads from 10^9, reached
  // depth from 10^6, then two free shares. Depth and shares stop at 999, so none spills into the
  // group above. In the fourth case one full and one empty load give 500 for the depth, and 0 and
  // 500 for the free shares.
  const std::vector<Case> cases = {
      {"no load: nothing reached, all free", {}, 999'999},
      // Half the depth reached (499.5 rounds away from zero), half full.
      {"one half-full load", {ContainerLoad(cube, {slab(0, 500)}, {})}, 1'500'500'500},
      {"a full load", {ContainerLoad(cube, {slab(0, 1000)}, {})}, 1'999'000'000},
      {"two loads, the second empty of boxes but carrying leftovers",
       {ContainerLoad(cube, {slab(0, 1000)}, {}), ContainerLoad(cube, {}, {twoLeft})},
       2'000'000'000'000 + 2'000'000'000 + 500'000'000 + 0 + 500},
      {"a box reaching past the door counts as the full depth",
       {ContainerLoad(cube, {slab(600, 600)}, {})},
       1'999'000'000 + 400'000 + 400},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(planScore(c.loads, cube), c.expected) << c.what;
  }
}

TEST(PlanScore, ContainerWithoutVolumeCountsAsFree) {
  const ContainerSpec flat = container("flat", 1000, 1000, 0);
  const std::vector<ContainerLoad> loads = {ContainerLoad(flat, {slab(0, 500)}, {})};
  // Depth 0.5 of the length; utilisation 0, so both free shares are whole.
  EXPECT_EQ(planScore(loads, flat), 1'000'000'000 + 500'000'000 + 999'000 + 999);
}

PackingPlan fleetOf(const ContainerSpec& c, int loads, int leftover) {
  PackingPlan::Fields f;
  for (int i = 0; i < loads; ++i) {
    std::vector<UnplacedEntry> entries;
    // The leftovers go on the last load alone, so the fleet counts them once; with no loads they
    // are dropped.
    if (i == loads - 1 && leftover > 0) entries.emplace_back("a", "A", 9, leftover, "空间不足");
    f.containers.emplace_back(c, std::vector<PlacedBox>{}, std::move(entries));
  }
  return PackingPlan(f);
}

TEST(FreightCost, UsesFreightOrElseVolumeAndPenalisesLeftovers) {
  struct Case {
    const char* what;
    ContainerSpec container;
    int loads;
    int leftover;
    double expected;
  };
  const std::vector<Case> cases = {
      {"two 20'GP at 2800", modes_test::builtIn("iso_20gp"), 2, 0, 5600},
      {"one 40'HQ at 4500", modes_test::builtIn("iso_40hq"), 1, 0, 4500},
      {"a truck without freight costs its 16.8 m3", modes_test::builtIn("truck_42"), 1, 0, 16.8},
      {"three boxes left over", modes_test::builtIn("iso_40hq"), 1, 3, 3'004'500},
  };
  for (const auto& c : cases) {
    const FreightCost cost = freightCost(fleetOf(c.container, c.loads, c.leftover), c.container);
    EXPECT_NEAR(cost.total(), c.expected, 1e-9) << c.what;
    EXPECT_EQ(cost.leavesCargo(), c.leftover > 0) << c.what;
  }
}

TEST(FreightCost, LeftoversRankLastWhateverTheRates) {
  // A fleet priced in a small currency unit can cost more than the leftover
  // penalty; it must still beat a fleet that leaves cargo behind.
  const FreightCost complete{.unplaced = 0, .fleet = 2'000'000};
  // By total this fleet costs 1'000'000 + 10, less than 2'000'000, so the comparison has to look
  // at unplaced before it looks at money.
  const FreightCost leaves{.unplaced = 1, .fleet = 10};
  EXPECT_TRUE(complete < leaves);
  EXPECT_FALSE(leaves < complete);
  EXPECT_TRUE(
      (FreightCost{.unplaced = 0, .fleet = 4500} < FreightCost{.unplaced = 0, .fleet = 5600}));
  EXPECT_TRUE(
      (FreightCost{.unplaced = 1, .fleet = 9000} < FreightCost{.unplaced = 2, .fleet = 10}));
}

}  // namespace
}  // namespace boxvane::engine
