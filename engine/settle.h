#pragma once
// Settling: a box dropped from a candidate point falls onto what is under its
// footprint, then slides back toward y = 0 and x = 0 until something stops it.

#include <cmath>
#include <limits>
#include <optional>

#include "engine/geometry.h"
#include "engine/orientations.h"
#include "model/container_spec.h"

namespace boxvane::engine {

// Where boxes could change what a settle was told, and what the feasibility
// test and the contact measure of the settled box are told: over the
// footprints it dropped through, from the lowest top found upward, widened
// by more than the tolerance. Every slide starts at one drop's footprint and
// height and ends where the next drop starts, and the settled box stands on
// the last drop's footprint at its top, so that space holds everything any
// of those questions looked at. A box placed later that reaches none of it
// changes no answer.
class SettleReach {
 public:
  // A drop of the footprint that found `top`.
  void drop(double x, double y, double dx, double dy, double top);

  // False once anything recorded was not a finite number; such a reach
  // bounds nothing.
  bool bounded() const { return bounded_; }
  // Whether a box with space b may change an answer read within the reach.
  bool reachedBy(const Cuboid& b) const {
    // NaN anywhere (or infinities that cancel) counts as reaching.
    if (std::isnan(b.x + b.dx + b.y + b.dy + b.z + b.dz)) return true;
    const double x0 = b.dx >= 0 ? b.x : b.x + b.dx;
    const double x1 = b.dx >= 0 ? b.x + b.dx : b.x;
    const double y0 = b.dy >= 0 ? b.y : b.y + b.dy;
    const double y1 = b.dy >= 0 ? b.y + b.dy : b.y;
    const double top = b.dz >= 0 ? b.z + b.dz : b.z;
    return !(x0 >= xHi_ || x1 <= xLo_ || y0 >= yHi_ || y1 <= yLo_ || top <= floor_);
  }

 private:
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double xLo_ = kInfinity, xHi_ = -kInfinity;
  double yLo_ = kInfinity, yHi_ = -kInfinity;
  // Only a box reaching above the lowest top found can change a drop, stop
  // a slide or touch the settled box.
  double floor_ = kInfinity;
  bool bounded_ = true;
};

// Drop the extent from the point, slide it back along y then x, up to four
// rounds; nothing when the settled box leaves the container. With a reach,
// every drop is recorded in it.
std::optional<Point3> settle(const PlacedGeometry& geometry, const ContainerSpec& container,
                             const Point3& from, const OrientedSize& size,
                             SettleReach* reach = nullptr);

}  // namespace boxvane::engine
