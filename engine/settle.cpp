// Settling a box from a candidate point, and the reach of what it asked.

#include "engine/settle.h"

#include <algorithm>
#include <cmath>

#include "engine/placement.h"

namespace boxvane::engine {
namespace {

constexpr int kRounds = 4;

// The coordinate slid back to the nearest far face behind it. One question
// is enough: the box whose face is the stop still meets the moved box along
// the two other axes, so asking again from the stop finds at least the stop
// and the slide would end there.
template <typename StopAt>
double slideBack(double start, StopAt stopAt) {
  const double stop = stopAt(start);
  return stop < start - kTolerance ? stop : start;
}

// What a strict overlap of the queries (more than the tolerance) needs of a
// box's span, less this much for rounding.
constexpr double kSlack = kTolerance / 2;
// Far beyond any container: past this the slack no longer covers rounding.
constexpr double kLargest = 1e12;

struct StrictSpan {
  double lo, hi;
};

// A box overlaps the query's span a .. a + d strictly only if its span
// reaches into this one (either sign of either extent).
StrictSpan strictOf(double a, double d) {
  const double lo = d >= 0 ? a : a + d;
  const double hi = d >= 0 ? a + d : a;
  return {lo + kTolerance - kSlack, hi - kTolerance + kSlack};
}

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

void SettleReach::add(const Region& r) {
  for (const double v : {r.x0, r.x1, r.y0, r.y1, r.z0}) {
    if (!(std::fabs(v) < kLargest)) bounded_ = false;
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
  const StrictSpan sx = strictOf(x, dx);
  const StrictSpan sy = strictOf(y, dy);
  add({sx.lo, sx.hi, sy.lo, sy.hi, top - kSlack, kInfinity, Face::none});
}

void SettleReach::slideY(const Cuboid& c, double stop) {
  const StrictSpan sx = strictOf(c.x, c.dx);
  const StrictSpan sz = strictOf(c.z, c.dz);
  add({sx.lo, sx.hi, stop - kSlack, c.y + kTolerance + kSlack, sz.lo, sz.hi, Face::y});
}

void SettleReach::slideX(const Cuboid& c, double stop) {
  const StrictSpan sy = strictOf(c.y, c.dy);
  const StrictSpan sz = strictOf(c.z, c.dz);
  add({stop - kSlack, c.x + kTolerance + kSlack, sy.lo, sy.hi, sz.lo, sz.hi, Face::x});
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
  x = std::max(x, 0.0);
  y = std::max(y, 0.0);
  z = std::max(z, 0.0);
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
