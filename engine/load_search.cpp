#include "engine/load_search.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "engine/load_score.h"

namespace boxvane::engine {
namespace {

// The best load so far; the earlier trial keeps its place on equal scores.
class BestLoad {
 public:
  BestLoad(const ContainerSpec& container, std::span<const PlanItem> items,
           const TrialObserver& observer)
      : container_(container), items_(items), observer_(observer) {}

  void run(const FillTrial& trial) {
    ContainerLoad load = fillContainer(container_, items_, trial.options, trial.switches);
    if (observer_) observer_(trial, load);
    const std::int64_t score = loadScore(load);
    if (!best_ || score < score_) {
      best_ = std::move(load);
      score_ = score;
    }
  }

  ContainerLoad take() { return std::move(*best_); }

 private:
  const ContainerSpec& container_;
  std::span<const PlanItem> items_;
  const TrialObserver& observer_;
  std::optional<ContainerLoad> best_;
  std::int64_t score_ = 0;
};

PackOptions with(const PackOptions& options, PackOptions::Changes changes) {
  return options.copyWith(changes);
}

FillSwitches blockFromFirstUnit() {
  FillSwitches switches;
  switches.blockFromFirstUnit = true;
  return switches;
}

FillSwitches withoutBlock() {
  FillSwitches switches;
  switches.block = false;
  return switches;
}

// Runs the trials in order until one ends past the time budget.
void runPhase(BestLoad& best, const std::vector<FillTrial>& trials, const Stopwatch& watch,
              int budgetMs) {
  for (const auto& trial : trials) {
    best.run(trial);
    if (watch.elapsedMs() > budgetMs) return;
  }
}

}  // namespace

bool isPrioritised(std::span<const PlanItem> items, const PackOptions& options) {
  if (options.loadPriority() != LoadPriority::maxUtilization) return true;
  return std::any_of(items.begin(), items.end(),
                     [](const PlanItem& item) { return item.priority() > 0; });
}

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
                              const TrialObserver& observer) {
  BestLoad best(container, items, observer);
  if (items.size() < 2) {
    best.run({options, {}});
    return best.take();
  }

  using P = PlacementPolicy;
  using S = SortStrategy;
  if (isPrioritised(items, options)) {
    const PackOptions base = options.loadPriority() == LoadPriority::maxUtilization
                                 ? with(options, {.loadPriority = LoadPriority::custom})
                                 : options;
    for (P policy : {P::backFirst, P::bottomBackLeft}) {
      for (S strategy : {S::groupedVolume, S::volumeDesc, S::baseAreaDesc}) {
        best.run({with(base, {.sortStrategy = strategy, .placementPolicy = policy}),
                  blockFromFirstUnit()});
      }
    }
    return best.take();
  }

  const int budget = options.timeBudgetMs();
  std::vector<FillTrial> phase;
  for (S strategy : {S::groupedVolume, S::volumeDesc, S::baseAreaDesc, S::heightDesc,
                     S::longestEdgeDesc, S::weightDesc}) {
    phase.push_back({with(options, {.sortStrategy = strategy}), FillSwitches()});
  }
  runPhase(best, phase, watch, budget);

  phase.clear();
  for (auto& order : searchItemOrders(items)) {
    FillSwitches switches;
    switches.itemOrder = std::move(order);
    phase.push_back({options, std::move(switches)});
  }
  runPhase(best, phase, watch, budget);

  phase.clear();
  for (S strategy : {S::groupedVolume, S::volumeDesc}) {
    phase.push_back({with(options, {.sortStrategy = strategy}), withoutBlock()});
  }
  runPhase(best, phase, watch, budget);

  phase.clear();
  for (S strategy : {S::groupedVolume, S::volumeDesc}) {
    phase.push_back(
        {with(options, {.sortStrategy = strategy, .placementPolicy = P::backFirst}),
         FillSwitches()});
  }
  runPhase(best, phase, watch, budget);
  return best.take();
}

}  // namespace boxvane::engine
