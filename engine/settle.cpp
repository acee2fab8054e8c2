// Settling: a box dropped from a candidate point falls onto what is under its
// footprint, then slides back toward y = 0 and x = 0 until something stops it.

#include <algorithm>
#include <cmath>

#include "engine/placement.h"

namespace boxvane::engine {
namespace {

constexpr int kRounds = 4;
constexpr int kSlideSteps = 64;

// Slide one coordinate back to the nearest far face behind it, repeatedly.
template <typename StopAt>
double slideBack(double start, StopAt stopAt) {
  double v = start;
  for (int step = 0; step < kSlideSteps; ++step) {
    const double stop = stopAt(v);
    if (stop >= v - kTolerance) break;
    v = stop;
  }
  return v;
}

}  // namespace

std::optional<Point3> settle(const PlacedGeometry& geometry, const ContainerSpec& container,
                             const Point3& from, const OrientedSize& size) {
  double x = std::max(from.x, 0.0);
  double y = std::max(from.y, 0.0);
  double z = std::max(from.z, 0.0);
  double previousZ = z;
  for (int round = 0; round < kRounds; ++round) {
    z = geometry.dropHeight(x, y, size.dx, size.dy);
    const double newY = slideBack(y, [&](double at) {
      return geometry.slideStopY(Cuboid{x, at, z, size.dx, size.dy, size.dz});
    });
    const double newX = slideBack(x, [&](double at) {
      return geometry.slideStopX(Cuboid{at, newY, z, size.dx, size.dy, size.dz});
    });
    const double droppedZ = geometry.dropHeight(newX, newY, size.dx, size.dy);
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
