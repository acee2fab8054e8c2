#pragma once
// Settling: a box dropped from a candidate point falls onto what is under its
// footprint, then slides back toward y = 0 and x = 0 until something stops it.

#include <cmath>
#include <limits>
#include <array>
#include <cstddef>
#include <optional>

#include "engine/geometry.h"
#include "engine/orientations.h"
#include "model/container_spec.h"

namespace boxvane::engine {

// Where boxes could change what a settle was told, and what the feasibility
// test and the contact measure of the settled box are told, widened by more
// than the tolerance so that a box placed later that reaches none of it
// changes no answer. Each question is kept as its own space: a drop's
// footprint from the top it found upward, and a slide's slab between the
// stop it found and its start. The settled box stands on the last drop, so
// its neighbours are in that drop's space. Most boxes are told apart by the
// spaces' outer bound alone, which reaches from the lowest of them to every
// height.
class SettleReach {
 public:
  // Empty again, keeping the storage.
  void reset();
  // A drop of the footprint that found `top`.
  void drop(double x, double y, double dx, double dy, double top);
  // A slide of c back along y (x) that found the far face `stop`.
  void slideY(const Cuboid& c, double stop);
  void slideX(const Cuboid& c, double stop);

  // False once anything recorded was not a finite number; such a reach
  // bounds nothing.
  bool bounded() const { return bounded_; }
  // Whether a box with space b may change an answer read within the reach.
  bool reachedBy(const Cuboid& b) const {
    // NaN anywhere (or infinities that cancel) counts as reaching.
    if (std::isnan(b.x + b.dx + b.y + b.dy + b.z + b.dz)) return true;
    const Region box{b.dx >= 0 ? b.x : b.x + b.dx, b.dx >= 0 ? b.x + b.dx : b.x,
                     b.dy >= 0 ? b.y : b.y + b.dy, b.dy >= 0 ? b.y + b.dy : b.y,
                     b.dz >= 0 ? b.z : b.z + b.dz, b.dz >= 0 ? b.z + b.dz : b.z};
    if (box.x0 >= xHi_ || box.x1 <= xLo_ || box.y0 >= yHi_ || box.y1 <= yLo_ ||
        box.z1 <= floor_) {
      return false;
    }
    if (coarse_) return true;
    for (std::size_t i = 0; i < count_; ++i) {
      const Region& r = regions_[i];
      if (box.x0 < r.x1 && box.x1 > r.x0 && box.y0 < r.y1 && box.y1 > r.y0 && box.z0 < r.z1 &&
          box.z1 > r.z0) {
        return true;
      }
    }
    return false;
  }

 private:
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Region {
    double x0, x1, y0, y1, z0, z1;
  };
  void add(double x0, double x1, double y0, double y1, double z0, double z1);

  double xLo_ = kInfinity, xHi_ = -kInfinity;
  double yLo_ = kInfinity, yHi_ = -kInfinity;
  double floor_ = kInfinity;  // the outer bound is open upward
  // A settle asks seven questions or so; past the room here only the outer
  // bound is kept.
  static constexpr std::size_t kRoom = 8;
  std::array<Region, kRoom> regions_;
  std::size_t count_ = 0;
  bool coarse_ = false;
  bool bounded_ = true;
};

// Drop the extent from the point, slide it back along y then x, up to four
// rounds; nothing when the settled box leaves the container. With a reach,
// every drop is recorded in it.
std::optional<Point3> settle(const PlacedGeometry& geometry, const ContainerSpec& container,
                             const Point3& from, const OrientedSize& size,
                             SettleReach* reach = nullptr);

}  // namespace boxvane::engine
