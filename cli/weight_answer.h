#pragma once
// The weight distribution of each container of a plan as JSON, for the plan
// command's answer when asked for (--with-weight).

#include "model/json.h"
#include "model/packing_plan.h"

namespace boxvane::cli {

// {"limits": {...}, "containers": [{"container", "totalKg", "centreOfGravityMm",
// "centreOfGravityPercent", "shares", "offBalance", "warnings"}, ...]}, one
// entry per container of the plan in its order.
Json weightJson(const PackingPlan& plan);

}  // namespace boxvane::cli
