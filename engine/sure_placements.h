#pragma once
// How many boxes the fill of one container is sure to place, known from the
// job alone, so that a job past the placed-box limit is refused before any
// packing starts instead of after hundreds of thousands of placements.

#include <cstdint>
#include <span>

#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/plan_item.h"

namespace boxvane::engine {

// A lower bound on the boxes every fill run of the one-container search
// (levels 1 to 3) of `container` with `items` places; 0 when nothing is
// known. Only one case is worked out, the one the block builder leaves to
// placement one by one: a single cargo line (every other line empty), a
// container too large for a block, and the bottomBackLeft or backFirst
// policy. The fill then lays the boxes in a row across the far wall, one
// beside the other from y = 0, each in the first orientation that can stand
// there, until the row, the across limit, the payload or the free volume
// ends it; the bound is that row's length, or the quantity when less.
std::int64_t surePlacedBoxes(const ContainerSpec& container, std::span<const PlanItem> items,
                             const PackOptions& options);

}  // namespace boxvane::engine
