#pragma once
// The uniform block ("整批成块") of one box type laid into an empty container:
// full-depth rows side by side across the width, stacked in layers.

#include <cstdint>
#include <vector>

#include "engine/engine_limits.h"
#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"

namespace boxvane::engine {

// At most `wanted` placements of `box` in loading order, sequence from 1;
// empty when there is no block. Throws CapacityError when the block would
// hold more than `placedLimit` boxes, before any of them is laid out.
std::vector<PlacedBox> buildBlock(const BoxType& box, const ContainerSpec& container,
                                  const PackOptions& options, std::int64_t wanted,
                                  std::int64_t placedLimit = kMaxPlacedBoxes);

}  // namespace boxvane::engine
