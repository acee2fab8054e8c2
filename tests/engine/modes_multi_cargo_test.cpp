// multiCargo: the cheapest fleet of one container type, its name, the
// alternatives, leftovers and the fleet fill itself.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_limits.h"
#include "engine/multi_container.h"
#include "engine/plan_job.h"
#include "engine/plan_score.h"
#include "tests/engine/modes_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine {
namespace {

using modes_test::box;
using modes_test::builtIn;
using modes_test::container;
using modes_test::options;

// With 1 m edges, a container's capacity is the product of its inner sides rounded down to whole
// metres, which lets the expected counts below be worked out by hand.
const BoxType kCube = box("cube", 1000, 1000, 1000);

// Keeps the plan's own order, so comparing the result with a list checks the ranking of the
// runners-up as well as their names.
std::vector<std::string> alternativeNames(const PackingPlan& plan) {
  std::vector<std::string> names;
  for (const auto& alt : plan.alternatives()) names.push_back(alt.name());
  return names;
}

TEST(MultiCargo, OneHighCubeBeatsTwoTwentyFooters) {
  // 30 cubes: a 20'GP holds 5 x 2 x 2, so two are needed (2 x 2800 = 5600);
  // one 40'HQ (12 x 2 x 2) takes them all for 4500.
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  const std::vector<PlanItem> items = {PlanItem(kCube, 30)};
  const PackingPlan plan = Plan(candidates, items, options(PackingMode::multiCargo));

  EXPECT_EQ(plan.name(), "40'HQ 高柜 · 1 柜 · 最省");
  ASSERT_EQ(plan.containers().size(), 1u);
  EXPECT_EQ(plan.placedCount(), 30);
  // The winner is not repeated among the alternatives, and a runner-up's name stops at the
  // container count, without the closing 最省.
  ASSERT_EQ(alternativeNames(plan), std::vector<std::string>{"20'GP 标准干货箱 · 2 柜"});
  const PackingPlan& alternative = plan.alternatives().front();
  EXPECT_EQ(alternative.containers().size(), 2u);
  EXPECT_EQ(alternative.placedCount(), 30);
  // Alternatives go one level deep: a runner-up carries no alternatives itself.
  EXPECT_TRUE(alternative.alternatives().empty());
}

TEST(MultiCargo, FreeOfFreightCostsItsVolume) {
  // Both hold the cargo in one container; the truck's cost is its 16.8 m3.
  struct Case {
    double otherFreight;
    std::string winner;
  };
  // 4.2 x 2 x 2 m gives 16.8, so freights of 17 and 16 sit just either side of it and flip the
  // winner. The priced container has the same inner size and comes first in the list, so the
  // truck's win at 17 has to come from cost, not from candidate order.
  const std::vector<Case> cases = {{17, "4.2 米厢式货车 · 1 柜 · 最省"},
                                   {16, "厢车 · 1 柜 · 最省"}};
  for (const auto& c : cases) {
    const std::vector<ContainerSpec> candidates = {
        container("厢车", 4200, 2000, 2000, c.otherFreight), builtIn("truck_42")};
    const std::vector<PlanItem> items = {PlanItem(kCube, 8)};
    EXPECT_EQ(Plan(candidates, items, options(PackingMode::multiCargo)).name(), c.winner)
        << "other freight " << c.otherFreight;
  }
}

TEST(MultiCargo, LeftoversBeyondMaxContainersGoToTheLastLoad) {
  struct Case {
    int maxContainers;
    int quantity;
    std::size_t loads;
    int leftover;
  };
  // A 20'GP takes 20 cubes.
  const std::vector<Case> cases = {{1, 30, 1, 10}, {2, 50, 2, 10}, {3, 50, 3, 0}};
  for (const auto& c : cases) {
    PackOptions::Fields f;
    f.maxContainers = c.maxContainers;
    const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp")};
    const std::vector<PlanItem> items = {PlanItem(kCube, c.quantity)};
    const PackingPlan plan = Plan(candidates, items, options(PackingMode::multiCargo, f));
    SCOPED_TRACE("maxContainers " + std::to_string(c.maxContainers));
    ASSERT_EQ(plan.containers().size(), c.loads);
    // Writing i + 1 < loads avoids subtracting from an unsigned count. The body does not run for a
    // single load, which may itself hold the leftovers.
    for (std::size_t i = 0; i + 1 < c.loads; ++i)
      EXPECT_TRUE(plan.containers()[i].unplaced().empty());
    const ContainerLoad& last = plan.containers().back();
    EXPECT_EQ(last.unplacedCount(), c.leftover);
    if (c.leftover > 0) {
      EXPECT_EQ(plan.name(), "20'GP 标准干货箱 · 装不完");
      ASSERT_EQ(last.unplaced().size(), 1u);
      // The requested figure is the whole job's quantity, not what was left when the last
      // container was started: in the second case it is 50, although 20 cubes already went into
      // the first load.
      EXPECT_EQ(last.unplaced()[0].requested(), c.quantity);
      EXPECT_EQ(last.unplaced()[0].reason(), "空间不足");
      // Leftover cargo lifts the cost to a million or more, far above the freight of one or two of
      // these containers, so an incomplete fleet ranks behind complete ones at ordinary prices.
      EXPECT_GE(freightCost(plan, candidates[0]).total(), 1'000'000);
    } else {
      // The count can be written out because only the third case ends without leftovers: 20 + 20 +
      // 10 cubes.
      EXPECT_EQ(plan.name(), "20'GP 标准干货箱 · 3 柜 · 最省");
    }
  }
}

TEST(MultiCargo, CargoThatFitsNowhereGetsALoadOfItsOwn) {
  struct Case {
    BoxType cargo;
    const char* reason;
  };
  BoxType::Fields locked = box("locked", 500, 500, 500).fields();
  std::vector<OrientationRule> rules;
  // Every known orientation is forbidden, so this 500 mm cube is refused for its rules and not its
  // size. That keeps the two expected reasons apart.
  for (const auto& row : kOrientations) rules.push_back({.id = row.member, .allow = false});
  locked.rules = OrientationRules::fromList(rules);
  const std::vector<Case> cases = {{box("long", 7000, 500, 500), "尺寸超出集装箱"},
                                   {BoxType(locked), "没有允许的摆放姿态"}};
  for (const auto& c : cases) {
    const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp")};
    const std::vector<PlanItem> items = {PlanItem(c.cargo, 4)};
    const PackingPlan plan = Plan(candidates, items, options(PackingMode::multiCargo));
    // One load must exist even though nothing can be placed, because leftovers and their reason
    // are reported on a load.
    ASSERT_EQ(plan.containers().size(), 1u) << c.reason;
    const ContainerLoad& load = plan.containers()[0];
    EXPECT_TRUE(load.placed().empty());
    ASSERT_EQ(load.unplaced().size(), 1u);
    EXPECT_EQ(load.unplaced()[0].remainder(), 4);
    EXPECT_EQ(load.unplaced()[0].reason(), c.reason);
    EXPECT_EQ(plan.name(), "20'GP 标准干货箱 · 装不完");
  }
}

TEST(MultiCargo, ExpensiveCompleteFleetStillBeatsOneThatLeavesCargo) {
  // Freight quoted in a small currency unit: 300 000 for one container that
  // takes everything, against a cheap one that cannot.
  PackOptions::Fields f;
  // With a second container allowed, the small type could take more of the cargo. Capped at one,
  // it holds 2 x 2 x 1 = 4 of the 12 cubes, while the large one has room for 20.
  f.maxContainers = 1;
  const std::vector<ContainerSpec> candidates = {container("小柜", 2000, 2000, 1000, 1),
                                                 container("大柜", 5000, 2000, 2000, 300000)};
  const std::vector<PlanItem> items = {PlanItem(kCube, 12)};
  const PackingPlan plan = Plan(candidates, items, options(PackingMode::multiCargo, f));
  EXPECT_EQ(plan.name(), "大柜 · 1 柜 · 最省");
  EXPECT_EQ(alternativeNames(plan), std::vector<std::string>{"小柜 · 装不完"});
}

TEST(MultiCargo, EqualCostsKeepTheCandidateOrder) {
  // Same size and same freight, so nothing but list position can separate the two; an unstable
  // sort could swap them.
  const std::vector<ContainerSpec> candidates = {container("甲", 3000, 2000, 2000, 100),
                                                 container("乙", 3000, 2000, 2000, 100)};
  const std::vector<PlanItem> items = {PlanItem(kCube, 6)};
  const PackingPlan plan = Plan(candidates, items, options(PackingMode::multiCargo));
  EXPECT_EQ(plan.name(), "甲 · 1 柜 · 最省");
  EXPECT_EQ(alternativeNames(plan), std::vector<std::string>{"乙 · 1 柜"});
}

TEST(MultiCargo, JobOverThePlacedBoxLimitFailsBeforeWork) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_40hq")};
  // The lines add up to limit - 10 + 11, one box over the limit. The excess shows only when
  // quantities are summed across items.
  const std::vector<PlanItem> items = {PlanItem(kCube, static_cast<int>(kMaxPlacedBoxes) - 10),
                                       PlanItem(box("b", 100, 100, 100), 11)};
  EXPECT_THROW(Plan(candidates, items, options(PackingMode::multiCargo)), CapacityError);
}

TEST(EmptyJob, IsAnEmptyPlanNamedByTheMode) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp")};
  const std::vector<PlanItem> items = {PlanItem(kCube, 3)};
  const std::vector<std::pair<PackingMode, std::string>> modes = {
      {PackingMode::multiCargo, "多货多柜"},
      {PackingMode::singleCargo, "单货多柜"},
      {PackingMode::volumeRatio, "体积比例"},
      {PackingMode::maxLoad, "尽量装载"}};
  for (const auto& [mode, label] : modes) {
    for (const bool noCandidates : {true, false}) {
      // Either missing input alone must give the empty plan, whose name is the bare mode label
      // with no suffix.
      const PackingPlan plan =
          noCandidates ? Plan({}, items, options(mode)) : Plan(candidates, {}, options(mode));
      EXPECT_EQ(plan.name(), label);
      EXPECT_TRUE(plan.containers().empty());
      EXPECT_TRUE(plan.alternatives().empty());
    }
  }
}

// Seeded mixed jobs: every fleet load is valid and every box is accounted
// for exactly once, placed or left over.
TEST(FillFleet, LoadsAreValidAndCargoIsConserved) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 rng(seed);
    // Bounds are inclusive, so edges run from 300 to 1200 mm and any box fits an empty 3000 x 2000
    // x 2000 container. The standard leaves the distribution's algorithm to the library, so the
    // checks below rely on invariants, not on particular draws.
    std::uniform_int_distribution<int> edge(3, 12);
    std::uniform_int_distribution<int> count(5, 40);
    std::vector<PlanItem> items;
    std::vector<BoxType> types;
    for (int t = 0; t < 3; ++t) {
      types.push_back(
          box("t" + std::to_string(t), edge(rng) * 100, edge(rng) * 100, edge(rng) * 100, 25));
      items.emplace_back(types.back(), count(rng));
    }
    PackOptions::Fields f;
    f.maxContainers = 3;
    const PackOptions opts(f);
    const ContainerSpec c = container("箱", 3000, 2000, 2000);
    for (const bool fromFirst : {false, true}) {
      FillSwitches switches;
      switches.blockFromFirstUnit = fromFirst;
      // Calls the fleet fill directly, without the choice between candidates, so both switch
      // settings are checked on the same cargo.
      const PackingPlan plan = fillFleet(c, items, opts, switches, Stopwatch());
      SCOPED_TRACE("seed " + std::to_string(seed) + (fromFirst ? " from first" : ""));
      ASSERT_FALSE(plan.containers().empty());
      ASSERT_LE(plan.containers().size(), 3u);
      std::map<std::string, int> seen;
      for (std::size_t i = 0; i < plan.containers().size(); ++i) {
        const ContainerLoad& load = plan.containers()[i];
        if (i + 1 < plan.containers().size()) {
          EXPECT_TRUE(load.unplaced().empty());
        }
        EXPECT_EQ(engine_test::validateLoad(load, opts, types, {.exactCounters = false}),
                  std::vector<std::string>{});
        // Placed boxes count one each and leftovers add their remainder, summed over the whole
        // fleet: 25 placed, then 10, with 5 left over must match an order of 40.
        for (const auto& b : load.placed()) ++seen[b.boxId()];
        for (const auto& u : load.unplaced()) seen[u.boxId()] += u.remainder();
      }
      // Indexing the map yields 0 for an id that never appeared, so a cargo line lost entirely
      // fails here too, as does a box counted twice.
      for (const auto& item : items) EXPECT_EQ(seen[item.box().id()], item.quantity());
    }
  }
}

}  // namespace
}  // namespace boxvane::engine
