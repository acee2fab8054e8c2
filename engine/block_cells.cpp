#include "engine/block_cells.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/block_support.h"

namespace boxvane::engine {
namespace {

constexpr double kTol = 0.5;

// The orientation of the column of `layer` that starts exactly at y, if any.
const BlockOrientation* columnAt(const BlockLayer& layer, std::int64_t y) {
  for (const auto& run : layer.runs) {
    if (y < run.y || y >= run.end()) continue;
    if ((y - run.y) % run.orientation.across == 0) return &run.orientation;
    return nullptr;
  }
  return nullptr;
}

bool hasCellAt(const BlockOrientation& o, std::int64_t x) {
  return x % o.depth == 0 && x / o.depth < o.perRow;
}

PlacedBox cellBox(const BoxType& box, const BlockOrientation& o, std::int64_t x, std::int64_t y,
                  std::int64_t z, int sequence, int stackLevel, int deepIndex, int horzIndex) {
  PlacedBox::Place f;
  f.x = static_cast<double>(x);
  f.y = static_cast<double>(y);
  f.z = static_cast<double>(z);
  f.dx = o.depth;
  f.dy = o.across;
  f.dz = o.height;
  f.orientation = o.orientation;
  f.colorValue = box.colorValue();
  f.weightKg = box.grossWeightKg();
  f.sequence = sequence;
  f.stackLevel = stackLevel;
  f.deepIndex = deepIndex;
  f.horzIndex = horzIndex;
  return PlacedBox(box.identity(), f);
}

// Layers of the stack below each position, counted per layer type:
// before[t][p] is how many of positions 0..p-1 hold layer t.
std::vector<std::vector<int>> countsBelow(std::size_t layerCount, const LayerStack& stack) {
  std::vector<std::vector<int>> before(layerCount, std::vector<int>(stack.size() + 1, 0));
  for (std::size_t p = 0; p < stack.size(); ++p) {
    for (std::size_t t = 0; t < layerCount; ++t) {
      before[t][p + 1] = before[t][p] + (stack[p] == t ? 1 : 0);
    }
  }
  return before;
}

bool layerWithinLimits(const BlockLayer& layer, const BlockSpace& space) {
  std::int64_t expectedY = 0;
  for (const auto& run : layer.runs) {
    const BlockOrientation& o = run.orientation;
    if (run.y != expectedY) return false;
    expectedY = run.end();
    if (o.rowLength() > space.length + kTol) return false;
    if (o.perRow - 1 >= o.rule.maxPlaceDeep) return false;
    if (run.count - 1 >= o.rule.maxPlaceHorz) return false;
  }
  return layer.width() <= space.width + kTol;
}

}  // namespace

bool stackCellsValid(const BlockFrame& frame, const LayerStack& stack) {
  const auto& layers = frame.layers;
  std::int64_t total = 0;
  for (std::size_t index : stack) total += layers[index].height;
  if (total > frame.space.height + kTol) return false;

  const std::set<std::size_t> used(stack.begin(), stack.end());
  for (std::size_t t : used) {
    if (!layerWithinLimits(layers[t], frame.space)) return false;
  }

  // A cell's stack level is the number of lower cells at its (x, y). Every
  // column has a cell at x = 0, so a column's highest level is at its back:
  // the lower layers with a column starting at the same y. Check the topmost
  // copy of each layer.
  const auto before = countsBelow(layers.size(), stack);
  for (std::size_t t : used) {
    const std::size_t last =
        static_cast<std::size_t>(std::find(stack.rbegin(), stack.rend(), t) - stack.rbegin());
    const std::size_t p = stack.size() - 1 - last;
    for (const auto& run : layers[t].runs) {
      for (int k = 0; k < run.count; ++k) {
        const std::int64_t y = run.columnY(k);
        int level = 0;
        for (std::size_t u : used) {
          if (before[u][p] > 0 && columnAt(layers[u], y) != nullptr) level += before[u][p];
        }
        if (level >= run.orientation.rule.maxPlaceVert) return false;
      }
    }
  }

  const PackOptions& options = frame.options;
  if (!options.enableSupportCheck() && !options.enableStackClassCheck()) return true;
  // The support under a column's boxes shrinks toward the door, so its
  // frontmost box decides.
  std::set<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t p = 1; p < stack.size(); ++p) pairs.emplace(stack[p - 1], stack[p]);
  for (const auto& [lower, upper] : pairs) {
    for (const auto& run : layers[upper].runs) {
      for (int k = 0; k < run.count; ++k) {
        const ColumnBearing bearing =
            bearingOf(run.orientation, run.columnY(k), layers[lower], frame.box.stackClass());
        if (options.enableStackClassCheck() && bearing.weakClass) return false;
        if (options.enableSupportCheck() &&
            lacksSupport(run.orientation, bearing, options.minSupportRatio())) {
          return false;
        }
      }
    }
  }
  return true;
}

std::vector<PlacedBox> cellsInLoadingOrder(const BlockFrame& frame, const LayerStack& stack,
                                           std::int64_t limit) {
  std::vector<PlacedBox> cells;
  if (limit <= 0) return cells;
  const auto& layers = frame.layers;
  const auto before = countsBelow(layers.size(), stack);
  std::vector<std::int64_t> zAt(stack.size(), 0);
  for (std::size_t p = 1; p < stack.size(); ++p) zAt[p] = zAt[p - 1] + layers[stack[p - 1]].height;
  std::vector<std::size_t> used;
  for (std::size_t t : stack) {
    if (std::find(used.begin(), used.end(), t) == used.end()) used.push_back(t);
  }

  // Columns of one orientation and y are loaded together, upward; their
  // groups follow the height of their lowest cell, then y. A group spans only
  // consecutive copies of its layer: were a copy higher up, above another
  // layer type, taken into the same group, it would be loaded before the
  // boxes it stands on.
  int sequence = 0;
  for (std::size_t first = 0; first < stack.size();) {
    const std::size_t t = stack[first];
    std::size_t last = first;
    while (last + 1 < stack.size() && stack[last + 1] == t) ++last;
    for (const auto& run : layers[t].runs) {
      const BlockOrientation& o = run.orientation;
      for (int k = 0; k < run.count; ++k) {
        const std::int64_t y = run.columnY(k);
        // Columns of any layer that start at this y can hold cells below.
        std::vector<std::pair<std::size_t, const BlockOrientation*>> sameY;
        for (std::size_t u : used) {
          if (const BlockOrientation* other = columnAt(layers[u], y)) sameY.emplace_back(u, other);
        }
        for (std::size_t p = first; p <= last; ++p) {
          for (int d = 0; d < o.perRow; ++d) {
            const std::int64_t x = std::int64_t{d} * o.depth;
            int level = 0;
            for (const auto& [u, other] : sameY) {
              if (hasCellAt(*other, x)) level += before[u][p];
            }
            cells.push_back(cellBox(frame.box, o, x, y, zAt[p], ++sequence, level, d, k));
            if (static_cast<std::int64_t>(cells.size()) >= limit) return cells;
          }
        }
      }
    }
    first = last + 1;
  }
  return cells;
}

std::vector<PlacedBox> frontCellsOfRepeatedLayer(const BlockFrame& frame, std::size_t layer,
                                                 int copies, std::int64_t count) {
  std::vector<PlacedBox> cells;
  const BlockLayer& source = frame.layers[layer];
  // Walk the depth positions of all runs in ascending x; at each x the runs
  // come in y order and each column upward.
  std::vector<int> nextDeep(source.runs.size(), 0);
  int sequence = 0;
  while (static_cast<std::int64_t>(cells.size()) < count) {
    std::int64_t x = -1;
    for (std::size_t r = 0; r < source.runs.size(); ++r) {
      const BlockOrientation& o = source.runs[r].orientation;
      if (nextDeep[r] >= o.perRow) continue;
      const std::int64_t rx = std::int64_t{nextDeep[r]} * o.depth;
      if (x < 0 || rx < x) x = rx;
    }
    if (x < 0) break;
    for (std::size_t r = 0; r < source.runs.size(); ++r) {
      const ColumnRun& run = source.runs[r];
      const BlockOrientation& o = run.orientation;
      if (nextDeep[r] >= o.perRow || std::int64_t{nextDeep[r]} * o.depth != x) continue;
      for (int k = 0; k < run.count; ++k) {
        for (int c = 0; c < copies; ++c) {
          cells.push_back(cellBox(frame.box, o, x, run.columnY(k), std::int64_t{c} * source.height,
                                  ++sequence, c, nextDeep[r], k));
          if (static_cast<std::int64_t>(cells.size()) >= count) return cells;
        }
      }
      ++nextDeep[r];
    }
  }
  return cells;
}

}  // namespace boxvane::engine
