#include "engine/multi_container.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/block_builder.h"
#include "engine/container_pack_state.h"
#include "engine/fill_steps.h"
#include "engine/plan_score.h"
#include "engine/unit_order.h"

namespace boxvane::engine {
namespace {

// The block a container of the fleet starts with, and the type it is made of.
struct FleetBlock {
  std::vector<PlacedBox> placed;
  const BoxType* box = nullptr;
};

FleetBlock chooseBlock(const UnitList& units, std::span<const PlanItem> items,
                       const ContainerSpec& container, const PackOptions& options,
                       const FillSwitches& switches) {
  if (!switches.block) return {};
  const auto pick = pickBlockType(units, items, switches.blockFromFirstUnit);
  if (!pick) return {};
  const BoxType& box = items[pick->item].box();
  return {.placed = buildBlock(box, container, options, pick->count), .box = &box};
}

// The best fleet so far; an equal score keeps the earlier trial.
class BestFleet {
 public:
  BestFleet(const ContainerSpec& container, std::span<const PlanItem> items, int budgetMs,
            const FleetObserver& observer)
      : container_(container), items_(items), budgetMs_(budgetMs), observer_(observer) {}

  void run(const FillTrial& trial) {
    PackingPlan plan = fillFleet(container_, items_, trial.options, trial.switches, watch_);
    if (observer_) observer_(trial, plan);
    const std::int64_t score = planScore(plan.containers(), container_);
    if (!best_ || score < score_) {
      best_ = std::move(plan);
      score_ = score;
    }
  }

  bool overBudget() const { return watch_.elapsedMs() > budgetMs_; }

  // Runs the trials in order until one ends past the budget.
  void runLoop(const std::vector<FillTrial>& trials) {
    for (const auto& trial : trials) {
      run(trial);
      if (overBudget()) return;
    }
  }

  PackingPlan take() { return std::move(*best_); }

 private:
  const ContainerSpec& container_;
  std::span<const PlanItem> items_;
  int budgetMs_;
  const FleetObserver& observer_;
  // Started with the search and read, never stopped, by every trial.
  Stopwatch watch_;
  std::optional<PackingPlan> best_;
  std::int64_t score_ = 0;
};

FillSwitches fromFirstUnit() {
  FillSwitches switches;
  switches.blockFromFirstUnit = true;
  return switches;
}

FillSwitches withoutBlock() {
  FillSwitches switches;
  switches.block = false;
  return switches;
}

PackOptions withStrategy(const PackOptions& options, SortStrategy strategy) {
  return options.copyWith({.sortStrategy = strategy});
}

PackOptions withPolicy(const PackOptions& options, PlacementPolicy policy) {
  return options.copyWith({.placementPolicy = policy});
}

std::vector<FillTrial> strategyTrials(const PackOptions& options,
                                      std::span<const SortStrategy> strategies,
                                      const FillSwitches& switches = {}) {
  std::vector<FillTrial> trials;
  for (const SortStrategy s : strategies) trials.push_back({withStrategy(options, s), switches});
  return trials;
}

std::vector<FillTrial> itemOrderTrials(const PackOptions& options, std::span<const PlanItem> items,
                                       bool fromFirst) {
  std::vector<FillTrial> trials;
  for (auto& order : searchItemOrders(items)) {
    FillSwitches switches{.itemOrder = std::move(order), .blockFromFirstUnit = fromFirst};
    trials.push_back({options, std::move(switches)});
  }
  return trials;
}

constexpr SortStrategy kAllStrategies[] = {SortStrategy::groupedVolume,   SortStrategy::volumeDesc,
                                           SortStrategy::baseAreaDesc,    SortStrategy::heightDesc,
                                           SortStrategy::longestEdgeDesc, SortStrategy::weightDesc};
constexpr SortStrategy kTwoStrategies[] = {SortStrategy::groupedVolume, SortStrategy::volumeDesc};
constexpr SortStrategy kThreeStrategies[] = {SortStrategy::groupedVolume, SortStrategy::volumeDesc,
                                             SortStrategy::baseAreaDesc};

void searchPrioritised(BestFleet& best, const PackOptions& given, bool large) {
  const PackOptions options = given.loadPriority() == LoadPriority::maxUtilization
                                  ? given.copyWith({.loadPriority = LoadPriority::custom})
                                  : given;
  std::vector<PlacementPolicy> policies{PlacementPolicy::backFirst};
  if (!large) policies.push_back(PlacementPolicy::bottomBackLeft);
  const std::span<const SortStrategy> strategies =
      large ? std::span<const SortStrategy>(kTwoStrategies) : kThreeStrategies;
  for (const PlacementPolicy policy : policies) {
    best.runLoop(strategyTrials(withPolicy(options, policy), strategies, fromFirstUnit()));
    if (best.overBudget()) return;
  }
}

void searchUnprioritised(BestFleet& best, std::span<const PlanItem> items,
                         const PackOptions& options, bool large) {
  if (large) {
    best.runLoop(strategyTrials(options, kTwoStrategies));
    return;
  }
  best.runLoop(strategyTrials(options, kAllStrategies));
  best.runLoop(itemOrderTrials(options, items, false));
  best.runLoop(strategyTrials(options, kTwoStrategies, withoutBlock()));
  best.runLoop(strategyTrials(withPolicy(options, PlacementPolicy::backFirst), kTwoStrategies));
  best.runLoop(strategyTrials(options, kTwoStrategies, fromFirstUnit()));
  best.runLoop({{withPolicy(options, PlacementPolicy::backFirst), fromFirstUnit()},
                {withPolicy(options, PlacementPolicy::bottomBackLeft), fromFirstUnit()}});
  best.runLoop(itemOrderTrials(options, items, true));
}

}  // namespace

PackingPlan fillFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                      const PackOptions& options, const FillSwitches& switches,
                      const Stopwatch& watch) {
  UnitList units = expandUnits(items, options, switches.itemOrder);
  std::vector<ContainerLoad> loads;
  while (!units.empty() && static_cast<std::int64_t>(loads.size()) < options.maxContainers()) {
    FleetBlock block;
    if (const auto single = singleTypeItem(units, items)) {
      // One type left: a container holding its block alone, whatever the switch says.
      const BoxType& box = items[*single].box();
      std::vector<PlacedBox> placed = buildBlock(box, container, options, units.size());
      if (!placed.empty()) {
        units = units.withoutFirstOf(items, box.id(), static_cast<std::int64_t>(placed.size()));
        loads.emplace_back(container, std::move(placed), std::vector<UnplacedEntry>{});
        continue;
      }
    } else {
      block = chooseBlock(units, items, container, options, switches);
    }

    UnitList rest = units;
    std::optional<ContainerPackState> state;
    if (block.placed.empty()) {
      state.emplace(container, options);
    } else {
      rest = rest.withoutFirstOf(items, block.box->id(),
                                 static_cast<std::int64_t>(block.placed.size()));
      state.emplace(container, options, *block.box, block.placed);
    }
    UnitList aside = placeUnits(*state, rest, items);
    if (state->placedCount() == 0) break;
    loads.emplace_back(container, state->placed(), std::vector<UnplacedEntry>{});
    units = std::move(aside);
  }

  if (!units.empty()) {
    std::vector<UnplacedEntry> entries = unplacedEntries(units, items, container);
    if (loads.empty()) {
      loads.emplace_back(container, std::vector<PlacedBox>{}, std::move(entries));
    } else {
      const ContainerLoad last = std::move(loads.back());
      loads.back() = ContainerLoad(last.container(), last.placed(), std::move(entries));
    }
  }

  PackingPlan::Fields fields;
  fields.computeMs = watch.elapsedMs();
  fields.containers = std::move(loads);
  return PackingPlan(std::move(fields));
}

bool isLargeJob(std::span<const PlanItem> items) {
  std::int64_t boxes = 0;
  for (const auto& item : items) {
    if (item.quantity() > 0) boxes += item.quantity();
  }
  return boxes > kLargeJobBoxes;
}

PackingPlan searchFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                        const PackOptions& options, const FleetObserver& observer) {
  BestFleet best(container, items, options.timeBudgetMs(), observer);
  if (items.size() < 2) {
    best.run({options, {}});
  } else if (isPrioritised(items, options)) {
    searchPrioritised(best, options, isLargeJob(items));
  } else {
    searchUnprioritised(best, items, options, isLargeJob(items));
  }
  return best.take();
}

}  // namespace boxvane::engine
