#pragma once
// The pieces of a failed try's key that the fill and the gap pass share: a
// try that failed fails again while the state holds as many boxes, for any
// box that the try asks the same things of.

#include <bit>
#include <cstdint>
#include <string>

#include "engine/container_pack_state.h"
#include "engine/geometry.h"
#include "model/box_type.h"

namespace boxvane::engine {

// The value's bytes, appended: keys are compared whole, never read back.
template <class T>
void appendKeyBytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What a try asks of a box besides its orientations: its stack class, its
// load volume, and whether its weight would overload the container (the
// payload test, as the check makes it).
inline void appendBoxFacts(std::string& key, const ContainerPackState& state, const BoxType& box) {
  appendKeyBytes(key, box.stackClass());
  appendKeyBytes(key, std::bit_cast<std::uint64_t>(box.loadVolumeMm3()));
  const double payload = state.container().maxPayloadKg();
  const bool overloads = state.options().enableWeightCheck() && payload > 0 &&
                         state.loadedKg() + box.grossWeightKg() > payload + kTolerance;
  appendKeyBytes(key, overloads);
}

}  // namespace boxvane::engine
