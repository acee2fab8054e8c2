#pragma once
// The order in which the boxes of a deep-search load are loaded: from the
// back wall to the door, bottom to top, and never a box before one it
// stands on.

#include <cstddef>
#include <vector>

#include "engine/deep/deep_state.h"

namespace boxvane::engine::deep {

// Indexes into `boxes`: each time the box with the smallest x (then z, then
// y, then index) among those whose carriers are all loaded. The search may
// fill a space near the back late (spaces are worked out afresh once they
// run out); this puts such a box back in its place in the sequence.
std::vector<std::size_t> loadingSequence(const std::vector<DeepBox>& boxes);

}  // namespace boxvane::engine::deep
