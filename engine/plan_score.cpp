/*
 * Turns packing results into figures that can be compared. planScore folds five criteria into one
 * integer, each in its own group of decimal digits, so a plain comparison settles them in order.
 * The freight functions instead keep leftovers and fleet cost apart and leave the ranking to
 * FreightCost.
 */
#include "engine/plan_score.h"

#include <algorithm>

#include "model/rounding.h"

namespace boxvane::engine {
namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Rounded to a whole number in 0..999.
std::int64_t permille(double fraction) {
  // The cap at 999 keeps the result to three digits, so it cannot carry into the next criterion in
  // planScore. A fraction of 0.5 gives 499.5 and rounds to 500.
  return static_cast<std::int64_t>(roundHalfAway(clamp01(fraction) * 999));
}

double maxX(const ContainerLoad& load) {
  double reach = 0;
  for (const auto& box : load.placed()) reach = std::max(reach, box.x() + box.dx());
  return reach;
}

}  // namespace

std::int64_t planScore(std::span<const ContainerLoad> loads, const ContainerSpec& container) {
  std::int64_t unplaced = 0;
  for (const auto& load : loads) unplaced += load.unplacedCount();
  const auto count = static_cast<std::int64_t>(loads.size());

  double depthAvg = 0;
  if (!loads.empty() && container.innerLengthMm() > 0) {
    double sum = 0;
    for (const auto& load : loads) sum += clamp01(maxX(load) / container.innerLengthMm());
    depthAvg = sum / static_cast<double>(loads.size());
  }

  // utilization() is in percent. Without loads the first container counts as wholly free.
  const double firstFree = loads.empty() ? 1.0 : 1.0 - loads.front().utilization() / 100;

  const double volume = container.innerVolumeM3();
  double totalFree = 1.0;
  // Guards the division: with no loads or no volume, totalFree stays 1.0. All loads are weighed
  // with the same volume, so the result is one minus their average utilization.
  if (static_cast<double>(count) * volume > 0) {
    double filled = 0;
    for (const auto& load : loads) filled += load.utilization() / 100 * volume;
    totalFree = 1.0 - filled / (static_cast<double>(count) * volume);
  }

  // Two loads, nothing left over, average depth 0.5, first container 0.2 free and 0.3 free overall
  // give 2,500,200,300. The order of criteria holds while there are fewer than 1000 loads, as the
  // count would otherwise reach the digits of the unplaced boxes.
  return unplaced * 1'000'000'000'000 + count * 1'000'000'000 + permille(depthAvg) * 1'000'000 +
         permille(firstFree) * 1000 + permille(totalFree);
}

// One box left over with fleet cost 0 ranks behind none left over with fleet cost 2,000,000,
// although total() would order them the other way round.
bool FreightCost::operator<(const FreightCost& other) const {
  if (unplaced != other.unplaced) return unplaced < other.unplaced;
  return fleet < other.fleet;
}

double freightPerContainer(const ContainerSpec& container) {
  return container.freightCost() > 0 ? container.freightCost() : container.innerVolumeM3();
}

FreightCost freightCost(const PackingPlan& plan, const ContainerSpec& container) {
  // Multiplies by one rate without looking at the loads' own types, so it fits only a fleet made
  // up of `container`.
  return {.unplaced = plan.unplacedCount(),
          .fleet = static_cast<double>(plan.containers().size()) * freightPerContainer(container)};
}

FreightCost freightCost(const PackingPlan& plan) {
  FreightCost cost{.unplaced = plan.unplacedCount(), .fleet = 0};
  for (const ContainerLoad& load : plan.containers()) {
    cost.fleet += freightPerContainer(load.container());
  }
  return cost;
}

}  // namespace boxvane::engine
