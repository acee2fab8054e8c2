/*
 * Builds the cumulative bit sets once, in the constructor, so a query costs three binary searches
 * and copies no bits. The ANDing waits until Query::next walks the words. A query points into this
 * index and the caller's `also`, so both must outlive it unchanged.
 */
#include "engine/deep/block_fit_index.h"

#include <algorithm>

namespace boxvane::engine::deep {

BlockFitIndex::BlockFitIndex(std::span<const std::array<float, 3>> sizes)
    : all_((sizes.size() + 63) / 64, ~std::uint64_t{0}),
      count_(sizes.size()),
      words_((sizes.size() + 63) / 64) {
  // With 70 blocks the second word keeps its low 6 bits; at a multiple of 64 the mask would
  // wrongly be 0.
  if (count_ % 64 != 0) all_.back() = (std::uint64_t{1} << (count_ % 64)) - 1;
  for (std::size_t a = 0; a < 3; ++a) {
    std::vector<float> values;
    values.reserve(sizes.size());
    for (const auto& s : sizes) values.push_back(s[a]);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    Axis& axis = axes_[a];
    if (values.size() <= kMaxLevels) {
      axis.levels = values;
    } else {
      // Levels at even steps through the distinct sizes, the largest last.
      for (std::size_t k = 1; k <= kMaxLevels; ++k) {
        // More than 128 values keep this index from going below 0: 300 give 1, 3, 6 and finally
        // 299.
        axis.levels.push_back(values[k * values.size() / kMaxLevels - 1]);
      }
    }
    axis.bits.assign(axis.levels.size() * words_, 0);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      // With levels 4, 6 and 9, a block of 5 enters the sets of 6 and 9.
      const auto first = std::lower_bound(axis.levels.begin(), axis.levels.end(), sizes[i][a]);
      for (auto k = static_cast<std::size_t>(first - axis.levels.begin());
           k < axis.levels.size(); ++k) {
        axis.bits[k * words_ + (i >> 6)] |= std::uint64_t{1} << (i & 63);
      }
    }
  }
}

const std::uint64_t* BlockFitIndex::setFor(const Axis& axis, float room) const {
  // The smallest level not below the room holds every block not longer
  // than the room; past the largest size, the largest level holds them all.
  auto at = std::lower_bound(axis.levels.begin(), axis.levels.end(), room);
  if (at == axis.levels.end()) --at;
  return axis.bits.data() + static_cast<std::size_t>(at - axis.levels.begin()) * words_;
}

BlockFitIndex::Query BlockFitIndex::query(float roomX, float roomY, float roomZ,
                                          const std::uint64_t* also) const {
  Query q;
  q.count_ = count_;
  // Without blocks there is no level for setFor to step back to; zero words make next return 0
  // before reading a null set.
  if (count_ == 0) return q;
  q.words_ = words_;
  q.x_ = setFor(axes_[0], roomX);
  q.y_ = setFor(axes_[1], roomY);
  q.z_ = setFor(axes_[2], roomZ);
  q.also_ = also != nullptr ? also : all_.data();
  return q;
}

}  // namespace boxvane::engine::deep
