// Cutting maximal empty boxes, and what their floors carry.
//
// Why the room test holds: the check accepts a box c at a position with
// every coordinate at least -tolerance (the finders never try lower ones)
// when c ends within the far walls plus the tolerance and, for each placed
// box b, on some axis c starts at least at b's end less the tolerance or
// ends at most the tolerance past b's start. So c less the tolerance on
// every side, c', lies in the container and meets no placed box but on a
// face: it is an empty box, and every empty box lies within one of the
// spaces (cutting keeps that true, see carve).
//
// Why the floor test holds: off the floor (c.z above the tolerance) with
// support asked for, c needs carriers, boxes whose tops are within the
// tolerance of c.z and which share more than the tolerance of c's base
// along x and along y; such a carrier reaches into the base of c' too. A
// space s holding c' spans that base, so the carrier, below c', ends at or
// under s's floor; and s's floor is at most c'.z = c.z + tolerance. So the
// carriers' tops lie within twice the tolerance under s's floor, and what
// they carry of c lies in s's base widened by the tolerance all round. A
// space whose floor is within twice the tolerance of the container's floor
// may hold boxes on the floor, which need nothing.
//
// Coordinates are compared exactly; the only rounding is in sizes and
// areas, which the slacks cover many times over.

#include "engine/empty_spaces.h"

#include <algorithm>
#include <limits>

namespace boxvane::engine {
namespace {

// In the box's favour, on top of the tolerance either side.
constexpr double kSlack = 0.01;
// As the check's own, in the box's favour.
constexpr double kRatioSlack = 1e-6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

double shared(double a, double ad, double b, double bd) {
  return std::min(a + ad, b + bd) - std::max(a, b);
}

bool topLess(const Cuboid& a, const Cuboid& b) { return a.z + a.dz < b.z + b.dz; }

using Extent = EmptySpaces::Extent;

// The front's order: decreasing length, then width, height and carry.
bool frontLess(const Extent& a, const Extent& b) {
  if (a.d[0] != b.d[0]) return a.d[0] > b.d[0];
  if (a.d[1] != b.d[1]) return a.d[1] > b.d[1];
  if (a.d[2] != b.d[2]) return a.d[2] > b.d[2];
  return a.carry > b.carry;
}

// Whether `f` is at least `e` on every count.
bool atLeast(const Extent& f, const Extent& e) {
  return f.d[0] >= e.d[0] && f.d[1] >= e.d[1] && f.d[2] >= e.d[2] && f.carry >= e.carry;
}

}  // namespace

double EmptySpaces::neededEdge(double edge) { return edge - 2 * kTolerance - kSlack; }

EmptySpaces::EmptySpaces(const ContainerSpec& container, std::span<const GeometryBox> boxes,
                         double shortestEdge, double supportRatio)
    : minEdge_(neededEdge(shortestEdge)),
      supportRatio_(supportRatio > kRatioSlack ? supportRatio : 0) {
  const Space room{{0, 0, 0},
                   {container.innerLengthMm(), container.innerWidthMm(), container.innerHeightMm()},
                   kInfinity};
  if (room.hi[0] >= minEdge_ && room.hi[1] >= minEdge_ && room.hi[2] >= minEdge_) {
    spaces_.push_back(room);
  }
  // The floors once the room is cut.
  for (const GeometryBox& b : boxes) cut(b.space, false);
  for (const GeometryBox& b : boxes) byTop_.push_back(b.space);
  std::stable_sort(byTop_.begin(), byTop_.end(), topLess);
  for (Space& s : spaces_) s.carry = carryOf(s);
  front_ = frontFromScratch();
}

void EmptySpaces::carve(const Cuboid& placed) {
  // Sorted as the constructor's stable sort would: after equal tops.
  byTop_.insert(std::upper_bound(byTop_.begin(), byTop_.end(), placed, topLess), placed);
  cut(placed, true);
}

// Whether `top`, a placed box, could carry some of a box in `s`.
bool EmptySpaces::carries(const Space& s, const Cuboid& top) const {
  const double t = top.z + top.dz;
  return t >= s.lo[2] - 2 * kTolerance - kSlack && t <= s.lo[2] + kSlack &&
         top.x < s.hi[0] + kTolerance && top.x + top.dx > s.lo[0] - kTolerance &&
         top.y < s.hi[1] + kTolerance && top.y + top.dy > s.lo[1] - kTolerance;
}

double EmptySpaces::carryOf(const Space& s) const {
  if (supportRatio_ == 0 || s.lo[2] <= 2 * kTolerance + kSlack) return kInfinity;
  // The tops from twice the tolerance under the floor up to it.
  Cuboid probe;
  probe.z = s.lo[2] - 2 * kTolerance - kSlack;
  auto it = std::lower_bound(byTop_.begin(), byTop_.end(), probe, topLess);
  double area = 0;
  for (; it != byTop_.end() && it->z + it->dz <= s.lo[2] + kSlack; ++it) {
    if (!carries(s, *it)) continue;
    area += shared(s.lo[0] - kTolerance, s.hi[0] - s.lo[0] + 2 * kTolerance, it->x, it->dx) *
            shared(s.lo[1] - kTolerance, s.hi[1] - s.lo[1] + 2 * kTolerance, it->y, it->dy);
  }
  return area;
}

void EmptySpaces::addPieces(const Space& s, const Space& p) {
  for (int a = 0; a < 3; ++a) {
    if (p.lo[a] > s.lo[a]) {
      Space piece = s;
      piece.hi[a] = p.lo[a];
      pieces_.push_back(piece);
    }
    if (p.hi[a] < s.hi[a]) {
      Space piece = s;
      piece.lo[a] = p.hi[a];
      pieces_.push_back(piece);
    }
  }
}

// A space the box reaches into is replaced by the pieces of it on each side
// of the box; every empty box in the space lies on one side of the box along
// some axis, so within one piece. A piece inside another space is dropped.
// Only spaces touching the box can hold a piece: a piece spans its parent's
// range on the two other axes, which the box reaches into, and ends at the
// box's face on its own, so a space holding it and not reaching into the box
// ends at that face. Spaces that stay were not inside the parent, so not
// inside any piece of it. The box may also carry some of the floor of a
// space that stays. Without `floors` the carries are left for later.
void EmptySpaces::cut(const Cuboid& placed, bool floors) {
  const Space p{{placed.x, placed.y, placed.z},
                {placed.x + placed.dx, placed.y + placed.dy, placed.z + placed.dz},
                0};
  pieces_.clear();
  touching_.clear();
  came_.clear();
  gone_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < spaces_.size(); ++i) {
    Space& s = spaces_[i];
    bool meets = true, into = true;
    for (int a = 0; a < 3; ++a) {
      meets = meets && s.lo[a] <= p.hi[a] && p.lo[a] <= s.hi[a];
      into = into && s.lo[a] < p.hi[a] && p.lo[a] < s.hi[a];
    }
    if (into) {
      addPieces(s, p);
      if (floors) gone_.push_back(extentOf(s));
      continue;
    }
    if (meets) touching_.push_back(s);
    if (floors && s.carry != kInfinity && carries(s, placed)) {
      gone_.push_back(extentOf(s));
      s.carry = carryOf(s);
      came_.push_back(extentOf(s));
    }
    spaces_[kept++] = s;
  }
  spaces_.resize(kept);
  const auto inside = [](const Space& a, const Space& b) {
    for (int k = 0; k < 3; ++k) {
      if (a.lo[k] < b.lo[k] || a.hi[k] > b.hi[k]) return false;
    }
    return true;
  };
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    Space& q = pieces_[i];
    bool small = false;
    for (int a = 0; a < 3; ++a) small = small || q.hi[a] - q.lo[a] < minEdge_;
    if (small) continue;
    bool covered = std::any_of(touching_.begin(), touching_.end(),
                               [&](const Space& t) { return inside(q, t); });
    for (std::size_t j = 0; j < pieces_.size() && !covered; ++j) {
      // Of equal pieces the first stays.
      covered = j != i && inside(q, pieces_[j]) && (j < i || !inside(pieces_[j], q));
    }
    if (covered) continue;
    if (floors) {
      q.carry = carryOf(q);
      came_.push_back(extentOf(q));
    }
    spaces_.push_back(q);
  }
  if (floors) updateFront();
}

Extent EmptySpaces::extentOf(const Space& s) {
  return {{s.hi[0] - s.lo[0], s.hi[1] - s.lo[1], s.hi[2] - s.lo[2]}, s.carry};
}

void EmptySpaces::admit(const Extent& e) {
  // By decreasing length: only those before the first shorter one can be at
  // least e, only those from the first no longer one on can be no more.
  const auto shorter = std::partition_point(front_.begin(), front_.end(),
                                            [&](const Extent& f) { return f.d[0] >= e.d[0]; });
  if (std::any_of(front_.begin(), shorter, [&](const Extent& f) { return atLeast(f, e); })) return;
  const auto noLonger = std::partition_point(front_.begin(), shorter,
                                             [&](const Extent& f) { return f.d[0] > e.d[0]; });
  front_.erase(std::remove_if(noLonger, front_.end(), [&](const Extent& f) { return atLeast(e, f); }),
               front_.end());
  front_.insert(std::upper_bound(front_.begin(), front_.end(), e, frontLess), e);
}

// What came is taken in first: a space that went and is no more than one
// that came leaves nothing uncovered. A space that went from the front may
// have been the only one covering others; those still there are taken in
// again.
void EmptySpaces::updateFront() {
  for (const Extent& e : came_) admit(e);
  reopened_.clear();
  for (const Extent& e : gone_) {
    const auto at = std::find(front_.begin(), front_.end(), e);
    if (at == front_.end()) continue;
    front_.erase(at);
    reopened_.push_back(e);
  }
  if (reopened_.empty()) return;
  for (const Space& s : spaces_) {
    const Extent e = extentOf(s);
    if (std::any_of(reopened_.begin(), reopened_.end(),
                    [&](const Extent& r) { return atLeast(r, e); })) {
      admit(e);
    }
  }
}

std::vector<Extent> EmptySpaces::frontFromScratch() const {
  std::vector<Extent> all;
  all.reserve(spaces_.size());
  for (const Space& s : spaces_) all.push_back(extentOf(s));
  std::sort(all.begin(), all.end(), frontLess);
  std::vector<Extent> front;
  for (const Extent& e : all) {
    // Those kept are at least as long; one as wide, high and carrying covers e.
    const bool covered = std::any_of(front.begin(), front.end(), [&](const Extent& f) {
      return f.d[1] >= e.d[1] && f.d[2] >= e.d[2] && f.carry >= e.carry;
    });
    if (!covered) front.push_back(e);
  }
  return front;
}

bool EmptySpaces::roomFor(const OrientedSize& size) const {
  const double need[3] = {neededEdge(size.dx), neededEdge(size.dy), neededEdge(size.dz)};
  // A box within the tolerance of nothing fits wherever the check allows.
  if (need[0] <= 0 || need[1] <= 0 || need[2] <= 0) return true;
  const double base = (supportRatio_ - kRatioSlack) * size.dx * size.dy;
  const double carried = base - (1e-6 * base + 1);  // mm2, in the box's favour
  const auto fits = [&](const double d[3], double carry) {
    return d[0] >= need[0] && d[1] >= need[1] && d[2] >= need[2] && carry >= carried;
  };
  bool any = false;
  for (const Extent& e : front_) {
    if (e.d[0] < need[0]) break;
    if (fits(e.d, e.carry)) {
      any = true;
      break;
    }
  }
  if (!any) return false;
  // A space's whole floor may carry enough while no place of the box on it
  // does: look at the places.
  for (const Space& s : spaces_) {
    const double d[3] = {s.hi[0] - s.lo[0], s.hi[1] - s.lo[1], s.hi[2] - s.lo[2]};
    if (!fits(d, s.carry)) continue;
    if (s.carry == kInfinity || mostCarried(s, size) >= carried) return true;
  }
  return false;
}

bool EmptySpaces::spacesFor(const OrientedSize& size, std::vector<Cuboid>& out) const {
  out.clear();
  const double need[3] = {neededEdge(size.dx), neededEdge(size.dy), neededEdge(size.dz)};
  if (need[0] <= 0 || need[1] <= 0 || need[2] <= 0) return false;
  const double base = (supportRatio_ - kRatioSlack) * size.dx * size.dy;
  const double carried = base - (1e-6 * base + 1);  // as roomFor
  for (const Space& s : spaces_) {
    if (s.hi[0] - s.lo[0] >= need[0] && s.hi[1] - s.lo[1] >= need[1] &&
        s.hi[2] - s.lo[2] >= need[2] && s.carry >= carried) {
      out.push_back(Cuboid{s.lo[0], s.lo[1], s.lo[2], s.hi[0] - s.lo[0], s.hi[1] - s.lo[1],
                           s.hi[2] - s.lo[2]});
    }
  }
  return true;
}

// The most the tops under a space's floor carry of a base of the box at any
// place where the box, less the tolerance, lies within the space. Along each
// axis the shares of the tops change slope only where the base starts or
// ends at a top's face or at the ends of its range; between those places
// the carried area is linear along each axis, so its largest value is at
// one of them.
double EmptySpaces::mostCarried(const Space& s, const OrientedSize& size) const {
  carriers_.clear();
  Cuboid probe;
  probe.z = s.lo[2] - 2 * kTolerance - kSlack;
  for (auto it = std::lower_bound(byTop_.begin(), byTop_.end(), probe, topLess);
       it != byTop_.end() && it->z + it->dz <= s.lo[2] + kSlack; ++it) {
    if (carries(s, *it)) carriers_.push_back(*it);
  }
  const double from[2] = {s.lo[0] - kTolerance - kSlack, s.lo[1] - kTolerance - kSlack};
  const double to[2] = {std::max(from[0], s.hi[0] + kTolerance + kSlack - size.dx),
                        std::max(from[1], s.hi[1] + kTolerance + kSlack - size.dy)};
  const double extent[2] = {size.dx, size.dy};
  const auto share = [](double a, double ad, double b, double bd) {
    return std::max(0.0, shared(a, ad, b, bd));
  };
  if (carriers_.size() > kMostCarriers) {
    // Too many to look at every place: each top carries at most its share
    // of the base along each axis.
    double area = 0;
    for (const Cuboid& b : carriers_) {
      area += std::min(share(from[0], to[0] + size.dx - from[0], b.x, b.dx), size.dx) *
              std::min(share(from[1], to[1] + size.dy - from[1], b.y, b.dy), size.dy);
    }
    return area;
  }
  for (int a = 0; a < 2; ++a) {
    std::vector<double>& at = a == 0 ? placesX_ : placesY_;
    at.assign({from[a], to[a]});
    for (const Cuboid& b : carriers_) {
      const double lo = a == 0 ? b.x : b.y;
      const double hi = lo + (a == 0 ? b.dx : b.dy);
      for (const double v : {lo - extent[a], lo, hi - extent[a], hi}) {
        if (v > from[a] && v < to[a]) at.push_back(v);
      }
    }
  }
  double most = 0;
  for (const double x : placesX_) {
    for (const double y : placesY_) {
      double area = 0;
      for (const Cuboid& b : carriers_) {
        area += share(x, size.dx, b.x, b.dx) * share(y, size.dy, b.y, b.dy);
      }
      most = std::max(most, area);
    }
  }
  return most;
}

}  // namespace boxvane::engine
