#include "engine/deep/load_rework.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace boxvane::engine::deep {

namespace {

// A simple block as placed.
struct Piece {
  const Block* block;
  Point3 corner;
};

// The simple blocks a block is made of, with their corners.
void piecesOf(const BlockSet& set, const Block& b, const Point3& corner,
              std::vector<Piece>& out) {
  if (b.simple) {
    out.push_back({&b, corner});
    return;
  }
  const Block& p = set.part(b.first);
  Point3 next = corner;
  if (b.axis == 0) next.x += p.dx;
  if (b.axis == 1) next.y += p.dy;
  if (b.axis == 2) next.z += p.dz;
  piecesOf(set, p, corner, out);
  piecesOf(set, set.part(b.second), next, out);
}

// The block of `nx` boxes along the length like `b` otherwise, if the set
// has it.
std::optional<std::size_t> shortened(const BlockSet& set, const Block& b, int nx) {
  const std::vector<Block>& blocks = set.blocks();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& c = blocks[i];
    if (c.simple && c.itemA == b.itemA && c.orientation == b.orientation && c.nx == nx &&
        c.ny == b.ny && c.nz == b.nz) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace

DeepState keptPart(const DeepState& start, const DeepState& load, double cut) {
  DeepState kept = start;
  const BlockSet& set = start.context().blocks();
  const std::vector<Block>& blocks = set.blocks();
  const std::vector<PlacedBlock>& steps = load.blocksPlaced();
  BlockPlacement p;
  std::vector<Piece> pieces;
  for (std::size_t i = start.blocksPlaced().size(); i < steps.size(); ++i) {
    const PlacedBlock& s = steps[i];
    const Block& b = blocks[s.block];
    // The test again: the boxes under it may be among those left out.
    if (s.corner.x + b.dx <= cut + kTolerance) {
      if (kept.test(s.block, s.corner, p)) kept.place(p);
      continue;
    }
    // A block across the cut: of each simple block it is made of, the rows
    // of boxes before the cut.
    pieces.clear();
    piecesOf(set, b, s.corner, pieces);
    for (const Piece& piece : pieces) {
      const Block& q = *piece.block;
      const int rows = std::min(
          q.nx, static_cast<int>(std::floor((cut - piece.corner.x + kTolerance) / q.box.dx)));
      if (rows <= 0) continue;
      const std::optional<std::size_t> part = shortened(set, q, rows);
      if (part && kept.test(*part, piece.corner, p)) kept.place(p);
    }
  }
  return kept;
}

namespace {

// How far the blocks of `load` past the first `from` reach from the back
// wall.
double reach(const DeepState& load, std::size_t from) {
  const std::vector<Block>& blocks = load.context().blocks().blocks();
  double end = 0;
  const std::vector<PlacedBlock>& steps = load.blocksPlaced();
  for (std::size_t i = from; i < steps.size(); ++i) {
    end = std::max(end, steps[i].corner.x + blocks[steps[i].block].dx);
  }
  return end;
}

}  // namespace

Rework::Rework(const DeepState& start, const SearchLimits& limits, WorkPool& pool)
    : start_(start), limits_(limits), pool_(pool) {
  const EvaluationWeights& w = start.context().weights();
  styles_.assign(w.styles.begin(),
                 w.styles.begin() +
                     static_cast<std::ptrdiff_t>(std::min(w.reworkStyles, w.styles.size())));
  if (styles_.empty()) styles_.push_back(SearchStyle{});
  timed_ = limits.effort == 0 && limits.watch != nullptr;
  // With time, every pair of a share and a style once since the last
  // fuller load at most: a job searched quickly ends early.
  rounds_ = timed_ ? w.reworkCuts.size() * styles_.size()
                   : (limits.effort > 0 ? w.reworkRounds : 0);
}

bool Rework::round(std::optional<DeepState>& best) {
  const EvaluationWeights& w = start_.context().weights();
  if (!best || w.reworkCuts.empty() || sinceBetter_ >= rounds_ || limits_.timeUp()) {
    return false;
  }
  // The shares change fastest: a share that found nothing in one style
  // seldom finds more in another.
  const double share = w.reworkCuts[round_ % w.reworkCuts.size()];
  const SearchStyle& style = styles_[(round_ / w.reworkCuts.size()) % styles_.size()];
  ++round_;
  DeepState root = keptPart(start_, *best, share * reach(*best, start_.blocksPlaced().size()));
  root.setStyle(style);
  const double before = best->volume();
  searchInStyles({std::move(root)}, limits_, pool_, best, w.reworkWidth);
  sinceBetter_ = timed_ && best->volume() > before + 1 ? 0 : sinceBetter_ + 1;
  return true;
}

void reworkBest(const DeepState& start, const SearchLimits& limits, WorkPool& pool,
                std::optional<DeepState>& best) {
  Rework rework(start, limits, pool);
  while (rework.round(best)) {
  }
}

}  // namespace boxvane::engine::deep
