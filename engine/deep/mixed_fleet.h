#pragma once
// Fleets of several container types in multiCargo at level 4: the cargo a
// fleet of one type leaves for its last container or two, put into
// containers of another type when that ships it for less (two 40'HQ and a
// 20'GP for what would be three 40'HQ).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "engine/plan_naming.h"
#include "engine/plan_score.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine::deep {

// No fleet of this type takes the items in fewer containers: by their load
// volume and, where the type has a payload, by their weight. At least 1.
std::int64_t fewestContainers(const ContainerSpec& container, std::span<const PlanItem> items);

// A fleet of one type for what a mixed fleet's first containers leave: at
// most `maxContainers` containers, searched until `untilMs`.
using RestFleet = std::function<PackingPlan(const ContainerSpec& container,
                                            std::span<const PlanItem> items, int maxContainers,
                                            std::int64_t untilMs)>;
// The deadline of the next of `pieces` pieces of work that share the time
// until `untilMs` (the time-share rule of deep_modes).
using PieceDeadline = std::function<std::int64_t(std::int64_t untilMs, std::int64_t pieces)>;

struct MixedFleet {
  FreightCost cost;
  PackingPlan plan;
};

// The cheapest mixed fleet that ships for less than every fleet of one type
// in `fleets` (one per candidate type, in candidate order); nothing when
// none does. A try keeps the first k containers of a type's fleet, for k
// one and two short of its count, and gives the cargo they leave to a fleet
// of another type. Tries go cheapest bound first and a try whose bound
// (k containers plus the fewest containers of the other type) cannot beat
// the best fleet so far is not searched; each searched try gets an equal
// share of the time left among the tries still to go. The same fleets and
// items give the same tries in the same order.
std::optional<MixedFleet> cheapestMixedFleet(std::span<const FleetCandidate> fleets,
                                             std::span<const PlanItem> items,
                                             const PackOptions& options, std::int64_t untilMs,
                                             const PieceDeadline& deadline,
                                             const RestFleet& restFleet);

}  // namespace boxvane::engine::deep
