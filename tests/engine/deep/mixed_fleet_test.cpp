// multiCargo at level 4: fleets of several container types, offered first
// only when they ship the cargo for less than every fleet of one type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/plan_job.h"
#include "engine/plan_score.h"
#include "tests/engine/modes_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine::deep {
namespace {

using modes_test::box;
using modes_test::container;

const BoxType kCube = box("cube", 1000, 1000, 1000);

PackOptions multiCargo(int level) {
  PackOptions::Fields f;
  f.mode = PackingMode::multiCargo;
  f.computeLevel = level;
  f.minSupportRatio = 1.0;
  return PackOptions(f);
}

std::vector<std::string> alternativeNames(const PackingPlan& plan) {
  std::vector<std::string> names;
  for (const auto& alt : plan.alternatives()) names.push_back(alt.name());
  return names;
}

// Every container of the plan and of its alternatives passes the validator,
// and each fleet takes every box.
void expectValidFleets(const PackingPlan& plan, const PackOptions& options, int boxes) {
  std::vector<const PackingPlan*> fleets{&plan};
  for (const auto& alt : plan.alternatives()) fleets.push_back(&alt);
  for (const PackingPlan* fleet : fleets) {
    SCOPED_TRACE(fleet->name());
    EXPECT_EQ(fleet->placedCount(), boxes);
    EXPECT_EQ(fleet->unplacedCount(), 0);
    for (const auto& load : fleet->containers()) {
      EXPECT_FALSE(load.placed().empty());
      EXPECT_EQ(engine_test::validateLoad(load, options, std::vector<BoxType>{kCube}),
                std::vector<std::string>{});
    }
  }
}

// 大柜 (2 x 1 x 1 m) holds two cubes of 1 m for 1000, 小柜 (1 x 1 x 1 m) one.
// Five cubes: three 大柜 cost 3000; at 600 a 小柜, two 大柜 and one 小柜 cost
// 2600, the least any fleet can (every other mix costs 2800 or more). At
// 1000 a 小柜 the mix costs 3000, no less than three 大柜, and is not
// offered; four cubes fill two 大柜 exactly, with nothing to mix.
TEST(MixedFleet, AMixOfTypesComesFirstExactlyWhenItShipsForLess) {
  struct Case {
    const char* name;
    double smallFreight;
    int cubes;
    std::string first;
    std::vector<std::string> alternatives;
    std::vector<std::string> loads;
    double cost;
  };
  const std::vector<Case> cases = {
      {"mix cheaper", 600, 5, "大柜 × 2 + 小柜 × 1 · 最省", {"大柜 · 3 柜", "小柜 · 5 柜"},
       {"大柜", "大柜", "小柜"}, 2600},
      {"mix as dear", 1000, 5, "大柜 · 3 柜 · 最省", {"小柜 · 5 柜"}, {"大柜", "大柜", "大柜"},
       3000},
      {"nothing left over", 600, 4, "大柜 · 2 柜 · 最省", {"小柜 · 4 柜"}, {"大柜", "大柜"},
       2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ContainerSpec> candidates = {container("大柜", 2000, 1000, 1000, 1000),
                                                   container("小柜", 1000, 1000, 1000,
                                                             c.smallFreight)};
    const std::vector<PlanItem> items = {PlanItem(kCube, c.cubes)};
    const PackOptions options = multiCargo(4);
    const PackingPlan plan = Plan(candidates, items, options, {}, {.threads = 2, .deepEffort = 2});
    EXPECT_EQ(plan.name(), c.first);
    EXPECT_EQ(alternativeNames(plan), c.alternatives);
    EXPECT_EQ(modes_test::loadNames(plan), c.loads);
    EXPECT_DOUBLE_EQ(freightCost(plan).fleet, c.cost);
    expectValidFleets(plan, options, c.cubes);
    // Never dearer than level 3's cheapest fleet.
    const PackingPlan three = Plan(candidates, items, multiCargo(3));
    EXPECT_FALSE(freightCost(three) < freightCost(plan));
  }
}

// The part a fleet of the cheaper type cannot hold in whole containers goes
// to the other type: 小柜 (1 m cube, 450) is the cheapest per cube, 中柜
// (2 x 1 x 1 m, 800) holds two. Seven cubes in 小柜 alone cost 3150, in
// 中柜 alone 3200 (four); 中柜 x 3 + 小柜 x 1 costs 2850, the least any
// fleet can.
TEST(MixedFleet, TheRestOfEitherTypeMayGoToTheOther) {
  const std::vector<ContainerSpec> candidates = {container("小柜", 1000, 1000, 1000, 450),
                                                 container("中柜", 2000, 1000, 1000, 800)};
  const std::vector<PlanItem> items = {PlanItem(kCube, 7)};
  const PackOptions options = multiCargo(4);
  const PackingPlan plan = Plan(candidates, items, options, {}, {.threads = 2, .deepEffort = 2});
  EXPECT_EQ(plan.name(), "中柜 × 3 + 小柜 × 1 · 最省");
  EXPECT_EQ(alternativeNames(plan), (std::vector<std::string>{"小柜 · 7 柜", "中柜 · 4 柜"}));
  EXPECT_DOUBLE_EQ(freightCost(plan).fleet, 2850);
  expectValidFleets(plan, options, 7);
}

// The mixed fleet is a search result like any other: the same with one
// thread and with four. About 39 m3 of cartons: two 长柜 (33 m3) cost
// 6000, three 短柜 (16.6 m3) 5100, one of each 4700.
TEST(MixedFleet, TheSameJobGivesTheSameMixedFleetOnOneAndFourThreads) {
  const std::vector<ContainerSpec> candidates = {
      container("长柜", 5900, 2350, 2390, 3000), container("短柜", 2950, 2350, 2390, 1700)};
  const std::vector<PlanItem> items = {PlanItem(box("p", 470, 330, 280), 600),
                                       PlanItem(box("q", 610, 420, 390), 130)};
  const PackOptions options = multiCargo(4);
  const PackingPlan one = Plan(candidates, items, options, {}, {.threads = 1, .deepEffort = 2});
  const PackingPlan four = Plan(candidates, items, options, {}, {.threads = 4, .deepEffort = 2});
  EXPECT_EQ(one.name(), four.name());
  EXPECT_EQ(one.name(), "长柜 × 1 + 短柜 × 1 · 最省");
  EXPECT_EQ(one.containers(), four.containers());
  EXPECT_EQ(alternativeNames(one), alternativeNames(four));
  EXPECT_EQ(one.unplacedCount(), 0);
  const PackingPlan three = Plan(candidates, items, multiCargo(3));
  EXPECT_FALSE(freightCost(three) < freightCost(one));
}

}  // namespace
}  // namespace boxvane::engine::deep
