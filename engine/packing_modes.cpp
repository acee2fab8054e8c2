/*
 * Builds the plan for each packing mode out of searches that run side by side on the pool, one per
 * candidate container type. The fleet mode prices the best fleet of each type and sorts by cost:
 * the cheapest becomes the plan and the rest its alternatives. The three comparison modes differ
 * in the items they hand to searchEach and in how they order the resulting loads, which
 * comparisonPlan then wraps. Trial counts are announced to the shared meter before any search
 * starts. Callers must pass at least one candidate and one item, as Plan() does by returning early
 * otherwise.
 */
#include "engine/packing_modes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_limits.h"
#include "engine/load_search.h"
#include "engine/multi_container.h"
#include "engine/plan_naming.h"
#include "engine/plan_score.h"
#include "engine/sure_placements.h"
#include "engine/trial_reporter.h"

namespace boxvane::engine {
namespace {

constexpr std::string_view kSeparator = kPlanNameSeparator;

// A computed quantity as an int. Past the placed-box limit the exact figure
// no longer matters: a container that really takes that many boxes fails
// the computation with CapacityError either way.
int boundedQuantity(double quantity) {
  constexpr auto kBound = static_cast<double>(kMaxPlacedBoxes + 1);
  // Written as !(<) so that NaN lands here too. Converting a double that int cannot hold is
  // undefined behaviour, so the bound has to be tested before the cast.
  if (!(quantity < kBound)) return static_cast<int>(kMaxPlacedBoxes + 1);
  return static_cast<int>(quantity);
}

// The loads of the comparison modes together stay within the placed-box limit.
class LoadCollector {
 public:
  void add(ContainerLoad load) {
    // The boxes are counted before the load is moved away, and the limit is checked before it is
    // kept, so the call that crosses the limit throws without storing its load.
    placed_ += static_cast<std::int64_t>(load.placed().size());
    requireWithinPlacedLimit(placed_);
    loads_.push_back(std::move(load));
  }
  std::vector<ContainerLoad>& loads() { return loads_; }

 private:
  std::int64_t placed_ = 0;
  std::vector<ContainerLoad> loads_;
};

// The loads that hold anything, fullest first (candidate order on ties).
std::vector<ContainerLoad> sortedByUtilisation(std::vector<ContainerLoad> found) {
  LoadCollector collector;
  for (ContainerLoad& load : found) {
    if (!load.placed().empty()) collector.add(std::move(load));
  }
  std::vector<ContainerLoad>& loads = collector.loads();
  std::stable_sort(loads.begin(), loads.end(), [](const ContainerLoad& a, const ContainerLoad& b) {
    return a.utilization() > b.utilization();
  });
  // loads is a reference into the collector, so without std::move the return would copy every
  // load.
  return std::move(loads);
}

// The one-container search of every candidate type with the items
// `itemsFor` gives it, side by side on the pool; the loads in candidate order.
template <class ItemsFor>
std::vector<ContainerLoad> searchEach(std::span<const ContainerSpec> candidates,
                                      const PackOptions& options, const SearchHooks& hooks,
                                      SearchMeter& meter, GeometryKind geometry, WorkPool& pool,
                                      ItemsFor itemsFor) {
  // Observers and item lists are all built here in candidate order before the pool starts; the
  // searches then only look up their own index.
  TrialReporter reporter(hooks);
  std::vector<TrialObserver> observers;
  std::vector<std::vector<PlanItem>> itemLists;
  std::size_t trials = 0;
  for (const auto& container : candidates) {
    observers.push_back(reporter.loadObserver(container));
    itemLists.push_back(itemsFor(container));
    trials += containerTrialCount(itemLists.back(), options);
  }
  // Refused before any packing when the fills are sure to go past the
  // limit: the loads together could never be kept.
  std::int64_t sure = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    sure += surePlacedBoxes(candidates[i], itemLists[i], options);
  }
  requireWithinPlacedLimit(sure);
  meter.planTrials(static_cast<int>(trials), static_cast<int>(candidates.size()));
  return mapOnPool(pool, candidates.size(), [&](std::size_t i) {
    return searchContainer(candidates[i], itemLists[i], options, Stopwatch(), observers[i],
                           geometry, pool, &meter);
  });
}

}  // namespace

int unlimitedQuantity(const ContainerSpec& container, const BoxType& box) {
  // Also true for NaN, and keeps a zero volume out of the division below.
  if (!(box.loadVolumeMm3() > 0)) return 9999;
  // For a container of 1000 mm3 and a box of 250 mm3: 1000 / 250 * 1.2 = 4.8, rounded up to 5,
  // plus 12 gives 17 boxes on offer.
  return boundedQuantity(std::ceil(container.innerVolumeMm3() / box.loadVolumeMm3() * 1.2) + 12);
}

std::vector<PlanItem> volumeRatioItems(const ContainerSpec& container,
                                       std::span<const PlanItem> items) {
  double ratioSum = 0;
  // A ratio below 1 counts as 1, here and in the share below; both must clamp alike or the shares
  // would not add up to 1. It also keeps the sum above zero.
  for (const auto& item : items) ratioSum += std::max(item.volumeRatio(), 1);
  std::vector<PlanItem> shares;
  shares.reserve(items.size());
  for (const auto& item : items) {
    const double volume = item.box().loadVolumeMm3();
    int quantity = 1;
    if (volume > 0) {
      const double share = std::max(item.volumeRatio(), 1) / ratioSum;
      // The items' own quantities play no part. With ratios 1 and 3, a container of 1000 mm3 and
      // boxes of 50 mm3, the shares 0.25 and 0.75 give 4.4 and 13.2, so 4 and 13 boxes. A box too
      // big for its share is still offered once.
      quantity = std::max(
          boundedQuantity(std::floor(share * container.innerVolumeMm3() * 0.88 / volume)), 1);
    }
    shares.emplace_back(item.box(), quantity, item.priority(), item.volumeRatio());
  }
  return shares;
}

PackingPlan planMultiCargo(std::span<const ContainerSpec> candidates,
                           std::span<const PlanItem> items, const PackOptions& options,
                           const SearchHooks& hooks, SearchMeter& meter, GeometryKind geometry,
                           WorkPool& pool) {
  TrialReporter reporter(hooks);
  std::vector<FleetObserver> observers;
  for (const auto& container : candidates) observers.push_back(reporter.fleetObserver(container));
  const auto searches = static_cast<int>(candidates.size());
  // The trial count depends on the items and options but not on the container, so one figure times
  // the number of candidates covers all searches.
  meter.planTrials(static_cast<int>(fleetTrialCount(items, options)) * searches, searches);
  std::vector<FleetCandidate> fleets = mapOnPool(pool, candidates.size(), [&](std::size_t i) {
    const ContainerSpec& container = candidates[i];
    PackingPlan plan = searchFleet(container, items, options, observers[i], geometry, pool, &meter);
    // The cost has to be taken before the plan is moved into the candidate. The candidate keeps a
    // pointer to the container, which stays valid because the caller's span outlives this call.
    const FreightCost cost = freightCost(plan, container);
    return FleetCandidate{cost, std::move(plan), &container};
  });
  // Stable, so fleets of equal cost keep candidate order and the result does not depend on which
  // search finished first.
  std::stable_sort(
      fleets.begin(), fleets.end(),
      [](const FleetCandidate& a, const FleetCandidate& b) { return a.cost < b.cost; });

  std::vector<PackingPlan> alternatives;
  // Starts at 1 because the cheapest fleet, at index 0, becomes the plan itself.
  for (std::size_t i = 1; i < fleets.size(); ++i) {
    alternatives.push_back(named(fleets[i].plan, fleetName(fleets[i], false)));
  }
  return named(fleets.front().plan, fleetName(fleets.front(), true), std::move(alternatives));
}

PackingPlan planSingleCargo(std::span<const ContainerSpec> candidates,
                            std::span<const PlanItem> items, const PackOptions& options,
                            const SearchHooks& hooks, SearchMeter& meter, GeometryKind geometry,
                            WorkPool& pool) {
  // The first of several equal maxima wins: quantities 5, 8, 8 pick the second item. The other
  // items are not loaded at all.
  const PlanItem& cargo = *std::max_element(
      items.begin(), items.end(),
      [](const PlanItem& a, const PlanItem& b) { return a.quantity() < b.quantity(); });
  // As this is the largest quantity, a value below 1 means that no item asks for a positive
  // number.
  const bool unlimited = cargo.quantity() < 1;
  std::vector<ContainerLoad> found = searchEach(
      candidates, options, hooks, meter, geometry, pool, [&](const ContainerSpec& container) {
        const int quantity =
            unlimited ? unlimitedQuantity(container, cargo.box()) : cargo.quantity();
        return std::vector<PlanItem>{
            PlanItem(cargo.box(), quantity, cargo.priority(), cargo.volumeRatio())};
      });
  LoadCollector collector;
  for (ContainerLoad& load : found) {
    // Container types that take no box are left out of the comparison, so the plan may hold fewer
    // loads than there are candidates, or none.
    if (load.placed().empty()) continue;
    // Filling as far as it goes leaves nothing "unplaced" worth showing.
    if (unlimited) load = ContainerLoad(load.container(), load.placed(), {});
    collector.add(std::move(load));
  }
  std::vector<ContainerLoad>& loads = collector.loads();
  // With a single box type the loads are ranked by box count, not by utilisation as in the other
  // comparison modes; ties keep candidate order.
  std::stable_sort(loads.begin(), loads.end(), [](const ContainerLoad& a, const ContainerLoad& b) {
    return a.placed().size() > b.placed().size();
  });
  return comparisonPlan("单货多柜" + std::string(kSeparator) + cargo.box().name(),
                        std::move(loads));
}

PackingPlan planVolumeRatio(std::span<const ContainerSpec> candidates,
                            std::span<const PlanItem> items, const PackOptions& options,
                            const SearchHooks& hooks, SearchMeter& meter, GeometryKind geometry,
                            WorkPool& pool) {
  std::vector<ContainerLoad> found = searchEach(
      candidates, options, hooks, meter, geometry, pool,
      [&](const ContainerSpec& container) { return volumeRatioItems(container, items); });
  return comparisonPlan("体积比例" + std::string(kSeparator) + "各柜混装",
                        sortedByUtilisation(std::move(found)));
}

PackingPlan planMaxLoad(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                        const PackOptions& options, const SearchHooks& hooks, SearchMeter& meter,
                        GeometryKind geometry, WorkPool& pool) {
  std::vector<ContainerLoad> found = searchEach(
      candidates, options, hooks, meter, geometry, pool,
      [&](const ContainerSpec&) { return std::vector<PlanItem>(items.begin(), items.end()); });
  // Each container type was offered its own copy of the full item list, so the loads are rival
  // answers for the same cargo, not parts of one shipment.
  return comparisonPlan("尽量装载" + std::string(kSeparator) + "各柜对比",
                        sortedByUtilisation(std::move(found)));
}

}  // namespace boxvane::engine
