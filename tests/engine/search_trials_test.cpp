// The one-container search: which fill runs it makes, in which order, how the
// time budget ends its phases, and which load it keeps.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/load_score.h"
#include "engine/load_search.h"
#include "tests/engine/fill_test_support.h"

namespace boxvane::engine {
namespace {

using engine_test::makeBox;
using engine_test::makeContainer;
using engine_test::SteppingClock;
using P = PlacementPolicy;
using S = SortStrategy;

// The settings that tell one fill run from another, copied out so that lists of runs can be
// compared whole. The order is empty when a run is given no item order of its own.
struct TrialView {
  S strategy;
  P policy;
  LoadPriority priority;
  bool block;
  bool fromFirst;
  std::optional<std::vector<std::size_t>> order;
  bool operator==(const TrialView&) const = default;
};

// Makes a failed comparison readable. Only departures are spelled out: block shows when it is off,
// the first unit when it is on.
std::ostream& operator<<(std::ostream& os, const TrialView& t) {
  os << memberName(t.strategy) << "/" << memberName(t.policy) << "/" << memberName(t.priority)
     << (t.block ? "" : "/no block") << (t.fromFirst ? "/first unit" : "");
  if (t.order) {
    os << "/order";
    for (auto i : *t.order) os << " " << i;
  }
  return os;
}

// Both lists grow together, so index i in each belongs to the same run.
struct Recorder {
  std::vector<TrialView> trials;
  std::vector<ContainerLoad> loads;
  const SteppingClock* clock = nullptr;
  std::int64_t trialMicros = 0;  // how long each run seems to take

  TrialObserver observer() {
    // The lambda holds this recorder's address, so the recorder must stay in place until the
    // search returns.
    return [this](const FillTrial& t, const ContainerLoad& load) {
      trials.push_back({t.options.sortStrategy(), t.options.placementPolicy(),
                        t.options.loadPriority(), t.switches.block, t.switches.blockFromFirstUnit,
                        t.switches.itemOrder});
      loads.push_back(load);
      // Time moves after the run has been noted, so a run's cost shows in the elapsed time once it
      // is over.
      if (clock) clock->advance(trialMicros);
    };
  }
};

const ContainerSpec kRoom = makeContainer({.length = 3000, .width = 2000, .height = 2000});

// Three lines whose item orders differ: by total volume 0, 2, 1; by total
// weight 1, 0, 2; by quantity 2, 0, 1.
std::vector<PlanItem> threeItems(int firstPriority = 0) {
  // Volumes total 1.44, 0.054 and 0.216 cubic metres, weights 30, 400 and 6, quantities 3, 2 and
  // 6. No two measures give the same order, so a mix-up between them would show.
  return {PlanItem(makeBox("big", {1000, 800, 600}, 10), 3, firstPriority),
          PlanItem(makeBox("dense", {300, 300, 300}, 200), 2),
          PlanItem(makeBox("small", {400, 300, 300}, 1), 6)};
}

PackOptions options(PackOptions::Fields f = {}) { return PackOptions(f); }

// With one item there is no order among items to vary, so one run is expected, with the strategy
// and priority passed on unchanged.
TEST(Search, SingleItemIsOneRunAsGiven) {
  const std::vector<PlanItem> items{PlanItem(makeBox("one", {500, 500, 500}), 7)};
  for (S strategy : {S::groupedVolume, S::weightDesc, S::priorityThenVolume}) {
    SCOPED_TRACE(memberName(strategy));
    Recorder recorder;
    const PackOptions opts =
        options({.sortStrategy = strategy, .loadPriority = LoadPriority::custom});
    searchContainer(kRoom, items, opts, Stopwatch(), recorder.observer());
    ASSERT_EQ(recorder.trials.size(), 1u);
    EXPECT_EQ(recorder.trials[0],
              (TrialView{strategy, P::bottomBackLeft, LoadPriority::custom, true, false, {}}));
  }
}

TEST(Search, PrioritisedRunsSixTrialsFromTheFirstUnit) {
  struct Case {
    const char* name;
    LoadPriority given;
    int firstPriority;
    LoadPriority used;
  };
  // The first case shows that a priority on an item is enough to leave maxUtilization; the other
  // two have no item priority and keep the load priority they were given.
  const Case cases[] = {
      {"a priority turns maxUtilization into custom", LoadPriority::maxUtilization, 1,
       LoadPriority::custom},
      {"heavyFirst stays", LoadPriority::heavyFirst, 0, LoadPriority::heavyFirst},
      {"inputOrder stays", LoadPriority::inputOrder, 0, LoadPriority::inputOrder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    searchContainer(kRoom, threeItems(c.firstPriority), options({.loadPriority = c.given}),
                    Stopwatch(), recorder.observer());
    // Three strategies run under backFirst, then the same three under bottomBackLeft. The order
    // matters because the earliest of equal loads is kept.
    const std::vector<TrialView> expected{
        {S::groupedVolume, P::backFirst, c.used, true, true, {}},
        {S::volumeDesc, P::backFirst, c.used, true, true, {}},
        {S::baseAreaDesc, P::backFirst, c.used, true, true, {}},
        {S::groupedVolume, P::bottomBackLeft, c.used, true, true, {}},
        {S::volumeDesc, P::bottomBackLeft, c.used, true, true, {}},
        {S::baseAreaDesc, P::bottomBackLeft, c.used, true, true, {}},
    };
    EXPECT_EQ(recorder.trials, expected);
  }
}

// With priority 1 on the smallest line, its boxes load first.
TEST(Search, HigherPriorityLoadsFirst) {
  std::vector<PlanItem> items{PlanItem(makeBox("big", {1000, 800, 600}), 3),
                              PlanItem(makeBox("small", {400, 300, 300}), 4, 1)};
  const ContainerLoad load = searchContainer(kRoom, items, options());
  // All seven boxes must fit, so the test is about order and not about what was left out; it also
  // guards the indexing below.
  ASSERT_EQ(load.placed().size(), 7u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(load.placed()[i].boxId(), "small");
}

std::vector<TrialView> allUnprioritisedTrials(P policy) {
  const LoadPriority lp = LoadPriority::maxUtilization;
  // Four phases in order: indexes 0 to 5 vary the strategy, 6 to 8 the item order, 9 and 10 switch
  // blocks off, 11 and 12 use backFirst whatever policy was given. The item orders are those of
  // threeItems(), and the budget cases point into this list, so a new row shifts their indexes.
  return {
      {S::groupedVolume, policy, lp, true, false, {}},
      {S::volumeDesc, policy, lp, true, false, {}},
      {S::baseAreaDesc, policy, lp, true, false, {}},
      {S::heightDesc, policy, lp, true, false, {}},
      {S::longestEdgeDesc, policy, lp, true, false, {}},
      {S::weightDesc, policy, lp, true, false, {}},
      {S::volumeDesc, policy, lp, true, false, std::vector<std::size_t>{0, 2, 1}},
      {S::volumeDesc, policy, lp, true, false, std::vector<std::size_t>{1, 0, 2}},
      {S::volumeDesc, policy, lp, true, false, std::vector<std::size_t>{2, 0, 1}},
      {S::groupedVolume, policy, lp, false, false, {}},
      {S::volumeDesc, policy, lp, false, false, {}},
      {S::groupedVolume, P::backFirst, lp, true, false, {}},
      {S::volumeDesc, P::backFirst, lp, true, false, {}},
  };
}

TEST(Search, UnprioritisedPhasesWithinTheBudget) {
  for (P policy : {P::bottomBackLeft, P::tightest}) {
    SCOPED_TRACE(memberName(policy));
    Recorder recorder;
    // The recorder is not given this clock, so no run seems to take time and every phase
    // completes.
    const SteppingClock clock(0);
    searchContainer(kRoom, threeItems(), options({.placementPolicy = policy}), Stopwatch(clock),
                    recorder.observer());
    EXPECT_EQ(recorder.trials, allUnprioritisedTrials(policy));
  }
}

struct BudgetCase {
  const char* name;
  int budgetMs;
  std::int64_t trialMs;
  std::vector<std::size_t> trials;  // indexes into the full trial list
};

// The clock moves only while a run "works"; a phase ends after the run that
// takes the elapsed time past the budget, and every phase runs once.
TEST(Search, TimeBudgetEndsEachPhase) {
  // Runs of 10 ms against a budget of 25 reach 30 after the third, which ends the first phase; the
  // later phases still make their first run, at 6, 9 and 11. Against 75 the eighth run reaches 80,
  // so index 8 is dropped. Thirteen runs of 1 ms end at exactly 13, which is not past the budget.
  const BudgetCase cases[] = {
      {"never reached", 20000, 1000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"equal is not past", 13, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"spent by the first run", 5, 6, {0, 6, 9, 11}},
      {"zero budget", 0, 1, {0, 6, 9, 11}},
      {"past after three runs", 25, 10, {0, 1, 2, 6, 9, 11}},
      {"past in the second phase", 75, 10, {0, 1, 2, 3, 4, 5, 6, 7, 9, 11}},
  };
  const auto all = allUnprioritisedTrials(P::bottomBackLeft);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SteppingClock clock(0);
    Recorder recorder;
    recorder.clock = &clock;
    // The cases give milliseconds, the clock advances in microseconds.
    recorder.trialMicros = c.trialMs * 1000;
    PackOptions::Fields f;
    f.timeBudgetMs = c.budgetMs;
    searchContainer(kRoom, threeItems(), PackOptions(f), Stopwatch(clock), recorder.observer());
    std::vector<TrialView> expected;
    // Expected runs are picked from the full list, so a budget may drop runs but not change or
    // reorder them.
    for (std::size_t i : c.trials) expected.push_back(all[i]);
    EXPECT_EQ(recorder.trials, expected);
  }
}

// The kept load has the lowest score; on equal scores the earliest run's.
TEST(Search, KeepsTheLowestScoreEarliestFirst) {
  const std::vector<std::vector<PlanItem>> jobs{
      threeItems(),
      threeItems(2),
      {PlanItem(makeBox("a", {1200, 1000, 900}), 5), PlanItem(makeBox("b", {700, 650, 500}), 9)},
  };
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    SCOPED_TRACE(j);
    Recorder recorder;
    const ContainerLoad best = searchContainer(kRoom, jobs[j], options(),
                                               Stopwatch(SteppingClock(0)), recorder.observer());
    // The search below starts from index 0, which needs at least one load.
    ASSERT_FALSE(recorder.loads.empty());
    std::size_t expected = 0;
    for (std::size_t i = 1; i < recorder.loads.size(); ++i) {
      // The strict comparison leaves the earlier index in place on a tie; with <= the last of
      // equal loads would be expected.
      if (loadScore(recorder.loads[i]) < loadScore(recorder.loads[expected])) expected = i;
    }
    EXPECT_EQ(best, recorder.loads[expected]);
  }
}

TEST(Search, ItemOrdersAreStable) {
  const BoxType box = makeBox("same", {500, 500, 500}, 5);
  // All boxes have the same volume and weight, so the quantities 2, 2 and 3 decide each total.
  // Item 2 leads by volume, weight and count alike, while items 0 and 1 tie and must keep their
  // input order, giving 2, 0, 1 three times.
  const std::vector<PlanItem> items{
      PlanItem(box, 2), PlanItem(makeBox("other", {500, 500, 500}, 5), 2), PlanItem(box, 3)};
  const auto orders = searchItemOrders(items);
  ASSERT_EQ(orders.size(), 3u);
  for (const auto& order : orders) EXPECT_EQ(order, (std::vector<std::size_t>{2, 0, 1}));
}

}  // namespace
}  // namespace boxvane::engine
