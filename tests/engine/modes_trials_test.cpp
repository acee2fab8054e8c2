// Which trials the fleet search runs: the full and the reduced lists, the
// prioritised list, and the time budget on each loop.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/multi_container.h"
#include "engine/plan_job.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::engine {
namespace {

using modes_test::box;
using modes_test::builtIn;
using modes_test::options;

// Cargo that packs in no time whatever the trial: a type too long for any
// container is dropped after one failed try, and one small box is placed.
std::vector<PlanItem> cheapJob(int oversized, int smallPriority = 0) {
  return {PlanItem(box("long", 20000, 500, 500), oversized),
          PlanItem(box("small", 500, 500, 500), 1, smallPriority)};
}

using TrialKey = std::tuple<PlacementPolicy, SortStrategy, LoadPriority, bool, bool, bool>;

TrialKey keyOf(const FillTrial& t) {
  return {t.options.placementPolicy(),   t.options.sortStrategy(),
          t.options.loadPriority(),      t.switches.block,
          t.switches.blockFromFirstUnit, t.switches.itemOrder.has_value()};
}

std::vector<TrialKey> trialsOf(const std::vector<PlanItem>& items, const PackOptions& opts) {
  std::vector<TrialKey> trials;
  searchFleet(builtIn("iso_20gp"), items, opts,
              [&](const FillTrial& t, const PackingPlan&) { trials.push_back(keyOf(t)); });
  return trials;
}

constexpr auto kBbl = PlacementPolicy::bottomBackLeft;
constexpr auto kBack = PlacementPolicy::backFirst;
constexpr auto kGv = SortStrategy::groupedVolume;
constexpr auto kVol = SortStrategy::volumeDesc;
constexpr auto kMax = LoadPriority::maxUtilization;
constexpr auto kCustom = LoadPriority::custom;

TEST(FleetSearch, JobsOverFourThousandBoxesRunTheReducedList) {
  struct Case {
    const char* what;
    int oversized;
    int priority;
    std::vector<TrialKey> expected;
  };
  const std::vector<Case> cases = {
      {"4001 boxes, unprioritised: two strategies with the options' policy",
       4000,
       0,
       {{kBbl, kGv, kMax, true, false, false}, {kBbl, kVol, kMax, true, false, false}}},
      {"4001 boxes, prioritised: backFirst only, two strategies, block from the first unit",
       4000,
       1,
       {{kBack, kGv, kCustom, true, true, false}, {kBack, kVol, kCustom, true, true, false}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trialsOf(cheapJob(c.oversized, c.priority), PackOptions()), c.expected) << c.what;
  }
}

TEST(FleetSearch, TrialCountsByJobSize) {
  struct Case {
    const char* what;
    std::vector<PlanItem> items;
    std::size_t trials;
  };
  const std::vector<Case> cases = {
      {"one item: a single trial", {PlanItem(box("a", 500, 500, 500), 4000)}, 1},
      {"4000 boxes, unprioritised: every phase", cheapJob(3999), 6 + 3 + 2 + 2 + 2 + 2 + 3},
      {"4001 boxes, unprioritised", cheapJob(4000), 2},
      {"4000 boxes, prioritised: two policies by three strategies", cheapJob(3999, 1), 6},
      {"4001 boxes, prioritised", cheapJob(4000, 1), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trialsOf(c.items, PackOptions()).size(), c.trials) << c.what;
  }
}

TEST(FleetSearch, FullUnprioritisedListInOrder) {
  const std::vector<TrialKey> trials = trialsOf(cheapJob(10), PackOptions());
  ASSERT_EQ(trials.size(), 20u);
  const std::vector<SortStrategy> firstPhase = {kGv,
                                                kVol,
                                                SortStrategy::baseAreaDesc,
                                                SortStrategy::heightDesc,
                                                SortStrategy::longestEdgeDesc,
                                                SortStrategy::weightDesc};
  for (std::size_t i = 0; i < firstPhase.size(); ++i) {
    EXPECT_EQ(trials[i], TrialKey(kBbl, firstPhase[i], kMax, true, false, false)) << i;
  }
  const std::vector<TrialKey> rest = {
      {kBbl, kVol, kMax, true, false, true},   {kBbl, kVol, kMax, true, false, true},
      {kBbl, kVol, kMax, true, false, true},   {kBbl, kGv, kMax, false, false, false},
      {kBbl, kVol, kMax, false, false, false}, {kBack, kGv, kMax, true, false, false},
      {kBack, kVol, kMax, true, false, false}, {kBbl, kGv, kMax, true, true, false},
      {kBbl, kVol, kMax, true, true, false},   {kBack, kVol, kMax, true, true, false},
      {kBbl, kVol, kMax, true, true, false},   {kBbl, kVol, kMax, true, true, true},
      {kBbl, kVol, kMax, true, true, true},    {kBbl, kVol, kMax, true, true, true}};
  EXPECT_EQ(std::vector<TrialKey>(trials.begin() + 6, trials.end()), rest);
}

TEST(FleetSearch, SpentBudgetLeavesOneTrialPerLoop) {
  // Every reading of the racing clock is a second later, past a 1 ms budget.
  struct Case {
    const char* what;
    std::vector<PlanItem> items;
    std::size_t trials;
  };
  const std::vector<Case> cases = {
      {"unprioritised: the first trial of each of the seven loops", cheapJob(10), 7},
      {"prioritised: the outer loop stops with the inner one", cheapJob(10, 1), 1},
      {"large: the one loop", cheapJob(4000), 1},
  };
  PackOptions::Fields f;
  f.timeBudgetMs = 1;
  for (const auto& c : cases) {
    const modes_test::RacingClock clock(1000);
    const ScopedClock scoped(clock);
    EXPECT_EQ(trialsOf(c.items, PackOptions(f)).size(), c.trials) << c.what;
  }
}

TEST(FleetSearch, ProgressHookReportsEachTrialPerContainerType) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  std::vector<std::pair<std::string, int>> reports;
  SearchHooks hooks{.onTrial = [&](const TrialReport& r) {
    reports.emplace_back(std::string(r.container), r.trial);
    EXPECT_EQ(r.bestContainers, 1);
    EXPECT_EQ(r.bestUnplaced, 4000);
  }};
  Plan(candidates, cheapJob(4000), options(PackingMode::multiCargo), hooks);
  const std::vector<std::pair<std::string, int>> expected = {
      {"20'GP 标准干货箱", 1},
      {"20'GP 标准干货箱", 2},
      {"40'HQ 高柜", 1},
      {"40'HQ 高柜", 2}};
  EXPECT_EQ(reports, expected);
}

TEST(FleetSearch, KeepsTheLowestScoreAndReportsTheRunningStopwatch) {
  // The clock moves 5 ms per reading: the fleet's computeMs is the search's
  // elapsed time when its trial ended, so later trials read more.
  const modes_test::RacingClock clock(5);
  const ScopedClock scoped(clock);
  std::vector<std::int64_t> readings;
  const PackingPlan best = searchFleet(
      builtIn("iso_20gp"), cheapJob(10), PackOptions(),
      [&](const FillTrial&, const PackingPlan& p) { readings.push_back(p.computeMs()); });
  ASSERT_EQ(readings.size(), 20u);
  for (std::size_t i = 1; i < readings.size(); ++i) EXPECT_GT(readings[i], readings[i - 1]);
  // All trials are equally good here: the first one is kept.
  EXPECT_EQ(best.computeMs(), readings.front());
}

}  // namespace
}  // namespace boxvane::engine
