#include "engine/plan_job.h"

#include <string>

#include "engine/balance.h"
#include "engine/deep/deep_modes.h"
#include "engine/engine_limits.h"
#include "engine/packing_modes.h"
#include "engine/work_pool.h"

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

PackingPlan planByMode(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                       const PackOptions& options, const SearchHooks& hooks,
                       const EngineTuning& tuning) {
  if (options.mode() == PackingMode::multiCargo) requireFleetWithinLimit(items);
  // One pool and one meter for the whole computation, gone when it returns.
  WorkPool pool(threadCount(tuning));
  SearchMeter meter(hooks);
  if (options.computeLevel() == deep::kDeepLevel) {
    // The deep search reports its steps to the trial hook; a stop ends it there.
    SearchHooks deepHooks = hooks;
    deepHooks.onTrial = [&meter, &hooks](const TrialReport& report) {
      meter.checkStop();
      if (hooks.onTrial) hooks.onTrial(report);
    };
    return deep::planDeep(candidates, items, options, deepHooks, tuning, pool, meter);
  }
  const GeometryKind geometry = tuning.geometry;
  switch (options.mode()) {
    case PackingMode::singleCargo:
      return planSingleCargo(candidates, items, options, hooks, meter, geometry, pool);
    case PackingMode::volumeRatio:
      return planVolumeRatio(candidates, items, options, hooks, meter, geometry, pool);
    case PackingMode::maxLoad:
      return planMaxLoad(candidates, items, options, hooks, meter, geometry, pool);
    case PackingMode::multiCargo:
      break;
  }
  return planMultiCargo(candidates, items, options, hooks, meter, geometry, pool);
}

}  // namespace

PackingPlan Plan(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                 const PackOptions& options, const SearchHooks& hooks, const EngineTuning& tuning) {
  if (candidates.empty() || items.empty()) {
    PackingPlan::Fields fields;
    fields.name = std::string(info(options.mode()).label);
    return PackingPlan(std::move(fields));
  }
  PackingPlan plan = planByMode(candidates, items, options, hooks, tuning);
  if (options.balanceCentreOfGravity()) return balancePlan(plan, items);
  return plan;
}

}  // namespace boxvane::engine
