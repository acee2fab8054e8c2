#pragma once
// "重心均衡": moving a finished load's centre of gravity toward the middle
// of the floor without breaking a rule. The load is cut along its length
// into slabs that no box crosses (each a group of whole stacks); slabs may
// change places and each may be mirrored along the length within its own
// extent or across the width of the container. A slab keeps its boxes'
// relative places (or their mirror image), so every support, stack class,
// door size and payload stays as it was; the loading order is then worked
// out anew from the back to the door, and the stack level and row indexes
// from the boxes loaded before each one, as the plan records define them.
// A rearrangement whose indexes break an orientation's limits is not taken.

#include <span>

#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

// How far the centre of gravity lies from the middle of the floor: the
// distance of (x / inner length, y / inner width) from (0.5, 0.5); 0 for a
// load without weight or a container without floor.
double balanceOffset(const ContainerLoad& load);
// The sum over the loads: among trials of equal score the smaller wins.
double balanceOffset(std::span<const ContainerLoad> loads);

// The load with its centre of gravity moved toward the middle where that
// keeps every rule; the load itself when nothing does better. `items` name
// the box types of the placed boxes.
ContainerLoad balanceLoad(const ContainerLoad& load, std::span<const PlanItem> items);

// Every load of the plan and of its alternatives, balanced.
PackingPlan balancePlan(const PackingPlan& plan, std::span<const PlanItem> items);

}  // namespace boxvane::engine
