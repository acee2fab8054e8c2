#pragma once
// Where a box left over after a container's fill can still go: positions
// made afresh from the placed boxes, each coordinate 0, a far face of a
// placed box, or flush against the far wall, tested with the fill's own
// feasibility check and chosen by the policy's score.

#include <optional>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/placement.h"
#include "model/box_type.h"

namespace boxvane::engine {

// The coordinates the positions are made of: 0 and the far faces of the
// placed boxes along each axis, sorted, each value once.
struct FaceCoordinates {
  std::vector<double> x, y, z;
};
FaceCoordinates faceCoordinatesOf(const ContainerPackState& state);

// The best feasible position for a box of `box`'s type among the positions
// made of `faces` (plus the far-wall positions of each orientation), by the
// state's policy: the lowest score of the fill (ties keep the earlier
// orientation); nothing when none is feasible. It does not store the box.
std::optional<PlacementChoice> bestGapPlacement(const ContainerPackState& state,
                                                const BoxType& box, const FaceCoordinates& faces);

}  // namespace boxvane::engine
