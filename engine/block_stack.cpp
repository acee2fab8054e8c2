/*
 * Picks the sequence of layers that holds the most boxes within a height, by dynamic programming.
 * Both searches fill a table row by row over the height, where a cell extends the best stack that
 * leaves room for its top layer and notes the layer below. A scan picks the winning cell, the
 * back-pointers lead from its top layer down, and the result is reversed. Layers may repeat, and
 * their heights must be positive so that a row reads only finished rows.
 */
#include "engine/block_stack.h"

#include <algorithm>
#include <cstdint>

namespace boxvane::engine {
namespace {

constexpr std::int64_t kNone = -1;
constexpr int kSingle = -1;  // back-pointer of a stack of one layer

}  // namespace

LayerStack bestStack(std::span<const BlockLayer> layers, const RestTable& rests, int height) {
  const std::size_t m = layers.size();
  if (m == 0 || height < 0) return {};
  const std::size_t rows = static_cast<std::size_t>(height) + 1;
  // best[h * m + j]: most boxes of a stack topped by j within height h.
  std::vector<std::int64_t> best(rows * m, kNone);
  std::vector<int> from(rows * m, kSingle);
  // Read once: the loops below visit every height.
  std::vector<std::size_t> heights(m);
  std::vector<std::int64_t> counts(m);
  std::vector<unsigned char> restsOn(m * m);
  for (std::size_t j = 0; j < m; ++j) {
    heights[j] = static_cast<std::size_t>(layers[j].height);
    counts[j] = layers[j].boxCount();
    for (std::size_t i = 0; i < m; ++i) restsOn[j * m + i] = rests.rests(j, i) ? 1 : 0;
  }
  // Take layers of height 300 and 200 with 10 and 6 boxes that may all rest on each other, in
  // height 700. With the 300 layer on top, row 400 is read, where two 200 layers give 12, so the
  // cell becomes 22.
  for (std::size_t h = 0; h < rows; ++h) {
    for (std::size_t j = 0; j < m; ++j) {
      const std::size_t hj = heights[j];
      if (hj > h) continue;
      const std::int64_t own = counts[j];
      // The layer standing alone is the starting value, so one is put below it only if that adds
      // boxes.
      std::int64_t value = own;
      int below = kSingle;
      const std::size_t base = (h - hj) * m;
      for (std::size_t i = 0; i < m; ++i) {
        if (restsOn[j * m + i] == 0 || best[base + i] == kNone) continue;
        if (best[base + i] + own > value) {
          value = best[base + i] + own;
          below = static_cast<int>(i);
        }
      }
      best[h * m + j] = value;
      from[h * m + j] = below;
    }
  }
  std::int64_t top = kNone;
  std::size_t topH = 0, topJ = 0;
  for (std::size_t h = 0; h < rows; ++h) {
    for (std::size_t j = 0; j < m; ++j) {
      // Strict, so the first row to reach the highest count wins, and that row is the exact height
      // of the stack.
      if (best[h * m + j] > top) {
        top = best[h * m + j];
        topH = h;
        topJ = j;
      }
    }
  }
  if (top == kNone) return {};
  LayerStack stack;
  for (;;) {
    stack.push_back(topJ);
    const int below = from[topH * m + topJ];
    if (below == kSingle) break;
    // Lands on the row the value was read from, 700 - 300 = 400 in the example above.
    topH -= static_cast<std::size_t>(layers[topJ].height);
    topJ = static_cast<std::size_t>(below);
  }
  std::reverse(stack.begin(), stack.end());
  return stack;
}

LayerStack bestStackCapped(std::span<const BlockLayer> layers, const RestTable& rests, int height,
                           int maxLayers) {
  const std::size_t m = layers.size();
  if (m == 0 || height < 0 || maxLayers < 1) return {};
  int lowest = layers.front().height;
  for (const auto& layer : layers) lowest = std::min(lowest, layer.height);
  // No stack of more layers than this fits anyway.
  const std::size_t cap = static_cast<std::size_t>(std::min(maxLayers, height / lowest));
  if (cap == 0) return {};
  const std::size_t rows = static_cast<std::size_t>(height) + 1;
  // The caller gets the same empty stack as when no layer fits.
  if (rows * cap * m > kMaxCappedStackCells) return {};
  // best[(h * cap + k - 1) * m + j]: most boxes of a stack of exactly k layers
  // topped by j within height h.
  auto at = [&](std::size_t h, std::size_t k, std::size_t j) { return (h * cap + k - 1) * m + j; };
  std::vector<std::int64_t> best(rows * cap * m, kNone);
  std::vector<int> from(rows * cap * m, kSingle);
  for (std::size_t h = 0; h < rows; ++h) {
    for (std::size_t k = 1; k <= cap; ++k) {
      for (std::size_t j = 0; j < m; ++j) {
        const std::size_t hj = static_cast<std::size_t>(layers[j].height);
        if (hj > h) continue;
        const std::int64_t own = layers[j].boxCount();
        if (k == 1) {
          // The back-pointer stays kSingle here, which is what ends the walk down.
          best[at(h, k, j)] = own;
          continue;
        }
        std::int64_t value = kNone;
        int below = kSingle;
        for (std::size_t i = 0; i < m; ++i) {
          const std::int64_t under = best[at(h - hj, k - 1, i)];
          // Impossible stacks must be skipped: -1 plus a positive own would still beat the kNone
          // that value starts from.
          if (!rests.rests(j, i) || under == kNone) continue;
          if (under + own > value) {
            value = under + own;
            below = static_cast<int>(i);
          }
        }
        best[at(h, k, j)] = value;
        from[at(h, k, j)] = below;
      }
    }
  }
  std::int64_t top = kNone;
  std::size_t topH = 0, topK = 0, topJ = 0;
  for (std::size_t h = 0; h < rows; ++h) {
    for (std::size_t k = 1; k <= cap; ++k) {
      for (std::size_t j = 0; j < m; ++j) {
        if (best[at(h, k, j)] > top) {
          top = best[at(h, k, j)];
          topH = h;
          topK = k;
          topJ = j;
        }
      }
    }
  }
  if (top == kNone) return {};
  LayerStack stack;
  for (;;) {
    stack.push_back(topJ);
    const int below = from[at(topH, topK, topJ)];
    if (below == kSingle) break;
    topH -= static_cast<std::size_t>(layers[topJ].height);
    // Row and layer count step down together, because the value came from a stack of k - 1 layers.
    --topK;
    topJ = static_cast<std::size_t>(below);
  }
  std::reverse(stack.begin(), stack.end());
  return stack;
}

LayerStack tallestFirstIfStable(std::span<const BlockLayer> layers, const RestTable& rests,
                                const LayerStack& stack) {
  if (stack.size() < 2) return stack;
  LayerStack sorted = stack;
  std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
    return layers[a].height > layers[b].height;
  });
  // Resting is not symmetric, so each neighbouring pair is looked up again in the new order, and
  // one failure gives back the original stack.
  for (std::size_t p = 1; p < sorted.size(); ++p) {
    if (!rests.rests(sorted[p], sorted[p - 1])) return stack;
  }
  return sorted;
}

std::int64_t stackBoxCount(std::span<const BlockLayer> layers, const LayerStack& stack) {
  std::int64_t total = 0;
  // A layer that occurs twice in the stack counts twice.
  for (std::size_t index : stack) total += layers[index].boxCount();
  return total;
}

}  // namespace boxvane::engine
