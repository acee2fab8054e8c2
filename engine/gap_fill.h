#pragma once
// The gap-filling pass that ends a container's fill: the units the fill left
// over are tried again, in fill order, at positions made afresh from the
// placed boxes (see gap_search.h), until none of them fits anywhere. The
// fill's own placements stay; the boxes the pass adds join the loading order
// where a loader can put them (see loading_order.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/engine_limits.h"
#include "engine/search_meter.h"
#include "engine/unit_list.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

struct GapFillResult {
  std::vector<PlacedBox> placed;  // the container's boxes in loading order
  UnitList left;                  // the units that fit nowhere, in order
};

// `seedCount`: how many of the state's first boxes are its block. Throws
// CapacityError when the state would hold more than `placedLimit` boxes.
// `meter`, when given, counts the boxes added and may stop the pass.
GapFillResult fillGaps(ContainerPackState& state, std::size_t seedCount, const UnitList& left,
                       std::span<const PlanItem> items, std::int64_t placedLimit = kMaxPlacedBoxes,
                       SearchMeter* meter = nullptr);

// The same over `left`, and then over `later` chunk by chunk (its units in
// order up to `chunkVolumeMm3` of load volume each): each chunk's units are
// tried once, and the next chunk comes while the last one added a box. The
// units left are those of `left` and of the chunks that found no place, then
// the rest of `later` untried, in order. For a container of a long fleet,
// which need not look at every unit the fleet has left: the units it does
// not take go on to the next container.
GapFillResult fillGaps(ContainerPackState& state, std::size_t seedCount, const UnitList& left,
                       const UnitList& later, double chunkVolumeMm3,
                       std::span<const PlanItem> items, std::int64_t placedLimit = kMaxPlacedBoxes,
                       SearchMeter* meter = nullptr);

}  // namespace boxvane::engine
