// Settling a box from a candidate point, and the reach of what it asked.

#include "engine/settle.h"

#include <algorithm>
#include <cmath>

#include "engine/placement.h"

namespace boxvane::engine {
namespace {

constexpr int kRounds = 4;
// Wider than the tolerance, so every box that can meet a query's test
// within 0.5 mm lies inside the widened space, whatever the rounding.
constexpr double kReachMargin = 1.0;

// The coordinate slid back to the nearest far face behind it. One question
// is enough: the box whose face is the stop still meets the moved box along
// the two other axes, so asking again from the stop finds at least the stop
// and the slide would end there.
template <typename StopAt>
double slideBack(double start, StopAt stopAt) {
  const double stop = stopAt(start);
  return stop < start - kTolerance ? stop : start;
}

struct AxisSpan {
  double lo;
  double hi;
};

AxisSpan spanOf(double a, double d) { return {std::min(a, a + d), std::max(a, a + d)}; }

}  // namespace

void SettleReach::reset() {
  xLo_ = kInfinity;
  xHi_ = -kInfinity;
  yLo_ = kInfinity;
  yHi_ = -kInfinity;
  floor_ = kInfinity;
  count_ = 0;
  coarse_ = false;
  bounded_ = true;
}

void SettleReach::add(double x0, double x1, double y0, double y1, double z0, double z1) {
  const Region r{x0 - kReachMargin, x1 + kReachMargin, y0 - kReachMargin,
                 y1 + kReachMargin, z0 - kReachMargin, z1 + kReachMargin};
  if (!std::isfinite(r.x0) || !std::isfinite(r.x1) || !std::isfinite(r.y0) ||
      !std::isfinite(r.y1) || !std::isfinite(r.z0) || std::isnan(r.z1)) {
    bounded_ = false;
  }
  if (count_ < kRoom) {
    regions_[count_++] = r;
  } else {
    coarse_ = true;
  }
  xLo_ = std::min(xLo_, r.x0);
  xHi_ = std::max(xHi_, r.x1);
  yLo_ = std::min(yLo_, r.y0);
  yHi_ = std::max(yHi_, r.y1);
  floor_ = std::min(floor_, r.z0);
}

void SettleReach::drop(double x, double y, double dx, double dy, double top) {
  const AxisSpan sx = spanOf(x, dx);
  const AxisSpan sy = spanOf(y, dy);
  add(sx.lo, sx.hi, sy.lo, sy.hi, top, kInfinity);
}

void SettleReach::slideY(const Cuboid& c, double stop) {
  // Only a far face between the stop found and the start can move the stop.
  const AxisSpan sx = spanOf(c.x, c.dx);
  const AxisSpan sz = spanOf(c.z, c.dz);
  add(sx.lo, sx.hi, stop, c.y + kTolerance, sz.lo, sz.hi);
}

void SettleReach::slideX(const Cuboid& c, double stop) {
  const AxisSpan sy = spanOf(c.y, c.dy);
  const AxisSpan sz = spanOf(c.z, c.dz);
  add(stop, c.x + kTolerance, sy.lo, sy.hi, sz.lo, sz.hi);
}

std::optional<Point3> settle(const PlacedGeometry& geometry, const ContainerSpec& container,
                             const Point3& from, const OrientedSize& size, SettleReach* reach) {
  const auto dropHeight = [&](double x, double y) {
    const double top = geometry.dropHeight(x, y, size.dx, size.dy);
    if (reach) reach->drop(x, y, size.dx, size.dy, top);
    return top;
  };
  double x = std::max(from.x, 0.0);
  double y = std::max(from.y, 0.0);
  double previousZ = std::max(from.z, 0.0);
  // A later round starts with the drop that ended the round before: the
  // same footprint over the same boxes, so it is not asked again.
  double z = dropHeight(x, y);
  for (int round = 0; round < kRounds; ++round) {
    const double newY = slideBack(y, [&](double at) {
      const Cuboid c{x, at, z, size.dx, size.dy, size.dz};
      const double stop = geometry.slideStopY(c);
      if (reach) reach->slideY(c, stop);
      return stop;
    });
    const double newX = slideBack(x, [&](double at) {
      const Cuboid c{at, newY, z, size.dx, size.dy, size.dz};
      const double stop = geometry.slideStopX(c);
      if (reach) reach->slideX(c, stop);
      return stop;
    });
    const double droppedZ = dropHeight(newX, newY);
    const bool still = std::fabs(droppedZ - previousZ) <= kTolerance &&
                       std::fabs(newY - y) <= kTolerance && std::fabs(newX - x) <= kTolerance;
    x = newX;
    y = newY;
    z = droppedZ;
    previousZ = droppedZ;
    if (still) break;
  }
  const Point3 unclamped{x, y, z};
  x = std::max(x, 0.0);
  y = std::max(y, 0.0);
  z = std::max(z, 0.0);
  // The settled box stands on the last drop, whose space from its top up
  // holds every box its own tests meet. The stops are never below 0, so the
  // clamps are not expected to move it; if they do, it is recorded again.
  if (reach && !(Point3{x, y, z} == unclamped)) reach->drop(x, y, size.dx, size.dy, z);
  if (x + size.dx > container.innerLengthMm() + kTolerance ||
      y + size.dy > container.innerWidthMm() + kTolerance ||
      z + size.dz > container.innerHeightMm() + kTolerance) {
    return std::nullopt;
  }
  return Point3{x, y, z};
}

std::optional<Point3> settle(const ContainerPackState& state, const Point3& from,
                             const OrientedSize& size) {
  return settle(state.geometry(), state.container(), from, size);
}

}  // namespace boxvane::engine
