#pragma once
// The figures of one finished computation, as the usage log keeps them.

#include <cstdint>

#include "model/job_enums.h"
#include "model/json.h"
#include "model/packing_plan.h"

namespace boxvane::store {

struct ComputedRun {
  PackingMode mode = PackingMode::multiCargo;
  int kinds = 0;     // cargo lines handed to the worker
  int quantity = 0;  // totalQuantity() when the event is recorded
  std::int64_t ms = 0;
};

// The props of "plan_computed": mode, kinds, quantity, containers,
// utilization, unplaced, ms, in this order.
Json planComputedProps(const ComputedRun& run, const PackingPlan& plan);

}  // namespace boxvane::store
