#include "engine/plan_job.h"

#include <string>

#include "engine/engine_limits.h"
#include "engine/packing_modes.h"

namespace boxvane::engine {
namespace {

// multiCargo places every box it is given (up to maxContainers), so a job
// asking for more than the limit is refused before any work starts.
void requireFleetWithinLimit(std::span<const PlanItem> items) {
  std::int64_t boxes = 0;
  for (const auto& item : items) {
    if (item.quantity() > 0) boxes += item.quantity();
  }
  requireWithinPlacedLimit(boxes);
}

}  // namespace

PackingPlan Plan(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                 const PackOptions& options, const SearchHooks& hooks) {
  if (candidates.empty() || items.empty()) {
    PackingPlan::Fields fields;
    fields.name = std::string(info(options.mode()).label);
    return PackingPlan(std::move(fields));
  }
  switch (options.mode()) {
    case PackingMode::singleCargo:
      return planSingleCargo(candidates, items, options, hooks);
    case PackingMode::volumeRatio:
      return planVolumeRatio(candidates, items, options, hooks);
    case PackingMode::maxLoad:
      return planMaxLoad(candidates, items, options, hooks);
    case PackingMode::multiCargo:
      break;
  }
  requireFleetWithinLimit(items);
  return planMultiCargo(candidates, items, options, hooks);
}

}  // namespace boxvane::engine
