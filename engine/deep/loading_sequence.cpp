#include "engine/deep/loading_sequence.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <queue>
#include <tuple>

#include "engine/box_relations.h"

namespace boxvane::engine::deep {

namespace {

// The boxes by the whole-millimetre key of their top, each key's boxes in
// ascending x, so that the boxes that may carry a box are found among the
// few of three keys whose x range meets its own.
class CarrierIndex {
 public:
  explicit CarrierIndex(const std::vector<DeepBox>& boxes) : boxes_(boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Cuboid& c = boxes[i].box.space;
      Level& level = levels_[relations::topKey(c.z + c.dz)];
      level.boxes.push_back(i);
      level.longest = std::max(level.longest, c.dx);
    }
    for (auto& [key, level] : levels_) {
      std::sort(level.boxes.begin(), level.boxes.end(), [&](std::size_t a, std::size_t b) {
        return std::make_pair(boxes_[a].box.space.x, a) < std::make_pair(boxes_[b].box.space.x, b);
      });
    }
  }

  // Calls `f` with every box that carries box i (relations::carries).
  template <class F>
  void forCarriers(std::size_t i, F f) const {
    const Cuboid& top = boxes_[i].box.space;
    const long long key = relations::topKey(top.z);
    for (long long k = key - 1; k <= key + 1; ++k) {
      const auto found = levels_.find(k);
      if (found == levels_.end()) continue;
      const Level& level = found->second;
      // A carrier overlaps along x by more than the tolerance, so it starts
      // after top.x + tolerance - its length and before top's far end.
      const double from = top.x + kTolerance - level.longest - 1.0;
      const double until = top.x + top.dx;
      auto at = std::lower_bound(
          level.boxes.begin(), level.boxes.end(), from,
          [&](std::size_t b, double x) { return boxes_[b].box.space.x < x; });
      for (; at != level.boxes.end() && boxes_[*at].box.space.x < until; ++at) {
        if (*at != i && relations::carries(boxes_[*at].box.space, top)) f(*at);
      }
    }
  }

 private:
  struct Level {
    std::vector<std::size_t> boxes;
    double longest = 0;
  };
  const std::vector<DeepBox>& boxes_;
  std::map<long long, Level> levels_;
};

}  // namespace

std::vector<std::size_t> loadingSequence(const std::vector<DeepBox>& boxes) {
  const std::size_t n = boxes.size();
  // For each box, how many boxes it stands on are not loaded yet; for each
  // box, the boxes standing on it.
  std::vector<int> waiting(n, 0);
  std::vector<std::vector<std::size_t>> carried(n);
  const CarrierIndex tops(boxes);
  for (std::size_t i = 0; i < n; ++i) {
    if (boxes[i].box.space.z <= kTolerance) continue;
    tops.forCarriers(i, [&](std::size_t j) {
      ++waiting[i];
      carried[j].push_back(i);
    });
  }
  auto key = [&](std::size_t i) {
    const Cuboid& c = boxes[i].box.space;
    return std::make_tuple(c.x, c.z, c.y, i);
  };
  auto later = [&](std::size_t a, std::size_t b) { return key(a) > key(b); };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> ready(later);
  for (std::size_t i = 0; i < n; ++i) {
    if (waiting[i] == 0) ready.push(i);
  }
  std::vector<std::size_t> order;
  order.reserve(n);
  while (!ready.empty()) {
    const std::size_t i = ready.top();
    ready.pop();
    order.push_back(i);
    for (std::size_t k : carried[i]) {
      if (--waiting[k] == 0) ready.push(k);
    }
  }
  // Carrying runs strictly upward, so every box comes out; should one not,
  // the search's own order stands.
  if (order.size() != n) {
    order.resize(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
  }
  return order;
}

}  // namespace boxvane::engine::deep
