#pragma once

// The shapes and names of the plans the packing modes answer with, shared by
// every computing level so that their plans read alike.

#include <string>
#include <string_view>
#include <vector>

#include "engine/plan_score.h"
#include "model/container_spec.h"
#include "model/packing_plan.h"

namespace boxvane::engine {

inline constexpr std::string_view kPlanNameSeparator = " · ";

// `plan` under another name, with these alternatives.
PackingPlan named(const PackingPlan& plan, std::string name,
                  std::vector<PackingPlan> alternatives = {});

// A plan of side-by-side loads, one per container type, compared, not booked together.
PackingPlan comparisonPlan(std::string name, std::vector<ContainerLoad> loads);

// One container type's fleet in multiCargo, with what it costs.
struct FleetCandidate {
  FreightCost cost;
  PackingPlan plan;
  const ContainerSpec* container;
};

// "<type> · N 柜", with " · 最省" on the cheapest, or "<type> · 装不完".
// A fleet of several types is named by its containers in loading order:
// "40尺高柜 × 2 + 20尺普柜 × 1 · 最省".
std::string fleetName(const FleetCandidate& c, bool cheapest);

}  // namespace boxvane::engine
