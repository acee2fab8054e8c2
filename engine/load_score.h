#pragma once
// How good one container's load is, for comparing the trials of a search.

#include <cstdint>

#include "model/packing_plan.h"

namespace boxvane::engine {

// Placed volume over the container's volume, percent with one decimal; 0
// when the container has no volume.
double fillPercent(const ContainerLoad& load);

// Lower is better: more boxes always win, then the fuller load, then the
// load that reaches less far toward the door.
// -(placed) * 1e6 + round(100 - fillPercent) * 1000 + depthScore, where
// depthScore = round(maxX / innerLength * 999) within 0..999.
std::int64_t loadScore(const ContainerLoad& load);

}  // namespace boxvane::engine
