#include "engine/deep/loading_sequence.h"

#include <algorithm>
#include <numeric>
#include <queue>
#include <tuple>

#include "engine/box_relations.h"

namespace boxvane::engine::deep {

std::vector<std::size_t> loadingSequence(const std::vector<DeepBox>& boxes) {
  const std::size_t n = boxes.size();
  // For each box, how many boxes it stands on are not loaded yet; for each
  // box, the boxes standing on it.
  std::vector<int> waiting(n, 0);
  std::vector<std::vector<std::size_t>> carried(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Cuboid& top = boxes[i].box.space;
    if (top.z <= kTolerance) continue;
    for (std::size_t j = 0; j < n; ++j) {
      if (j != i && relations::carries(boxes[j].box.space, top)) {
        ++waiting[i];
        carried[j].push_back(i);
      }
    }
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
