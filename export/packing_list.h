#pragma once
// The packing list: one CSV row per cargo type per container.

#include <string>

#include "model/packing_plan.h"

namespace boxvane::exports {

// The whole file, byte-order mark included.
std::string packingListCsv(const PackingPlan& plan);

}  // namespace boxvane::exports
