// multiCargo at level 4 with time for only part of the work: the fleet of
// the type likely cheapest is searched first, so that with time for a
// single fleet the answer is still no dearer than level 3's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/plan_job.h"
#include "engine/plan_score.h"
#include "tests/engine/deep/held_clock.h"
#include "tests/engine/modes_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine::deep {
namespace {

using modes_test::box;
using modes_test::builtIn;

PackOptions multiCargoAt(int level) {
  PackOptions::Fields f = modes_test::options(PackingMode::multiCargo).fields();
  f.computeLevel = level;
  f.timeBudgetMs = 20'000;
  return PackOptions(f);
}

struct Case {
  const char* name;
  std::vector<std::string> candidates;  // in the job's order
  int cartons;                          // of 600 x 400 x 400 mm
  std::string cheapest;                 // the type of level 3's fleet
};

// 300 cartons (28.8 m3) fill a 20'GP to 87 %, more than its shape lets in:
// one 40'HQ ships them for less than two 20'GP. 100 cartons go in one 20'GP.
const Case kCases[] = {
    {"the cheaper type listed last", {"iso_20gp", "iso_40hq"}, 300, "iso_40hq"},
    {"the cheaper type listed first", {"iso_40hq", "iso_20gp"}, 100, "iso_20gp"},
};

TEST(DeepFleetTime, WithTimeForOneFleetTheAnswerIsNoDearerThanLevel3s) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<ContainerSpec> candidates;
    for (const std::string& id : c.candidates) candidates.push_back(builtIn(id));
    const std::vector<PlanItem> items{PlanItem(box("carton", 600, 400, 400), c.cartons)};

    PackOptions::Fields unlimited = multiCargoAt(3).fields();
    unlimited.timeBudgetMs = 600'000;
    const PackingPlan three = Plan(candidates, items, PackOptions(unlimited), {}, {.threads = 2});
    ASSERT_EQ(three.containers().front().container().id(), c.cheapest);

    // The time runs out at the end of the first level-3 trial.
    HeldClock clock;
    const ScopedClock scoped(clock);
    int reports = 0;
    const SearchHooks hooks{.onTrial = [&](const TrialReport&) {
      ++reports;
      clock.micros = 1'000'000'000;
    }};
    const PackOptions options = multiCargoAt(4);
    const PackingPlan four = Plan(candidates, items, options, hooks, {.threads = 2});
    EXPECT_GE(reports, 1);
    EXPECT_EQ(four.unplacedCount(), 0);
    EXPECT_FALSE(freightCost(three) < freightCost(four))
        << freightCost(four).fleet << " against level 3's " << freightCost(three).fleet;
    const std::vector<BoxType> types{items.front().box()};
    for (const ContainerLoad& load : four.containers()) {
      EXPECT_EQ(load.container().id(), c.cheapest);
      EXPECT_EQ(engine_test::validateLoad(load, options, types,
                                          {.exactCounters = false}),
                std::vector<std::string>{});
    }
  }
}

// 280 cartons are 81 % of a 20'GP, more than its shape lets in: the fleet
// needs two, though the cargo's volume says one. With a clock that moves on
// by a tick at every reading, the time runs out in the level-3 fleet
// (before or after its first trial ends) and in the deep fleet, before it
// begins or in its first container; wherever it does, the answer must take
// everything, for no more than level 3's fleet.
TEST(DeepFleetTime, TimeRunningOutInTheFleetLeavesNoCargoBehind) {
  const std::vector<ContainerSpec> candidates{builtIn("iso_20gp")};
  const std::vector<PlanItem> items{PlanItem(box("carton", 600, 400, 400), 280)};
  PackOptions::Fields unlimited = multiCargoAt(3).fields();
  unlimited.timeBudgetMs = 600'000;
  const PackingPlan three = Plan(candidates, items, PackOptions(unlimited), {}, {.threads = 1});
  ASSERT_EQ(three.unplacedCount(), 0);

  const PackOptions options = multiCargoAt(4);
  const std::vector<BoxType> types{items.front().box()};
  // Milliseconds per reading: the 20 s run out after 40 to 10 readings.
  for (const std::int64_t tickMs : {500, 700, 900, 1000, 1100, 1200, 1300, 1400, 1600, 2000}) {
    SCOPED_TRACE(tickMs);
    HeldClock clock;
    clock.tick = tickMs * 1000;
    const ScopedClock scoped(clock);
    const PackingPlan four = Plan(candidates, items, options, {}, {.threads = 1});
    EXPECT_EQ(four.unplacedCount(), 0);
    EXPECT_FALSE(freightCost(three) < freightCost(four))
        << freightCost(four).fleet << " against level 3's " << freightCost(three).fleet;
    for (const ContainerLoad& load : four.containers()) {
      EXPECT_EQ(engine_test::validateLoad(load, options, types, {.exactCounters = false}),
                std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace boxvane::engine::deep
