#pragma once
// The four packing modes. multiCargo finds the cheapest fleet of one
// container type; the other three fill one container of each candidate type
// for comparison. The candidate types are searched side by side on the pool;
// the plan is put together in candidate order, as one by one.

#include <span>

#include "engine/geometry_kind.h"
#include "engine/search_meter.h"
#include "engine/search_progress.h"
#include "engine/work_pool.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

// The cheapest fleet as the plan, the other candidates' fleets as its
// alternatives in cost order.
PackingPlan planMultiCargo(std::span<const ContainerSpec> candidates,
                           std::span<const PlanItem> items, const PackOptions& options,
                           const SearchHooks& hooks, SearchMeter& meter, GeometryKind geometry,
                           WorkPool& pool);

// The item with the largest quantity, one container of each type; a
// quantity below 1 fills each container as far as it goes.
PackingPlan planSingleCargo(std::span<const ContainerSpec> candidates,
                            std::span<const PlanItem> items, const PackOptions& options,
                            const SearchHooks& hooks, SearchMeter& meter, GeometryKind geometry,
                            WorkPool& pool);

// Each container type loaded with quantities in the items' volume ratios,
// 88 % of its volume in all.
PackingPlan planVolumeRatio(std::span<const ContainerSpec> candidates,
                            std::span<const PlanItem> items, const PackOptions& options,
                            const SearchHooks& hooks, SearchMeter& meter, GeometryKind geometry,
                            WorkPool& pool);

// As much of the items as each container type takes.
PackingPlan planMaxLoad(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                        const PackOptions& options, const SearchHooks& hooks, SearchMeter& meter,
                        GeometryKind geometry, WorkPool& pool);

// The quantity an unlimited singleCargo run offers to a container: a fifth
// more than its volume holds, plus 12 (9999 for a box without volume).
int unlimitedQuantity(const ContainerSpec& container, const BoxType& box);

// The volumeRatio quantities of the items for one container, at least 1 each.
std::vector<PlanItem> volumeRatioItems(const ContainerSpec& container,
                                       std::span<const PlanItem> items);

}  // namespace boxvane::engine
