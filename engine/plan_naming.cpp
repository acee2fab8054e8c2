#include "engine/plan_naming.h"

#include <utility>

namespace boxvane::engine {

PackingPlan named(const PackingPlan& plan, std::string name,
                  std::vector<PackingPlan> alternatives) {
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

std::string fleetName(const FleetCandidate& c, bool cheapest) {
  const std::string& type = c.container->name();
  const std::string separator(kPlanNameSeparator);
  if (c.cost.leavesCargo()) return type + separator + "装不完";
  std::string name = type + separator + std::to_string(c.plan.containers().size()) + " 柜";
  if (cheapest) name += separator + "最省";
  return name;
}

}  // namespace boxvane::engine
