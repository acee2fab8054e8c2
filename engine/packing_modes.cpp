#include "engine/packing_modes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_limits.h"
#include "engine/load_search.h"
#include "engine/multi_container.h"
#include "engine/plan_score.h"
#include "engine/trial_reporter.h"

namespace boxvane::engine {
namespace {

constexpr std::string_view kSeparator = " · ";

// A computed quantity as an int. Past the placed-box limit the exact figure
// no longer matters: a container that really takes that many boxes fails
// the computation with CapacityError either way.
int boundedQuantity(double quantity) {
  constexpr auto kBound = static_cast<double>(kMaxPlacedBoxes + 1);
  if (!(quantity < kBound)) return static_cast<int>(kMaxPlacedBoxes + 1);
  return static_cast<int>(quantity);
}

PackingPlan named(const PackingPlan& plan, std::string name,
                  std::vector<PackingPlan> alternatives = {}) {
  PackingPlan::Fields fields = plan.fields();
  fields.name = std::move(name);
  fields.alternatives = std::move(alternatives);
  return PackingPlan(std::move(fields));
}

PackingPlan comparisonPlan(std::string name, std::vector<ContainerLoad> loads) {
  PackingPlan::Fields fields;
  fields.name = std::move(name);
  fields.containers = std::move(loads);
  return PackingPlan(std::move(fields));
}

// The loads of the comparison modes together stay within the placed-box limit.
class LoadCollector {
 public:
  void add(ContainerLoad load) {
    placed_ += static_cast<std::int64_t>(load.placed().size());
    requireWithinPlacedLimit(placed_);
    loads_.push_back(std::move(load));
  }
  std::vector<ContainerLoad>& loads() { return loads_; }

 private:
  std::int64_t placed_ = 0;
  std::vector<ContainerLoad> loads_;
};

void sortByUtilisation(std::vector<ContainerLoad>& loads) {
  std::stable_sort(loads.begin(), loads.end(), [](const ContainerLoad& a, const ContainerLoad& b) {
    return a.utilization() > b.utilization();
  });
}

struct FleetCandidate {
  FreightCost cost;
  PackingPlan plan;
  const ContainerSpec* container;
};

std::string fleetName(const FleetCandidate& c, bool cheapest) {
  const std::string& type = c.container->name();
  if (c.cost.leavesCargo()) return type + std::string(kSeparator) + "装不完";
  std::string name =
      type + std::string(kSeparator) + std::to_string(c.plan.containers().size()) + " 柜";
  if (cheapest) name += std::string(kSeparator) + "最省";
  return name;
}

}  // namespace

int unlimitedQuantity(const ContainerSpec& container, const BoxType& box) {
  if (!(box.loadVolumeMm3() > 0)) return 9999;
  return boundedQuantity(std::ceil(container.innerVolumeMm3() / box.loadVolumeMm3() * 1.2) + 12);
}

std::vector<PlanItem> volumeRatioItems(const ContainerSpec& container,
                                       std::span<const PlanItem> items) {
  double ratioSum = 0;
  for (const auto& item : items) ratioSum += std::max(item.volumeRatio(), 1);
  std::vector<PlanItem> shares;
  shares.reserve(items.size());
  for (const auto& item : items) {
    const double volume = item.box().loadVolumeMm3();
    int quantity = 1;
    if (volume > 0) {
      const double share = std::max(item.volumeRatio(), 1) / ratioSum;
      quantity = std::max(
          boundedQuantity(std::floor(share * container.innerVolumeMm3() * 0.88 / volume)), 1);
    }
    shares.emplace_back(item.box(), quantity, item.priority(), item.volumeRatio());
  }
  return shares;
}

PackingPlan planMultiCargo(std::span<const ContainerSpec> candidates,
                           std::span<const PlanItem> items, const PackOptions& options,
                           const SearchHooks& hooks) {
  TrialReporter reporter(hooks);
  std::vector<FleetCandidate> fleets;
  for (const auto& container : candidates) {
    PackingPlan plan = searchFleet(container, items, options, reporter.fleetObserver(container));
    const FreightCost cost = freightCost(plan, container);
    fleets.push_back({cost, std::move(plan), &container});
  }
  std::stable_sort(
      fleets.begin(), fleets.end(),
      [](const FleetCandidate& a, const FleetCandidate& b) { return a.cost < b.cost; });

  std::vector<PackingPlan> alternatives;
  for (std::size_t i = 1; i < fleets.size(); ++i) {
    alternatives.push_back(named(fleets[i].plan, fleetName(fleets[i], false)));
  }
  return named(fleets.front().plan, fleetName(fleets.front(), true), std::move(alternatives));
}

PackingPlan planSingleCargo(std::span<const ContainerSpec> candidates,
                            std::span<const PlanItem> items, const PackOptions& options,
                            const SearchHooks& hooks) {
  const PlanItem& cargo = *std::max_element(
      items.begin(), items.end(),
      [](const PlanItem& a, const PlanItem& b) { return a.quantity() < b.quantity(); });
  const bool unlimited = cargo.quantity() < 1;
  TrialReporter reporter(hooks);
  LoadCollector collector;
  for (const auto& container : candidates) {
    const int quantity = unlimited ? unlimitedQuantity(container, cargo.box()) : cargo.quantity();
    const PlanItem single[] = {
        PlanItem(cargo.box(), quantity, cargo.priority(), cargo.volumeRatio())};
    ContainerLoad load =
        searchContainer(container, single, options, Stopwatch(), reporter.loadObserver(container));
    if (load.placed().empty()) continue;
    // Filling as far as it goes leaves nothing "unplaced" worth showing.
    if (unlimited) load = ContainerLoad(load.container(), load.placed(), {});
    collector.add(std::move(load));
  }
  std::vector<ContainerLoad>& loads = collector.loads();
  std::stable_sort(loads.begin(), loads.end(), [](const ContainerLoad& a, const ContainerLoad& b) {
    return a.placed().size() > b.placed().size();
  });
  return comparisonPlan("单货多柜" + std::string(kSeparator) + cargo.box().name(),
                        std::move(loads));
}

PackingPlan planVolumeRatio(std::span<const ContainerSpec> candidates,
                            std::span<const PlanItem> items, const PackOptions& options,
                            const SearchHooks& hooks) {
  TrialReporter reporter(hooks);
  LoadCollector collector;
  for (const auto& container : candidates) {
    const std::vector<PlanItem> shares = volumeRatioItems(container, items);
    ContainerLoad load =
        searchContainer(container, shares, options, Stopwatch(), reporter.loadObserver(container));
    if (!load.placed().empty()) collector.add(std::move(load));
  }
  sortByUtilisation(collector.loads());
  return comparisonPlan("体积比例" + std::string(kSeparator) + "各柜混装",
                        std::move(collector.loads()));
}

PackingPlan planMaxLoad(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                        const PackOptions& options, const SearchHooks& hooks) {
  TrialReporter reporter(hooks);
  LoadCollector collector;
  for (const auto& container : candidates) {
    ContainerLoad load =
        searchContainer(container, items, options, Stopwatch(), reporter.loadObserver(container));
    if (!load.placed().empty()) collector.add(std::move(load));
  }
  sortByUtilisation(collector.loads());
  return comparisonPlan("尽量装载" + std::string(kSeparator) + "各柜对比",
                        std::move(collector.loads()));
}

}  // namespace boxvane::engine
