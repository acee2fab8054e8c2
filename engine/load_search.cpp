/*
 * Lays out the fill runs worth trying for one container, runs them on a work pool and returns the
 * load with the best score. The list of trials is built first and in full, each trial with a gate
 * that ties it to the time budget. bestTrial then calls back with a trial's index, and the
 * callback fills, reports and scores that trial on its own load. The trial count comes from the
 * same list, so it follows a change to the phases by itself.
 */
#include "engine/load_search.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "engine/balance.h"
#include "engine/load_score.h"
#include "engine/trial_list.h"
#include "engine/trial_schedule.h"

namespace boxvane::engine {
namespace {

PackOptions with(const PackOptions& options, PackOptions::Changes changes) {
  return options.copyWith(changes);
}

// A trial's place in the list decides ties, so reordering phases or strategies can change which
// load is returned.
TrialList searchTrials(std::span<const PlanItem> items, const PackOptions& options) {
  TrialList list;
  // An empty item list also gets its one run, so the trial list is never empty.
  if (items.size() < 2) {
    list.add({options, {}}, TrialGate::opensLoop);
    return list;
  }

  using P = PlacementPolicy;
  using S = SortStrategy;
  if (isPrioritised(items, options)) {
    // maxUtilization gets here only through an item with a priority above 0.
    const PackOptions base = options.loadPriority() == LoadPriority::maxUtilization
                                 ? with(options, {.loadPriority = LoadPriority::custom})
                                 : options;
    // No time limit: every run opens its own "loop".
    for (P policy : {P::backFirst, P::bottomBackLeft}) {
      for (S strategy : {S::groupedVolume, S::volumeDesc, S::baseAreaDesc}) {
        list.add({with(base, {.sortStrategy = strategy, .placementPolicy = policy}),
                  FillSwitches::blockFromFirst()},
                 TrialGate::opensLoop);
      }
    }
    return list;
  }

  // Phases of 6, 3, 2 and 2 runs, 13 in all when the budget lasts.
  std::vector<FillTrial> phase;
  for (S strategy : {S::groupedVolume, S::volumeDesc, S::baseAreaDesc, S::heightDesc,
                     S::longestEdgeDesc, S::weightDesc}) {
    phase.push_back({with(options, {.sortStrategy = strategy}), FillSwitches()});
  }
  list.addLoop(std::move(phase));

  // The vector was moved from, so clear() brings it back to a known empty state before reuse.
  phase.clear();
  for (auto& order : searchItemOrders(items)) {
    FillSwitches switches;
    switches.itemOrder = std::move(order);
    phase.push_back({options, std::move(switches)});
  }
  list.addLoop(std::move(phase));

  phase.clear();
  for (S strategy : {S::groupedVolume, S::volumeDesc}) {
    phase.push_back({with(options, {.sortStrategy = strategy}), FillSwitches::noBlock()});
  }
  list.addLoop(std::move(phase));

  phase.clear();
  for (S strategy : {S::groupedVolume, S::volumeDesc}) {
    phase.push_back({with(options, {.sortStrategy = strategy, .placementPolicy = P::backFirst}),
                     FillSwitches()});
  }
  list.addLoop(std::move(phase));
  return list;
}

}  // namespace

bool isPrioritised(std::span<const PlanItem> items, const PackOptions& options) {
  if (options.loadPriority() != LoadPriority::maxUtilization) return true;
  return std::any_of(items.begin(), items.end(),
                     [](const PlanItem& item) { return item.priority() > 0; });
}

// Returns indexes into `items`, which stay where they are. Quantities 5, 9, 5 give the order 1, 0,
// 2: the stable sort keeps the two equal items as listed.
std::vector<std::vector<std::size_t>> searchItemOrders(std::span<const PlanItem> items) {
  auto sortedBy = [&](auto key) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key(items[a]) > key(items[b]); });
    return order;
  };
  return {
      sortedBy([](const PlanItem& i) { return i.box().loadVolumeMm3() * i.quantity(); }),
      sortedBy([](const PlanItem& i) { return i.box().grossWeightKg() * i.quantity(); }),
      sortedBy([](const PlanItem& i) { return static_cast<double>(i.quantity()); }),
  };
}

ContainerLoad searchContainer(const ContainerSpec& container, std::span<const PlanItem> items,
                              const PackOptions& options, const Stopwatch& watch,
                              const TrialObserver& observer, GeometryKind geometry, WorkPool& pool,
                              SearchMeter* meter) {
  const TrialList list = searchTrials(items, options);
  return bestTrial<ContainerLoad>(
      pool, list.gates, {.watch = watch, .budgetMs = options.timeBudgetMs()},
      [&](std::size_t i) {
        // Runs on different threads only read the shared list; each fills a load of its own.
        const FillTrial& trial = list.trials[i];
        ContainerLoad load =
            fillContainer(container, items, trial.options, trial.switches, geometry, meter);
        if (observer) observer(trial, load);
        // Score and offset must be taken before the load is moved into the result.
        const std::int64_t score = loadScore(load);
        // With balancing off every trial carries 0.0, which leaves equal scores to the list order.
        const double tieBreak = options.balanceCentreOfGravity() ? balanceOffset(load) : 0.0;
        return ScoredResult<ContainerLoad>{std::move(load), score, tieBreak};
      },
      meter);
}

std::size_t containerTrialCount(std::span<const PlanItem> items, const PackOptions& options) {
  return searchTrials(items, options).trials.size();
}

ContainerLoad searchContainer(const ContainerSpec& container, std::span<const PlanItem> items,
                              const PackOptions& options, const Stopwatch& watch,
                              const TrialObserver& observer, const EngineTuning& tuning) {
  // This pool lives for one search only; callers with many searches can share one through the
  // other overload.
  WorkPool pool(threadCount(tuning));
  return searchContainer(container, items, options, watch, observer, tuning.geometry, pool);
}

}  // namespace boxvane::engine
