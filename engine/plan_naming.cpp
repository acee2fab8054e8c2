/*
 * Builds plans under a given name and writes the label of a multiCargo fleet. A plan is
 * constructed from its Fields, so renaming copies them, swaps the name and alternatives and
 * constructs a new plan. fleetName first tests whether the whole fleet is of the candidate's own
 * type, which decides between a type with a count and a listing run by run.
 */
#include "engine/plan_naming.h"

#include <algorithm>
#include <utility>

namespace boxvane::engine {

PackingPlan named(const PackingPlan& plan, std::string name,
                  std::vector<PackingPlan> alternatives) {
  // Works on a copy, so `plan` keeps its own name. Alternatives it carried are replaced, and with
  // the default argument they are dropped.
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

namespace {

// True for a plan without containers too, so fleetName then uses the one-type form.
bool ofOneType(const PackingPlan& plan, const ContainerSpec& container) {
  return std::all_of(plan.containers().begin(), plan.containers().end(),
                     [&](const ContainerLoad& load) { return load.container() == container; });
}

// "40尺高柜 × 2 + 20尺普柜 × 1": each run of containers of one type.
std::string containersText(const PackingPlan& plan) {
  std::string text;
  const std::vector<ContainerLoad>& loads = plan.containers();
  for (std::size_t i = 0; i < loads.size();) {
    // Only neighbours are merged: loads of types A, A, B, A read as A × 2 + B × 1 + A × 1.
    std::size_t end = i + 1;
    while (end < loads.size() && loads[end].container() == loads[i].container()) ++end;
    if (!text.empty()) text += " + ";
    text += loads[i].container().name() + " × " + std::to_string(end - i);
    i = end;
  }
  return text;
}

}  // namespace

std::string fleetName(const FleetCandidate& c, bool cheapest) {
  const std::string separator(kPlanNameSeparator);
  if (!ofOneType(c.plan, *c.container)) {
    std::string name = containersText(c.plan);
    // Tested before `cheapest`, so a fleet that leaves cargo is not labelled the cheapest.
    if (c.cost.leavesCargo()) return name + separator + "装不完";
    if (cheapest) name += separator + "最省";
    return name;
  }
  const std::string& type = c.container->name();
  if (c.cost.leavesCargo()) return type + separator + "装不完";
  std::string name = type + separator + std::to_string(c.plan.containers().size()) + " 柜";
  if (cheapest) name += separator + "最省";
  return name;
}

}  // namespace boxvane::engine
