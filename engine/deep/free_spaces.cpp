#include "engine/deep/free_spaces.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

void FreeSpaces::carve(const Cuboid& p, double minEdge) {
  // The spaces p misses stay where they are, in order, moved up over the
  // ones it cuts; the pieces go in a buffer of the thread, so a carve
  // allocates nothing once warm.
  std::vector<Cuboid>& pieces = threadScratch<std::vector<Cuboid>, FreeSpaces>();
  pieces.clear();
  // The spaces kept that touch p (or come within the tolerance of it): only
  // they can hold a piece. A piece runs up to a face of p across the whole
  // of a space that overlaps p, so a space holding it reaches that face and
  // overlaps p along the two other axes.
  std::vector<std::size_t>& touching = threadScratch<std::vector<std::size_t>, FreeSpaces>();
  touching.clear();
  const double reach = kTolerance + 1e-6;
  const double px0 = p.x - reach, px1 = p.x + p.dx + reach;
  const double py0 = p.y - reach, py1 = p.y + p.dy + reach;
  const double pz0 = p.z - reach, pz1 = p.z + p.dz + reach;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < spaces_.size(); ++i) {
    const Cuboid s = spaces_[i];
    if (!relations::overlapsBox(s, p)) {
      if ((s.x <= px1) & (s.x + s.dx >= px0) & (s.y <= py1) & (s.y + s.dy >= py0) &
          (s.z <= pz1) & (s.z + s.dz >= pz0)) {
        touching.push_back(kept);
      }
      spaces_[kept++] = s;
      continue;
    }
    auto add = [&](Cuboid c) {
      if (c.dx >= minEdge - 1e-9 && c.dy >= minEdge - 1e-9 && c.dz >= minEdge - 1e-9) {
        pieces.push_back(c);
      }
    };
    if (p.x > s.x) add({s.x, s.y, s.z, p.x - s.x, s.dy, s.dz});
    if (p.x + p.dx < s.x + s.dx) add({p.x + p.dx, s.y, s.z, s.x + s.dx - p.x - p.dx, s.dy, s.dz});
    if (p.y > s.y) add({s.x, s.y, s.z, s.dx, p.y - s.y, s.dz});
    if (p.y + p.dy < s.y + s.dy) add({s.x, p.y + p.dy, s.z, s.dx, s.y + s.dy - p.y - p.dy, s.dz});
    if (p.z > s.z) add({s.x, s.y, s.z, s.dx, s.dy, p.z - s.z});
    if (p.z + p.dz < s.z + s.dz) add({s.x, s.y, p.z + p.dz, s.dx, s.dy, s.z + s.dz - p.z - p.dz});
  }
  spaces_.resize(kept);
  // A new piece inside another space (old or new) is not maximal. Old
  // spaces stay maximal: a piece lies within the space it was cut from.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    bool covered = false;
    for (const std::size_t k : touching) {
      if (inside(pieces[i], spaces_[k])) {
        covered = true;
        break;
      }
    }
    for (std::size_t j = 0; j < pieces.size() && !covered; ++j) {
      if (j == i) continue;
      if (inside(pieces[i], pieces[j]) && (!inside(pieces[j], pieces[i]) || j < i)) covered = true;
    }
    if (!covered) spaces_.push_back(pieces[i]);
  }
}

void FreeSpaces::drop(std::size_t index) { spaces_.erase(spaces_.begin() + static_cast<long>(index)); }

void FreeSpaces::dropSmallerThan(double minEdge) {
  std::erase_if(spaces_, [&](const Cuboid& c) {
    return c.dx < minEdge - 1e-9 || c.dy < minEdge - 1e-9 || c.dz < minEdge - 1e-9;
  });
}

std::size_t nextSpace(const std::vector<Cuboid>& spaces, double containerWidth, int rule) {
  // Each space ranked once, the best rank so far kept: the search asks this
  // at every step, over every space.
  auto rank = [&](const Cuboid& c) {
    const double side = std::max(std::min(c.y, containerWidth - (c.y + c.dy)), 0.0);
    const double first = rule == 1 ? roundHalfAway(c.x + c.z + side) : roundHalfAway(c.x);
    return std::make_tuple(first, roundHalfAway(c.z), roundHalfAway(side), -c.dx * c.dy * c.dz);
  };
  std::size_t best = 0;
  if (spaces.empty()) return best;
  auto bestRank = rank(spaces[0]);
  for (std::size_t i = 1; i < spaces.size(); ++i) {
    const auto r = rank(spaces[i]);
    if (r < bestRank) {
      best = i;
      bestRank = r;
    }
  }
  return best;
}

}  // namespace boxvane::engine::deep
