// The children of a search node: blocks for the space it fills next, chosen
// for the variety of their faces.

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/deep/deep_state.h"
#include "engine/deep/rated_order.h"
#include "engine/thread_scratch.h"

namespace boxvane::engine::deep {

std::vector<BlockPlacement> DeepState::diverseBlocks(std::size_t spaceIndex, std::size_t wanted,
                                                     std::size_t perShape) const {
  const Cuboid space = spaces_.spaces()[spaceIndex];
  const BlockSet& set = context_->blocks();
  const std::vector<Block>& blocks = set.blocks();
  const SpaceBounds bounds = boundsOf(space);
  std::vector<std::pair<double, std::size_t>> rated;
  // Only the blocks the coarse index lets through can fit (see bestBlocks).
  const BlockFitIndex::Query candidates =
      set.fitIndex().query(bounds.sx, bounds.sy, bounds.sz, countsFit_.data());
  for (std::size_t i = candidates.next(set.firstNotAbove(space.dx * space.dy * space.dz + 1));
       i < blocks.size(); i = candidates.next(i + 1)) {
    if (mayTake(i, space, bounds)) rated.emplace_back(-evaluate(blocks[i], space), i);
  }
  sortRated(rated);
  // A face: the lines of the block, its width and its height. Faces finer
  // than this (which line of a pair is below) leave the children less
  // varied, and the loads less full.
  using Face = std::tuple<std::size_t, std::size_t, int, long long, long long>;
  std::map<Face, std::size_t> taken;
  std::vector<BlockPlacement> found;
  SupportMemo& memo = threadScratch<SupportMemo>();
  beginSpace(memo, space);
  // One placement serves the tests that fail.
  BlockPlacement p;
  for (const auto& [score, index] : rated) {
    const Block& b = blocks[index];
    // With heavyFirst the arrangement counts too: which line goes below.
    const bool ordered = context_->heavyLow() && !b.simple;
    const Face face{ordered ? set.part(b.first).itemA : b.itemA,
                    ordered ? set.part(b.second).itemA : (b.countB > 0 ? b.itemB : b.itemA),
                    ordered ? b.axis : -1, std::llround(b.dy), std::llround(b.dz)};
    std::size_t& n = taken[face];
    if (n >= perShape) continue;
    if (!test(index, cornerFor(space, b), p, &memo)) continue;
    ++n;
    found.push_back(std::move(p));
    p = BlockPlacement{};
    if (found.size() >= wanted) break;
  }
  return found;
}

}  // namespace boxvane::engine::deep
