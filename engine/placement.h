#pragma once
// Where the next box goes: settling a box from a candidate point, the best
// placement under the options' policy, and the try-one-unit step of a fill run.

#include <optional>
#include <span>

#include "engine/container_pack_state.h"
#include "engine/geometry.h"
#include "engine/orientations.h"
#include "engine/settle.h"
#include "engine/unit.h"
#include "model/box_type.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

// settle() of the state's geometry in its container.
std::optional<Point3> settle(const ContainerPackState& state, const Point3& from,
                             const OrientedSize& size);

// A placement chosen for a box, not yet stored.
struct PlacementChoice {
  PlacedBox box;
  int supportStackClass = 100;  // of the rule of the orientation used
};

// The PlacedBox for a box of `box`'s type at `at`; sequence is the number of
// boxes already placed plus one.
PlacedBox makePlacedBox(const BoxType& box, OrientationId orientation, const OrientedSize& size,
                        const Point3& at, const PlacementCheck& check, int sequence);

// Scan the state's points in order under its policy; ties keep the earlier
// point, then the earlier orientation. With memos (the state's, parallel to
// its points), settled positions and their facts are read from them.
std::optional<PlacementChoice> bestPlacement(const ContainerPackState& state, const BoxType& box,
                                             PointMemos memos = {});

// Precheck the load volume against the free volume (+1 mm3), find the best
// placement and store it; returns the stored box, or nothing when it does not fit.
// keepSettles false settles afresh at every point and keeps nothing in the
// state's memos, for a box whose extents no later try asks for: the same
// placement, without the cost of recording what the settles asked.
std::optional<PlacedBox> tryPlaceUnit(ContainerPackState& state, const BoxType& box,
                                      bool keepSettles = true);
std::optional<PlacedBox> tryPlaceUnit(ContainerPackState& state, std::span<const PlanItem> items,
                                      const CargoUnit& unit);

}  // namespace boxvane::engine
