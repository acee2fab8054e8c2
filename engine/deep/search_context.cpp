/*
 * Prepares the tables that a container's deep search looks up instead of recomputing. One pass
 * over the lines on offer gathers the distinct edge lengths along each axis, the shortest edges
 * and whether rows are limited; the lengths then become the reach tables behind usableLength. A
 * second pass settles the priority classes.
 */
#include "engine/deep/search_context.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/load_search.h"
#include "engine/orientations.h"

namespace boxvane::engine::deep {
namespace {

// Largest sum of the lengths not above each whole millimetre up to `room`
// (an unbounded knapsack over the distinct lengths).
std::vector<std::int32_t> reachTable(double room, const std::vector<int>& lengths) {
  // With the tolerance, a room a hair short of a whole millimetre still counts it; a negative room
  // leaves a table of one zero entry.
  const int n = std::max(0, static_cast<int>(std::floor(room + kTolerance)));
  std::vector<char> can(static_cast<std::size_t>(n) + 1, 0);
  can[0] = 1;
  // A sum is reachable when taking one length off leaves a reachable sum. Going upward lets a
  // length repeat: from 300 and 500, 600 and 800 can be made but 700 cannot, so the entry for 700
  // becomes 600.
  for (int r = 1; r <= n; ++r) {
    for (int len : lengths) {
      if (len <= r && can[static_cast<std::size_t>(r - len)]) {
        can[static_cast<std::size_t>(r)] = 1;
        break;
      }
    }
  }
  std::vector<std::int32_t> best(can.size(), 0);
  for (int r = 1; r <= n; ++r) {
    best[static_cast<std::size_t>(r)] =
        can[static_cast<std::size_t>(r)] ? r : best[static_cast<std::size_t>(r - 1)];
  }
  return best;
}

}  // namespace

// The blocks are built from the members already initialised, because the parameters have been
// moved from; container_, items_, counts_ and options_ must therefore stay declared before
// blocks_.
SearchContext::SearchContext(ContainerSpec container, std::span<const PlanItem> items,
                             std::vector<std::int64_t> counts, PackOptions options,
                             EvaluationWeights weights)
    : container_(std::move(container)),
      items_(items.begin(), items.end()),
      counts_(std::move(counts)),
      options_(std::move(options)),
      blocks_(container_, items_, counts_, options_, 12000, weights.tripleBases),
      weights_(weights) {
  std::array<std::vector<int>, 3> lengths;
  // Infinity remains for a line with no boxes on offer, so it never counts as the shortest.
  minEdge_.assign(items_.size(), std::numeric_limits<double>::infinity());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (counts_[i] <= 0) continue;
    for (const UsableOrientation& u : UsableOrientationSet(items_[i].box(), options_.marginMm())) {
      const OrientationRule& rule = items_[i].box().rules().rule(u.id);
      if (rule.maxPlaceDeep != kNoLimit || rule.maxPlaceHorz != kNoLimit) rowsLimited_ = true;
      const double edges[3] = {u.size.dx, u.size.dy, u.size.dz};
      for (int a = 0; a < 3; ++a) {
        // Rounded up, so a run of them never seems to fit where it does not.
        const int len = std::max(1, static_cast<int>(std::ceil(edges[a] - kTolerance)));
        if (std::find(lengths[a].begin(), lengths[a].end(), len) == lengths[a].end()) {
          lengths[a].push_back(len);
        }
        // Taken from the exact edge, not from the length rounded up for the tables.
        minEdge_[i] = std::min(minEdge_[i], edges[a]);
      }
    }
  }
  for (auto& l : lengths) std::sort(l.begin(), l.end());
  const bool prioritised = isPrioritised(items_, options_);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Every line gets an entry, even with none on offer, so that classes_ can be indexed by line;
    // classOrder_ takes only classes with boxes to load.
    classes_.push_back(prioritised ? items_[i].priority() : 0);
    if (counts_[i] > 0 &&
        std::find(classOrder_.begin(), classOrder_.end(), classes_[i]) == classOrder_.end()) {
      classOrder_.push_back(classes_[i]);
    }
  }
  std::sort(classOrder_.begin(), classOrder_.end(), std::greater<>());
  heavyLow_ = options_.loadPriority() == LoadPriority::heavyFirst;
  reach_[0] = reachTable(container_.innerLengthMm(), lengths[0]);
  reach_[1] = reachTable(container_.innerWidthMm(), lengths[1]);
  reach_[2] = reachTable(container_.innerHeightMm(), lengths[2]);
}

}  // namespace boxvane::engine::deep
