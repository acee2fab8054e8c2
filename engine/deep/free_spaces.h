#pragma once
// Free space as maximal empty boxes: overlapping boxes of the container, none
// inside another, that together cover every empty point. Placing a block
// cuts each space it meets into the up to six pieces around it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry.h"

namespace boxvane::engine::deep {

// A space's least distance to the back wall, the floor and the nearer side
// wall of a container of this width.
inline double leastCornerDistance(const Cuboid& c, double containerWidth) {
  return std::min(std::min(c.x, c.z), std::max(std::min(c.y, containerWidth - (c.y + c.dy)), 0.0));
}

class FreeSpaces {
 public:
  FreeSpaces() = default;
  // The spaces of an empty container that starts at y = 0.
  explicit FreeSpaces(const Cuboid& container)
      : spaces_{container}, least_{leastCornerDistance(container, container.dy)},
        width_(container.dy) {}

  const std::vector<Cuboid>& spaces() const { return spaces_; }
  // Each space's leastCornerDistance for the container's width, in the
  // spaces' order: the corner rule compares these first, at every step.
  // Empty while keepsLeast() is false.
  const std::vector<double>& leastDistances() const { return least_; }
  double width() const { return width_; }
  bool keepsLeast() const { return keepsLeast_; }
  // Spaces no corner rule picks from (the search's rebuilt spaces, only
  // ever copied) carve faster without the distances; turned on, they are
  // worked out for every space.
  void setKeepsLeast(bool keep);
  bool empty() const { return spaces_.empty(); }

  // Cut every space that `placed` overlaps by more than the tolerance;
  // pieces thinner than `minEdge` along any axis are dropped.
  void carve(const Cuboid& placed, double minEdge);
  // The same as carving each box in turn, looking only at the spaces near
  // the boxes.
  void carveEach(std::span<const Cuboid> boxes, double minEdge);
  // Drop one space that nothing will fill.
  void drop(std::size_t index);
  // Drop spaces that cannot take a box of at least this edge.
  void dropSmallerThan(double minEdge);

 private:
  std::vector<Cuboid> spaces_;
  std::vector<double> least_;
  double width_ = 0;
  bool keepsLeast_ = true;
};

// std::round without the library call: half away from zero, for every
// double.
inline double roundHalfAway(double v) {
  const double a = std::fabs(v);
  // From 2^52 on every double is whole (and NaN and the infinities stay).
  if (!(a < 4503599627370496.0)) return v;
  // Below 2^52 the truncation and the fraction left are exact.
  const double whole = static_cast<double>(static_cast<std::int64_t>(a));
  return std::copysign(a - whole >= 0.5 ? whole + 1 : whole, v);
}

// The space a block goes into next: the one nearest the far end, then
// nearest the floor, then nearest a side wall, then the larger; so loads grow
// from the back wall to the door, bottom to top.
std::size_t nextSpace(const std::vector<Cuboid>& spaces, double containerWidth, int rule = 0);

}  // namespace boxvane::engine::deep
