#pragma once
// An exhaustive checker of "no room left": for a finished container load and
// a box type left over, it tries every position whose coordinates are 0, a
// far face of a placed box, or flush against the far wall, in every
// orientation the box type allows, with every check of the job, written
// here from the rules alone without the engine's code.

#include <optional>
#include <span>
#include <string>

#include "model/box_type.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"

namespace boxvane::engine_test {

// A place found for a box that was reported as not fitting, as a text
// naming the orientation and position; nothing when there is none.
std::optional<std::string> findRoomFor(const BoxType& box, const ContainerLoad& load,
                                       const PackOptions& options,
                                       std::span<const BoxType> boxTypes);

// The same for every box type of the load's unplaced entries.
std::optional<std::string> findRoomForLeftovers(const ContainerLoad& load,
                                                const PackOptions& options,
                                                std::span<const BoxType> boxTypes);

}  // namespace boxvane::engine_test
