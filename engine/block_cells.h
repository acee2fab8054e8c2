#pragma once
// Turning a stack of block layers into placed boxes: the checks every cell
// must pass and the cells themselves, in loading order or front first. The
// checks and the cell order are worked out per column, so a block is never
// laid out beyond the boxes asked for.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/block_layers.h"
#include "engine/block_stack.h"
#include "model/box_type.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"

namespace boxvane::engine {

// What the cell rule works against.
struct BlockFrame {
  const BoxType& box;
  const BlockSpace& space;
  const PackOptions& options;
  std::span<const BlockLayer> layers;
};

// Every cell of the stack lies inside the space, within its rule's stack,
// row and column limits, and (under the checks) rests on enough of the
// layer below it with a strong enough stack class.
bool stackCellsValid(const BlockFrame& frame, const LayerStack& stack);

// The stack's first `limit` cells in loading order: the columns of each run
// of consecutive equal layers grouped by orientation and y, groups by the
// height of their lowest cell and then y, inside a group upward and then from
// the far end. Sequence from 1.
std::vector<PlacedBox> cellsInLoadingOrder(const BlockFrame& frame, const LayerStack& stack,
                                           std::int64_t limit);

// The first `count` cells of `copies` copies of one layer stacked on
// themselves, ordered by x, then y, then z; sequence from 1.
std::vector<PlacedBox> frontCellsOfRepeatedLayer(const BlockFrame& frame, std::size_t layer,
                                                 int copies, std::int64_t count);

}  // namespace boxvane::engine
