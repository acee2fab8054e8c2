/*
 * Turns cargo lines into runs of numbered units and orders whole runs, never single units.
 * expandUnits numbers the runs first, then sorts them by keys computed once per item, and hands
 * them to UnitList::append. The sort is skipped for an explicit item order and for inputOrder.
 */
#include "engine/unit_order.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace boxvane::engine {
namespace {

// strategyKey of every item, the totals of groupedVolume taken per box id in
// one pass (item by item, as strategyKey adds them), so thousands of lines
// do not each scan all the others.
std::vector<double> strategyKeys(std::span<const PlanItem> items, SortStrategy strategy) {
  std::vector<double> keys(items.size());
  if (strategy != SortStrategy::groupedVolume) {
    for (std::size_t i = 0; i < items.size(); ++i) keys[i] = strategyKey(items, i, strategy);
    return keys;
  }
  // Lines with the same box id share one total and so get equal keys. With 2 of A at volume 10, 1
  // of B at 25 and 1 more of A, A totals 30 and B 25, so both A lines sort ahead of B.
  std::unordered_map<std::string_view, double> totals;
  totals.reserve(items.size());
  for (const auto& item : items) {
    double& total = totals[item.box().id()];
    if (item.quantity() > 0) total += item.box().loadVolumeMm3() * item.quantity();
  }
  for (std::size_t i = 0; i < items.size(); ++i) keys[i] = totals[items[i].box().id()];
  return keys;
}

}  // namespace

double strategyKey(std::span<const PlanItem> items, std::size_t item, SortStrategy strategy) {
  const BoxType& box = items[item].box();
  const double l = box.loadLengthMm();
  const double w = box.loadWidthMm();
  const double h = box.loadHeightMm();
  switch (strategy) {
    case SortStrategy::groupedVolume: {
      double total = 0;
      for (const auto& other : items) {
        if (other.box().id() == box.id() && other.quantity() > 0) {
          total += other.box().loadVolumeMm3() * other.quantity();
        }
      }
      return total;
    }
    case SortStrategy::baseAreaDesc:
      return std::max({l * w, l * h, w * h});
    case SortStrategy::longestEdgeDesc:
      return std::max({l, w, h});
    case SortStrategy::heightDesc:
      return h;
    case SortStrategy::weightDesc:
      return box.grossWeightKg();
    // Both give the volume here; priority itself is compared in expandUnits, and only under
    // LoadPriority::custom.
    case SortStrategy::volumeDesc:
    case SortStrategy::priorityThenVolume:
      break;
  }
  return box.loadVolumeMm3();
}

UnitList expandUnits(std::span<const PlanItem> items, const PackOptions& options,
                     const std::optional<std::vector<std::size_t>>& itemOrder) {
  std::vector<std::size_t> order;
  if (itemOrder) {
    for (std::size_t i : *itemOrder) {
      // Indexes out of range are dropped, and items that the order does not name yield no units.
      if (i < items.size()) order.push_back(i);
    }
  } else {
    order.resize(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
  }
  std::vector<UnitRun> runs;
  std::int64_t seq = 0;
  for (std::size_t i : order) {
    const std::int64_t quantity = items[i].quantity();
    if (quantity <= 0) continue;
    // Quantities 3, 0 and 2 give seqs 0 to 2 and 3 to 4; the empty line takes no number.
    runs.push_back({i, seq, quantity});
    seq += quantity;
  }

  const LoadPriority priority = options.loadPriority();
  if (!itemOrder && priority != LoadPriority::inputOrder) {
    const SortStrategy strategy =
        priority == LoadPriority::heavyFirst ? SortStrategy::weightDesc : options.sortStrategy();
    const std::vector<double> keys = strategyKeys(items, strategy);
    const bool byPriority = priority == LoadPriority::custom;
    // Units of one item share every key but seq, and their seqs are
    // consecutive, so ordering the runs orders the units.
    std::sort(runs.begin(), runs.end(), [&](const UnitRun& a, const UnitRun& b) {
      if (byPriority && items[a.item].priority() != items[b.item].priority()) {
        return items[a.item].priority() > items[b.item].priority();
      }
      if (keys[a.item] != keys[b.item]) return keys[a.item] > keys[b.item];
      // Each run holds at least one unit, so no two share a firstSeq. That makes the order total,
      // and std::sort, which is not stable, still has just one possible result.
      return a.firstSeq < b.firstSeq;
    });
  }
  UnitList units;
  for (const auto& run : runs) units.append(run.item, run.firstSeq, run.count);
  return units;
}

}  // namespace boxvane::engine
