#pragma once
// Which layers a block stacks, bottom to top: a height programme over the
// container's height.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/block_layers.h"
#include "engine/block_support.h"

namespace boxvane::engine {

// Indexes into the layer list, bottom to top.
using LayerStack = std::vector<std::size_t>;

// Most table cells (heights x layer counts x layers) the capped programme may
// use; a larger one only arises from millimetre-thin boxes under a stacking
// limit in the thousands, and then there is no block.
inline constexpr std::size_t kMaxCappedStackCells = 8'000'000;

// The stack with the most boxes within `height`, each layer resting on the
// one below; a single layer counts. Ties go to the lower stack, then the
// earlier top layer. Empty when no layer fits.
LayerStack bestStack(std::span<const BlockLayer> layers, const RestTable& rests, int height);

// The same with at most `maxLayers` layers; among equal counts the lower
// stack, then fewer layers, then the earlier top layer wins.
LayerStack bestStackCapped(std::span<const BlockLayer> layers, const RestTable& rests, int height,
                           int maxLayers);

// The stack reordered by decreasing height (stable), when every layer of that
// order rests on the one below it; otherwise the stack as it is.
LayerStack tallestFirstIfStable(std::span<const BlockLayer> layers, const RestTable& rests,
                                const LayerStack& stack);

std::int64_t stackBoxCount(std::span<const BlockLayer> layers, const LayerStack& stack);

}  // namespace boxvane::engine
