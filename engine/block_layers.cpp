#include "engine/block_layers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/orientations.h"
#include "model/orientation.h"
#include "model/rounding.h"

namespace boxvane::engine {
namespace {

constexpr double kTol = 0.5;

// Rounded to whole millimetres; values far outside the int range saturate so
// the range checks after it still refuse them.
int wholeMm(double value) {
  const double rounded = roundHalfAway(value);
  if (!(rounded > -2e9)) return -2000000000;
  if (rounded > 2e9) return 2000000000;
  return static_cast<int>(rounded);
}

}  // namespace

std::optional<BlockSpace> blockSpaceOf(const ContainerSpec& container) {
  const BlockSpace space{wholeMm(container.innerLengthMm()), wholeMm(container.innerWidthMm()),
                         wholeMm(container.innerHeightMm())};
  for (int d : {space.length, space.width, space.height}) {
    if (d <= 0 || d > kMaxBlockContainerMm) return std::nullopt;
  }
  return space;
}

std::vector<BlockOrientation> blockOrientations(const BoxType& box, const ContainerSpec& container,
                                                const BlockSpace& space,
                                                const PackOptions& options) {
  std::vector<BlockOrientation> result;
  const double clearance = 2 * options.marginMm();
  for (const auto& row : kOrientations) {
    const OrientationRule& rule = box.rules().rule(row.member);
    if (!rule.allow || !passesFaceTest(row.member, rule)) continue;
    const int depth = wholeMm(box.loadDimension(row.depth) + clearance);
    const int across = wholeMm(box.loadDimension(row.across) + clearance);
    const int height = wholeMm(box.loadDimension(row.vertical) + clearance);
    if (depth < 1 || across < 1 || height < 1) continue;
    if (depth > space.length + kTol || across > space.width + kTol ||
        height > space.height + kTol) {
      continue;
    }
    if (options.enableDoorCheck()) {
      if (container.doorWidthMm() > 0 && across > container.doorWidthMm() + kTol) continue;
      if (container.doorHeightMm() > 0 && height > container.doorHeightMm() + kTol) continue;
    }
    const int perRow = std::min(space.length / depth, rule.maxPlaceDeep);
    if (perRow < 1) continue;
    result.push_back({row.member, rule, depth, across, height, perRow});
  }
  return result;
}

std::int64_t BlockLayer::boxCount() const {
  std::int64_t total = 0;
  for (const auto& run : runs) total += run.boxCount();
  return total;
}

std::vector<int> chooseColumns(std::span<const BlockOrientation> group, int width) {
  const std::size_t n = group.size();
  const std::size_t cells = static_cast<std::size_t>(width) + 1;
  // best[w]: most boxes of orientations i.. within width w; choice[i][w]: the
  // column count of orientation i there.
  // Every width of every orientation is written before it is read, so only
  // `best` starts filled.
  std::vector<std::int64_t> best(cells, 0);
  const std::unique_ptr<int[]> choice(new int[n * cells]);
  std::vector<std::int64_t> next(cells);
  for (std::size_t i = n; i-- > 0;) {
    const std::int64_t across = group[i].across;
    const std::int64_t perRow = group[i].perRow;
    const std::int64_t maxCount = std::max(0, group[i].rule.maxPlaceHorz);
    // Bounded knapsack by residue class with a monotone queue: at width
    // r + t * across take the best s in [t - maxCount, t] of
    // best(r + s * across) - s * perRow; among equal values the largest s,
    // which is the fewest columns.
    const auto span = static_cast<std::int64_t>(cells);
    if (maxCount >= span / std::max<std::int64_t>(across, 1) + 1) {
      // No cap within the width: the window is every s up to t, so its best
      // is a running maximum (later s on ties, as the queue keeps them).
      for (std::int64_t r = 0; r < across && r < span; ++r) {
        std::int64_t bestS = 0;
        std::int64_t bestValue = best[r];
        for (std::int64_t t = 0; r + t * across < span; ++t) {
          const std::size_t w = static_cast<std::size_t>(r + t * across);
          const std::int64_t v = best[w] - t * perRow;
          if (v >= bestValue) {
            bestValue = v;
            bestS = t;
          }
          next[w] = bestValue + t * perRow;
          choice[i * cells + w] = static_cast<int>(t - bestS);
        }
      }
      std::swap(best, next);
      continue;
    }
    // The queue is window[head..]; one buffer serves every residue class.
    std::vector<std::int64_t> window;
    for (std::int64_t r = 0; r < across && r < static_cast<std::int64_t>(cells); ++r) {
      window.clear();
      std::size_t head = 0;
      auto value = [&](std::int64_t s) { return best[r + s * across] - s * perRow; };
      for (std::int64_t t = 0; r + t * across < static_cast<std::int64_t>(cells); ++t) {
        while (window.size() > head && value(window.back()) <= value(t)) window.pop_back();
        window.push_back(t);
        while (window[head] < t - maxCount) ++head;
        const std::int64_t s = window[head];
        const std::size_t w = static_cast<std::size_t>(r + t * across);
        next[w] = value(s) + t * perRow;
        choice[i * cells + w] = static_cast<int>(t - s);
      }
    }
    std::swap(best, next);
  }
  std::vector<int> counts(n, 0);
  std::size_t w = static_cast<std::size_t>(width);
  for (std::size_t i = 0; i < n; ++i) {
    counts[i] = choice[i * cells + w];
    w -= static_cast<std::size_t>(counts[i]) * static_cast<std::size_t>(group[i].across);
  }
  return counts;
}

std::vector<BlockLayer> buildLayers(std::span<const BlockOrientation> orientations, int width) {
  // Height groups in order of first appearance.
  std::vector<std::vector<BlockOrientation>> groups;
  for (const auto& o : orientations) {
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const auto& g) { return g.front().height == o.height; });
    if (it == groups.end()) {
      groups.push_back({o});
    } else {
      it->push_back(o);
    }
  }
  std::vector<BlockLayer> layers;
  for (const auto& group : groups) {
    const std::vector<int> counts = chooseColumns(group, width);
    BlockLayer layer{group.front().height, {}};
    std::int64_t y = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (counts[i] == 0) continue;
      layer.runs.push_back({group[i], y, counts[i]});
      y = layer.runs.back().end();
    }
    if (!layer.runs.empty()) layers.push_back(std::move(layer));
  }
  std::stable_sort(layers.begin(), layers.end(),
                   [](const BlockLayer& a, const BlockLayer& b) { return a.height > b.height; });
  return layers;
}

}  // namespace boxvane::engine
