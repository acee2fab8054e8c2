// Which trials the fleet search runs: the full and the reduced lists, the
// prioritised list, and the time budget on each loop.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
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

// The trials a fleet search ran; with threads, in the order they ended.
std::vector<TrialKey> trialsOf(const std::vector<PlanItem>& items, const PackOptions& opts,
                               int threads = 1) {
  std::mutex mutex;
  std::vector<TrialKey> trials;
  searchFleet(builtIn("iso_20gp"), items, opts,
              [&](const FillTrial& t, const PackingPlan&) {
                const std::lock_guard lock(mutex);
                trials.push_back(keyOf(t));
              },
              {.threads = threads});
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
  // In parallel too: no trial after a loop's first may start once the
  // budget is spent, so the same trials run.
  for (const int threads : {1, 4}) {
    for (const auto& c : cases) {
      const modes_test::RacingClock clock(1000);
      const ScopedClock scoped(clock);
      EXPECT_EQ(trialsOf(c.items, PackOptions(f), threads).size(), c.trials)
          << c.what << ", " << threads << " threads";
    }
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
      {"20'GP 标准干货箱", 1}, {"20'GP 标准干货箱", 2}, {"40'HQ 高柜", 1}, {"40'HQ 高柜", 2}};
  EXPECT_EQ(reports, expected);
}

// With threads the hook comes from the pool, one call at a time: each
// container type still counts its trials 1, 2, 3, ... and reports them all.
TEST(FleetSearch, ProgressHookInParallelCountsEachTypesTrialsInTurn) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  std::map<std::string, std::vector<int>> trials;
  std::atomic<int> inside = 0;
  bool overlapped = false;
  SearchHooks hooks{.onTrial = [&](const TrialReport& r) {
    if (++inside > 1) overlapped = true;
    trials[std::string(r.container)].push_back(r.trial);
    --inside;
  }};
  Plan(candidates, cheapJob(10), options(PackingMode::multiCargo), hooks, {.threads = 4});
  EXPECT_FALSE(overlapped);
  ASSERT_EQ(trials.size(), 2u);
  for (const auto& [name, counts] : trials) {
    ASSERT_EQ(counts.size(), 20u) << name;
    for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], int(i) + 1) << name;
  }
}

struct Stopped {};

// The stop hook of the app's worker throws from the pool threads; the
// computation ends with that exception, one by one or in parallel.
TEST(FleetSearch, AThrowingHookStopsThePlan) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  for (const PackingMode mode : {PackingMode::multiCargo, PackingMode::maxLoad}) {
    for (const int threads : {1, 4}) {
      SCOPED_TRACE(std::string(memberName(mode)) + ", " + std::to_string(threads) + " threads");
      int reports = 0;
      SearchHooks hooks{.onTrial = [&](const TrialReport&) {
        if (++reports >= 3) throw Stopped();
      }};
      EXPECT_THROW(Plan(candidates, cheapJob(10), options(mode), hooks, {.threads = threads}),
                   Stopped);
      // Beyond the third, only trials already running when a search stopped
      // report, and at most one per thread slips into a search not stopped
      // yet before its own first report stops it.
      EXPECT_GE(reports, 3);
      EXPECT_LE(reports, 2 + 2 * threads);
    }
  }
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
