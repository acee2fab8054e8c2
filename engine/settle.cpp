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

void SettleReach::drop(double x, double y, double dx, double dy, double top) {
  const AxisSpan sx = spanOf(x, dx);
  const AxisSpan sy = spanOf(y, dy);
  if (!std::isfinite(sx.lo) || !std::isfinite(sx.hi) || !std::isfinite(sy.lo) ||
      !std::isfinite(sy.hi) || !std::isfinite(top)) {
    bounded_ = false;
  }
  xLo_ = std::min(xLo_, sx.lo - kReachMargin);
  xHi_ = std::max(xHi_, sx.hi + kReachMargin);
  yLo_ = std::min(yLo_, sy.lo - kReachMargin);
  yHi_ = std::max(yHi_, sy.hi + kReachMargin);
  floor_ = std::min(floor_, top - kReachMargin);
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
      return geometry.slideStopY(c);
    });
    const double newX = slideBack(x, [&](double at) {
      const Cuboid c{at, newY, z, size.dx, size.dy, size.dz};
      return geometry.slideStopX(c);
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
  // The stops are never below 0, so this is not expected; if it happens, the
  // settled box's own space is added to the reach.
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
