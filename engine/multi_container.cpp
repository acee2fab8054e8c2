#include "engine/multi_container.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/balance.h"
#include "engine/block_builder.h"
#include "engine/container_pack_state.h"
#include "engine/fill_steps.h"
#include "engine/gap_fill.h"
#include "engine/plan_score.h"
#include "engine/trial_list.h"
#include "engine/trial_schedule.h"
#include "engine/unit_order.h"

namespace boxvane::engine {
namespace {

// The block a container of the fleet starts with, and the type it is made of.
struct FleetBlock {
  std::vector<PlacedBox> placed;
  const BoxType* box = nullptr;
};

// The block planners of one fleet's fill, one per box type, so the containers
// after the first reuse the layers and stack of a type's block.
class FleetPlanners {
 public:
  FleetPlanners(const ContainerSpec& container, const PackOptions& options)
      : container_(container), options_(options) {}

  BlockPlanner& of(const BoxType& box) {
    for (auto& [type, planner] : planners_) {
      if (type == &box) return *planner;
    }
    planners_.emplace_back(&box, std::make_unique<BlockPlanner>(box, container_, options_));
    return *planners_.back().second;
  }

 private:
  const ContainerSpec& container_;
  const PackOptions& options_;
  std::vector<std::pair<const BoxType*, std::unique_ptr<BlockPlanner>>> planners_;
};

FleetBlock chooseBlock(const UnitList& units, std::span<const PlanItem> items,
                       const FillSwitches& switches, FleetPlanners& planners) {
  if (!switches.block) return {};
  const auto pick = pickBlockType(units, items, switches.blockFromFirstUnit);
  if (!pick) return {};
  const BoxType& box = items[pick->item].box();
  return {.placed = planners.of(box).build(pick->count), .box = &box};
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

void searchPrioritised(TrialList& list, const PackOptions& given, bool large) {
  const PackOptions options = given.loadPriority() == LoadPriority::maxUtilization
                                  ? given.copyWith({.loadPriority = LoadPriority::custom})
                                  : given;
  std::vector<PlacementPolicy> policies{PlacementPolicy::backFirst};
  if (!large) policies.push_back(PlacementPolicy::bottomBackLeft);
  const std::span<const SortStrategy> strategies =
      large ? std::span<const SortStrategy>(kTwoStrategies) : kThreeStrategies;
  for (std::size_t p = 0; p < policies.size(); ++p) {
    // The outer loop checks the budget too: a later policy runs only when
    // the search is still within it.
    const PackOptions withThisPolicy = withPolicy(options, policies[p]);
    list.addLoop(strategyTrials(withThisPolicy, strategies, FillSwitches::blockFromFirst()),
                 p == 0 ? TrialGate::opensLoop : TrialGate::afterCheck);
  }
}

void searchUnprioritised(TrialList& list, std::span<const PlanItem> items,
                         const PackOptions& options, bool large) {
  if (large) {
    list.addLoop(strategyTrials(options, kTwoStrategies));
    return;
  }
  list.addLoop(strategyTrials(options, kAllStrategies));
  list.addLoop(itemOrderTrials(options, items, false));
  list.addLoop(strategyTrials(options, kTwoStrategies, FillSwitches::noBlock()));
  list.addLoop(strategyTrials(withPolicy(options, PlacementPolicy::backFirst), kTwoStrategies));
  list.addLoop(strategyTrials(options, kTwoStrategies, FillSwitches::blockFromFirst()));
  const FillSwitches fromFirst = FillSwitches::blockFromFirst();
  list.addLoop({{withPolicy(options, PlacementPolicy::backFirst), fromFirst},
                {withPolicy(options, PlacementPolicy::bottomBackLeft), fromFirst}});
  list.addLoop(itemOrderTrials(options, items, true));
}

TrialList fleetTrials(std::span<const PlanItem> items, const PackOptions& options) {
  TrialList list;
  if (items.size() < 2) {
    list.addLoop({{options, {}}});
  } else if (isPrioritised(items, options)) {
    searchPrioritised(list, options, isLargeJob(items));
  } else {
    searchUnprioritised(list, items, options, isLargeJob(items));
  }
  return list;
}

// A fleet of more than kChunkedFleetUnits units in more than kManyShapes
// shapes offers each container only the first units, in fill order, up to
// kFirstOfferVolumes of its inner volume, then to its gap pass chunks of
// kChunkVolumes more while the last chunk still placed a box: each of the
// dozens of containers would otherwise look at every unit the fleet has
// left, most of which it has no room for. The last container the fleet may
// have sees every unit left, and so does one whose first offer places
// nothing, so what is finally left over has been tried where it is listed.
constexpr std::int64_t kChunkedFleetUnits = kLargeJobBoxes;
constexpr double kFirstOfferVolumes = 2.0;
constexpr double kChunkVolumes = 0.5;

}  // namespace

PackingPlan fillFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                      const PackOptions& options, const FillSwitches& switches,
                      const Stopwatch& watch, GeometryKind geometry, SearchMeter* meter) {
  UnitList units = expandUnits(items, options, switches.itemOrder);
  std::vector<ContainerLoad> loads;
  FleetPlanners planners(container, options);
  const bool chunked =
      units.size() > kChunkedFleetUnits && shapeCount(units, items) > kManyShapes;
  while (!units.empty() && static_cast<std::int64_t>(loads.size()) < options.maxContainers()) {
    if (meter != nullptr) meter->checkStop();
    FleetBlock block;
    if (const auto single = singleTypeItem(units, items)) {
      // One type left: a container holding its block alone, whatever the switch says.
      const BoxType& box = items[*single].box();
      std::vector<PlacedBox> placed = planners.of(box).build(units.size());
      if (!placed.empty()) {
        const auto blockCount = static_cast<std::int64_t>(placed.size());
        if (meter != nullptr) meter->placed(blockCount);
        units = units.withoutFirstOf(items, box.id(), blockCount);
        if (!units.empty()) {
          // What the block leaves may still fit beside or on it.
          ContainerPackState blockState(container, options, box, std::move(placed), geometry);
          GapFillResult filled = fillGaps(blockState, static_cast<std::size_t>(blockCount), units,
                                          items, kMaxPlacedBoxes, meter);
          placed = std::move(filled.placed);
          units = std::move(filled.left);
        }
        loads.emplace_back(container, std::move(placed), std::vector<UnplacedEntry>{});
        continue;
      }
    } else {
      block = chooseBlock(units, items, switches, planners);
    }

    UnitList rest = units;
    std::optional<ContainerPackState> state;
    const std::size_t seedCount = block.placed.size();
    if (block.placed.empty()) {
      state.emplace(container, options, geometry);
    } else {
      if (meter != nullptr) meter->placed(static_cast<std::int64_t>(block.placed.size()));
      rest = rest.withoutFirstOf(items, block.box->id(),
                                 static_cast<std::int64_t>(block.placed.size()));
      state.emplace(container, options, *block.box, std::move(block.placed), geometry);
    }
    UnitList later;
    const bool lastOfFleet = static_cast<std::int64_t>(loads.size()) + 1 >= options.maxContainers();
    if (chunked && !lastOfFleet) {
      UnitList::Split offer =
          rest.splitAtVolume(items, kFirstOfferVolumes * container.innerVolumeMm3());
      rest = std::move(offer.first);
      later = std::move(offer.rest);
    }
    UnitList aside = placeUnits(*state, rest, items, kMaxPlacedBoxes, meter);
    if (state->placedCount() == 0 && !later.empty()) {
      // None of the offer fits in the empty container: the rest is tried too.
      aside.appendAll(placeUnits(*state, later, items, kMaxPlacedBoxes, meter));
      later = {};
    }
    // A fill cut short by a run of failures at its head may place nothing
    // that the pass still places: only a container that holds nothing after
    // both ends the fleet.
    GapFillResult filled = fillGaps(*state, seedCount, aside, later,
                                    kChunkVolumes * container.innerVolumeMm3(), items,
                                    kMaxPlacedBoxes, meter);
    if (filled.placed.empty()) break;
    loads.emplace_back(container, std::move(filled.placed), std::vector<UnplacedEntry>{});
    units = std::move(filled.left);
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

std::size_t fleetTrialCount(std::span<const PlanItem> items, const PackOptions& options) {
  return fleetTrials(items, options).trials.size();
}

PackingPlan searchFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                        const PackOptions& options, const FleetObserver& observer,
                        GeometryKind geometry, WorkPool& pool, SearchMeter* meter) {
  // Started with the search and read, never stopped, by every trial.
  const Stopwatch watch;
  const TrialList list = fleetTrials(items, options);
  return bestTrial<PackingPlan>(
      pool, list.gates, {.watch = watch, .budgetMs = options.timeBudgetMs()},
      [&](std::size_t i) {
        const FillTrial& trial = list.trials[i];
        PackingPlan plan =
            fillFleet(container, items, trial.options, trial.switches, watch, geometry, meter);
        if (observer) observer(trial, plan);
        const std::int64_t score = planScore(plan.containers(), container);
        const double tieBreak =
            options.balanceCentreOfGravity() ? balanceOffset(plan.containers()) : 0.0;
        return ScoredResult<PackingPlan>{std::move(plan), score, tieBreak};
      },
      meter);
}

PackingPlan searchFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                        const PackOptions& options, const FleetObserver& observer,
                        const EngineTuning& tuning) {
  WorkPool pool(threadCount(tuning));
  return searchFleet(container, items, options, observer, tuning.geometry, pool);
}

}  // namespace boxvane::engine
