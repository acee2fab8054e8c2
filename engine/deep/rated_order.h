#pragma once
// Blocks rated in a space, put best first.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace boxvane::engine::deep {

// (minus the rating, block) pairs made in block order, put in order of
// rating, the earlier block first on equal ratings: the order a stable sort
// by rating gives them, without its buffer.
inline void sortRated(std::vector<std::pair<double, std::size_t>>& rated) {
  std::sort(rated.begin(), rated.end(), [](const auto& a, const auto& b) {
    if (a.first < b.first) return true;
    if (b.first < a.first) return false;
    return a.second < b.second;
  });
}

}  // namespace boxvane::engine::deep
