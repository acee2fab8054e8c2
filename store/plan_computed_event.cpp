/*
 * Flattens one run into a JSON object: mode, kinds, quantity and time come from the run, the
 * container count, utilization and unplaced count from the finished plan.
 */
#include "store/plan_computed_event.h"

#include <string>

namespace boxvane::store {

Json planComputedProps(const ComputedRun& run, const PackingPlan& plan) {
  Json props = Json::object();
  props["mode"] = std::string(memberName(run.mode));
  props["kinds"] = run.kinds;
  props["quantity"] = run.quantity;
  props["containers"] = static_cast<int>(plan.containers().size());
  props["utilization"] = plan.utilization();  // already one decimal
  props["unplaced"] = plan.unplacedCount();
  props["ms"] = run.ms;
  return props;
}

}  // namespace boxvane::store
