#include "engine/deep/free_spaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/box_relations.h"
#include "engine/thread_scratch.h"

namespace boxvane::engine::deep {
namespace {

bool inside(const Cuboid& a, const Cuboid& b) {
  return a.x >= b.x - 1e-9 && a.y >= b.y - 1e-9 && a.z >= b.z - 1e-9 &&
         a.x + a.dx <= b.x + b.dx + 1e-9 && a.y + a.dy <= b.y + b.dy + 1e-9 &&
         a.z + a.dz <= b.z + b.dz + 1e-9;
}

// How far a kept space must overlap the carved box along an axis to hold a
// piece of it: a piece keeps its space's extent, which overlaps the box by
// more than the tolerance, along the two axes other than the face it was cut
// at, and a space holding it (within inside()'s 1e-9) overlaps the box along
// those axes by more than this.
constexpr double kHoldOverlap = kTolerance - 1e-8;

bool overlapsBy(double a, double ad, double b, double bd, double by) {
  return a < b + bd - by && a + ad - by > b;
}

// The carve of `spaces`, with `tags` (when given) kept parallel to it: a
// space moved keeps its tag, a piece is tagged -1; and `least` (when given)
// too, with each piece's leastCornerDistance for `width`.
void carveSpaces(std::vector<Cuboid>& spaces, std::vector<std::int64_t>* tags,
                 std::vector<double>* least, double width, const Cuboid& p, double minEdge) {
  // The spaces p misses stay where they are, in order, moved up over the
  // ones it cuts; the pieces go in a buffer of the thread, so a carve
  // allocates nothing once warm. Each piece carries the face of p it was cut
  // at (0, 1: below and above p along x; 2, 3 along y; 4, 5 along z).
  struct Piece {
    Cuboid c;
    int face;
  };
  std::vector<Piece>& pieces = threadScratch<std::vector<Piece>, FreeSpaces>();
  pieces.clear();
  // The pieces of each face, in order.
  std::array<std::vector<std::uint32_t>, 6>& byFace =
      threadScratch<std::array<std::vector<std::uint32_t>, 6>, FreeSpaces>();
  for (auto& f : byFace) f.clear();
  // The spaces kept that touch p (or come within the tolerance of it): only
  // they can hold a piece. A piece runs up to a face of p across the whole
  // of a space that overlaps p, so a space holding it reaches that face and
  // overlaps p along the two other axes. With each, the axes it overlaps p
  // along by kHoldOverlap (a bit per axis): a piece cut at a face across
  // axis a can only lie in a space that overlaps p along both other axes.
  struct Near {
    std::size_t index;
    unsigned axes;
  };
  std::vector<Near>& touching = threadScratch<std::vector<Near>, FreeSpaces>();
  touching.clear();
  const double reach = kTolerance + 1e-6;
  const double px0 = p.x - reach, px1 = p.x + p.dx + reach;
  const double py0 = p.y - reach, py1 = p.y + p.dy + reach;
  const double pz0 = p.z - reach, pz1 = p.z + p.dz + reach;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < spaces.size(); ++i) {
    const Cuboid& s = spaces[i];
    if (!relations::overlapsBox(s, p)) {
      if ((s.x <= px1) & (s.x + s.dx >= px0) & (s.y <= py1) & (s.y + s.dy >= py0) &
          (s.z <= pz1) & (s.z + s.dz >= pz0)) {
        const unsigned axes = (overlapsBy(s.x, s.dx, p.x, p.dx, kHoldOverlap) ? 1u : 0u) |
                              (overlapsBy(s.y, s.dy, p.y, p.dy, kHoldOverlap) ? 2u : 0u) |
                              (overlapsBy(s.z, s.dz, p.z, p.dz, kHoldOverlap) ? 4u : 0u);
        touching.push_back(Near{kept, axes});
      }
      // Moved up only once a space before it was cut (never onto itself).
      if (kept != i) {
        spaces[kept] = s;
        if (tags != nullptr) (*tags)[kept] = (*tags)[i];
        if (least != nullptr) (*least)[kept] = (*least)[i];
      }
      ++kept;
      continue;
    }
    auto add = [&](Cuboid c, int face) {
      if (c.dx >= minEdge - 1e-9 && c.dy >= minEdge - 1e-9 && c.dz >= minEdge - 1e-9) {
        byFace[static_cast<std::size_t>(face)].push_back(static_cast<std::uint32_t>(pieces.size()));
        pieces.push_back(Piece{c, face});
      }
    };
    if (p.x > s.x) add({s.x, s.y, s.z, p.x - s.x, s.dy, s.dz}, 0);
    if (p.x + p.dx < s.x + s.dx) add({p.x + p.dx, s.y, s.z, s.x + s.dx - p.x - p.dx, s.dy, s.dz}, 1);
    if (p.y > s.y) add({s.x, s.y, s.z, s.dx, p.y - s.y, s.dz}, 2);
    if (p.y + p.dy < s.y + s.dy) add({s.x, p.y + p.dy, s.z, s.dx, s.y + s.dy - p.y - p.dy, s.dz}, 3);
    if (p.z > s.z) add({s.x, s.y, s.z, s.dx, s.dy, p.z - s.z}, 4);
    if (p.z + p.dz < s.z + s.dz) add({s.x, s.y, p.z + p.dz, s.dx, s.dy, s.z + s.dz - p.z - p.dz}, 5);
  }
  spaces.resize(kept);
  if (tags != nullptr) tags->resize(kept);
  if (least != nullptr) least->resize(kept);
  // A new piece inside another space (old or new) is not maximal. Old
  // spaces stay maximal: a piece lies within the space it was cut from.
  // A piece lies in another piece only when both were cut at the same face
  // of p: one cut at another face stops at that face, which the first
  // reaches past by more than the tolerance (or, at the opposite face, lies
  // wholly beyond p).
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Cuboid& c = pieces[i].c;
    const int face = pieces[i].face;
    // The other two axes of the face's.
    const unsigned needs = 7u & ~(1u << (face / 2));
    bool covered = false;
    for (const Near& k : touching) {
      if ((k.axes & needs) == needs && inside(c, spaces[k.index])) {
        covered = true;
        break;
      }
    }
    for (const std::uint32_t j : byFace[static_cast<std::size_t>(face)]) {
      if (covered) break;
      if (j == i) continue;
      if (inside(c, pieces[j].c) && (!inside(pieces[j].c, c) || j < i)) covered = true;
    }
    if (!covered) {
      spaces.push_back(c);
      if (tags != nullptr) tags->push_back(-1);
      if (least != nullptr) least->push_back(leastCornerDistance(c, width));
    }
  }
}

}  // namespace

void FreeSpaces::carve(const Cuboid& p, double minEdge) {
  carveSpaces(spaces_, nullptr, keepsLeast_ ? &least_ : nullptr, width_, p, minEdge);
}

void FreeSpaces::setKeepsLeast(bool keep) {
  keepsLeast_ = keep;
  least_.clear();
  if (!keep) return;
  least_.reserve(spaces_.size());
  for (const Cuboid& c : spaces_) least_.push_back(leastCornerDistance(c, width_));
}

void FreeSpaces::carveEach(std::span<const Cuboid> boxes, double minEdge) {
  if (boxes.size() < 2) {
    for (const Cuboid& b : boxes) carve(b, minEdge);
    return;
  }
  // A space that neither overlaps nor comes within the carve's reach of the
  // boxes' bounding box is never cut and never holds a piece: the boxes are
  // carved, one after another, out of the others alone, and the spaces put
  // back where the carves one by one would leave them (those kept in their
  // order, then the pieces in theirs).
  double x0 = boxes[0].x, x1 = boxes[0].x + boxes[0].dx;
  double y0 = boxes[0].y, y1 = boxes[0].y + boxes[0].dy;
  double z0 = boxes[0].z, z1 = boxes[0].z + boxes[0].dz;
  for (const Cuboid& b : boxes) {
    x0 = std::min(x0, b.x);
    x1 = std::max(x1, b.x + b.dx);
    y0 = std::min(y0, b.y);
    y1 = std::max(y1, b.y + b.dy);
    z0 = std::min(z0, b.z);
    z1 = std::max(z1, b.z + b.dz);
  }
  const double reach = kTolerance + 1e-6;
  struct Work {
    std::vector<Cuboid> spaces, merged;
    std::vector<std::int64_t> tags;
    std::vector<double> mergedLeast;
  };
  Work& w = threadScratch<Work, FreeSpaces>();
  w.spaces.clear();
  w.tags.clear();
  for (std::size_t i = 0; i < spaces_.size(); ++i) {
    const Cuboid& s = spaces_[i];
    if (s.x <= x1 + reach && s.x + s.dx >= x0 - reach && s.y <= y1 + reach &&
        s.y + s.dy >= y0 - reach && s.z <= z1 + reach && s.z + s.dz >= z0 - reach) {
      w.spaces.push_back(s);
      w.tags.push_back(static_cast<std::int64_t>(i));
    }
  }
  // The indexes of the spaces taken out, before their carves change tags.
  std::vector<std::int64_t>& near = threadScratch<std::vector<std::int64_t>, Work>();
  near = w.tags;
  for (const Cuboid& b : boxes) carveSpaces(w.spaces, &w.tags, nullptr, width_, b, minEdge);
  w.merged.clear();
  w.mergedLeast.clear();
  std::size_t n = 0, at = 0;
  for (std::size_t i = 0; i < spaces_.size(); ++i) {
    if (n < near.size() && near[n] == static_cast<std::int64_t>(i)) {
      ++n;
      if (at < w.tags.size() && w.tags[at] == static_cast<std::int64_t>(i)) {
        w.merged.push_back(w.spaces[at++]);
        if (keepsLeast_) w.mergedLeast.push_back(least_[i]);
      }
      continue;
    }
    w.merged.push_back(spaces_[i]);
    if (keepsLeast_) w.mergedLeast.push_back(least_[i]);
  }
  for (; at < w.spaces.size(); ++at) {
    w.merged.push_back(w.spaces[at]);
    if (keepsLeast_) w.mergedLeast.push_back(leastCornerDistance(w.spaces[at], width_));
  }
  std::swap(spaces_, w.merged);
  std::swap(least_, w.mergedLeast);
}

void FreeSpaces::drop(std::size_t index) {
  spaces_.erase(spaces_.begin() + static_cast<long>(index));
  if (keepsLeast_) least_.erase(least_.begin() + static_cast<long>(index));
}

void FreeSpaces::dropSmallerThan(double minEdge) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < spaces_.size(); ++i) {
    const Cuboid& c = spaces_[i];
    if (c.dx < minEdge - 1e-9 || c.dy < minEdge - 1e-9 || c.dz < minEdge - 1e-9) continue;
    if (kept != i) {
      spaces_[kept] = c;
      if (keepsLeast_) least_[kept] = least_[i];
    }
    ++kept;
  }
  spaces_.resize(kept);
  if (keepsLeast_) least_.resize(kept);
}

std::size_t nextSpace(const std::vector<Cuboid>& spaces, double containerWidth, int rule) {
  // Each space ranked once against the best rank so far, the later keys
  // worked out only on a tie of the earlier: the search asks this at every
  // step, over every space.
  struct Rank {
    double first, z, side, volume;
  };
  auto sideOf = [&](const Cuboid& c) {
    return std::max(std::min(c.y, containerWidth - (c.y + c.dy)), 0.0);
  };
  auto firstOf = [&](const Cuboid& c) {
    return rule == 1 ? roundHalfAway(c.x + c.z + sideOf(c)) : roundHalfAway(c.x);
  };
  auto rest = [&](const Cuboid& c, Rank& r) {
    r.z = roundHalfAway(c.z);
    r.side = roundHalfAway(sideOf(c));
    r.volume = -c.dx * c.dy * c.dz;
  };
  std::size_t best = 0;
  if (spaces.empty()) return best;
  Rank top{firstOf(spaces[0]), 0, 0, 0};
  rest(spaces[0], top);
  for (std::size_t i = 1; i < spaces.size(); ++i) {
    const Cuboid& c = spaces[i];
    Rank r{firstOf(c), 0, 0, 0};
    if (r.first > top.first) continue;
    rest(c, r);
    if (std::tie(r.first, r.z, r.side, r.volume) < std::tie(top.first, top.z, top.side, top.volume)) {
      best = i;
      top = r;
    }
  }
  return best;
}

}  // namespace boxvane::engine::deep
