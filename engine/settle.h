#pragma once
// Settling: a box dropped from a candidate point falls onto what is under its
// footprint, then slides back toward y = 0 and x = 0 until something stops it.

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "engine/geometry.h"
#include "engine/orientations.h"
#include "model/container_spec.h"

namespace boxvane::engine {

// Where boxes could change what a settle was told: for each question, the
// space of the boxes that could change its answer. A drop finds the highest
// top over its footprint, so only a box overlapping the footprint and
// topping out above the top found can change it; a slide finds the nearest
// far face behind its start, so only a box overlapping its slab with a far
// face between the stop found and the start can. The overlaps are the
// strict ones of the queries, less a quarter millimetre for rounding, so a
// box that only touches a footprint changes nothing. Most boxes are told
// apart by the spaces' outer bound alone, which is open upward.
class SettleReach {
 public:
  // Empty again.
  void reset();
  // A drop of the footprint that found `top`.
  void drop(double x, double y, double dx, double dy, double top);
  // A slide query of c along y (x) that found the far face `stop`.
  void slideY(const Cuboid& c, double stop);
  void slideX(const Cuboid& c, double stop);

  // False once anything recorded was not an ordinary finite number; such a
  // reach bounds nothing.
  bool bounded() const { return bounded_; }
  // Whether a box with space b may change an answer the settle was told.
  bool reachedBy(const Cuboid& b) const {
    // NaN anywhere (or infinities that cancel) counts as reaching.
    if (std::isnan(b.x + b.dx + b.y + b.dy + b.z + b.dz)) return true;
    const Span x = spanOf(b.x, b.dx);
    const Span y = spanOf(b.y, b.dy);
    const Span z = spanOf(b.z, b.dz);
    if (x.lo >= xHi_ || x.hi <= xLo_ || y.lo >= yHi_ || y.hi <= yLo_ || z.hi <= floor_) {
      return false;
    }
    if (coarse_) return true;
    const double faceX = b.x + b.dx;
    const double faceY = b.y + b.dy;
    for (std::size_t i = 0; i < count_; ++i) {
      const Region& r = regions_[i];
      const bool alongX = r.face == Face::x ? faceX > r.x0 && faceX < r.x1
                                            : x.lo < r.x1 && x.hi > r.x0;
      const bool alongY = r.face == Face::y ? faceY > r.y0 && faceY < r.y1
                                            : y.lo < r.y1 && y.hi > r.y0;
      if (alongX && alongY && z.lo < r.z1 && z.hi > r.z0) return true;
    }
    return false;
  }

 private:
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Span {
    double lo, hi;
  };
  static Span spanOf(double a, double d) { return d >= 0 ? Span{a, a + d} : Span{a + d, a}; }
  // Which axis, if any, holds a range of far faces instead of a space.
  enum class Face : unsigned char { none, x, y };
  struct Region {
    double x0, x1, y0, y1, z0, z1;
    Face face;
  };
  void add(const Region& r);

  double xLo_ = kInfinity, xHi_ = -kInfinity;
  double yLo_ = kInfinity, yHi_ = -kInfinity;
  double floor_ = kInfinity;
  // A settle asks seven questions or so; past the room here only the outer
  // bound is kept.
  static constexpr std::size_t kRoom = 8;
  std::array<Region, kRoom> regions_;  // the first count_ hold questions
  std::size_t count_ = 0;
  bool coarse_ = false;
  bool bounded_ = true;
};

// Drop the extent from the point, slide it back along y then x, up to four
// rounds; nothing when the settled box leaves the container. With a reach,
// every question it asks is recorded there.
std::optional<Point3> settle(const PlacedGeometry& geometry, const ContainerSpec& container,
                             const Point3& from, const OrientedSize& size,
                             SettleReach* reach = nullptr);

}  // namespace boxvane::engine
