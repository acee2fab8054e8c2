#pragma once
// Expanding a run's cargo lines into units and ordering them by the sort
// strategy and the load priority.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/unit_list.h"
#include "model/pack_options.h"
#include "model/plan_item.h"

namespace boxvane::engine {

// quantity units per item (none when quantity <= 0), seq running from 0 in
// expansion order. With an item order (indexes into items) the units follow
// it unsorted; otherwise inputOrder keeps the expansion order and any other
// priority sorts by the strategy (weightDesc for heavyFirst), larger first,
// after higher priority under custom, then by seq.
UnitList expandUnits(std::span<const PlanItem> items, const PackOptions& options,
                     const std::optional<std::vector<std::size_t>>& itemOrder = std::nullopt);

// The strategy key of one unit of `item` (the total load volume of its box
// id for groupedVolume).
double strategyKey(std::span<const PlanItem> items, std::size_t item, SortStrategy strategy);

}  // namespace boxvane::engine
