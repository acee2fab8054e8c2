#pragma once
// The engine's entry: run the job's packing mode over the candidate container
// types and return the plan, with alternatives in multiCargo.

#include <span>

#include "engine/engine_tuning.h"
#include "engine/search_progress.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

// Throws CapacityError when the job asks for more boxes than one computation
// may place. Empty candidates or items give an empty plan named by the mode.
// The tuning changes how fast the plan comes, not the plan: while the time
// budget holds, every geometry and thread count gives the same one.
PackingPlan Plan(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                 const PackOptions& options, const SearchHooks& hooks = {},
                 const EngineTuning& tuning = {});

}  // namespace boxvane::engine
