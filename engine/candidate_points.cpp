// Upkeep of the packing state's sorted list of candidate points.

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/container_pack_state.h"

namespace boxvane::engine {
namespace {

long long whole(double v) { return std::llround(v); }

bool within(double v, double from, double extent) {
  return v >= from - kTolerance && v < from + extent - kTolerance;
}

}  // namespace

bool pointLess(PlacementPolicy policy, const CandidatePoint& a, const CandidatePoint& b) {
  if (policy == PlacementPolicy::backFirst) {
    return std::tie(a.x, a.z, a.y) < std::tie(b.x, b.z, b.y);
  }
  return std::tie(a.z, a.x, a.y) < std::tie(b.z, b.x, b.y);
}

PointLimits pointLimitsFor(int computeLevel) {
  switch (computeLevel) {
    case 1:
      return {900, 300};
    case 2:
      return {1800, 600};
    default:
      return {3600, 1200};
  }
}

void ContainerPackState::insertPoint(const CandidatePoint& p) {
  if (p.x < -kTolerance || p.y < -kTolerance || p.z < -kTolerance) return;
  if (p.x >= container_.innerLengthMm() - kTolerance ||
      p.y >= container_.innerWidthMm() - kTolerance ||
      p.z >= container_.innerHeightMm() - kTolerance) {
    return;
  }
  const PlacementPolicy order = policy();
  const auto at = std::lower_bound(
      points_.begin(), points_.end(), p,
      [order](const CandidatePoint& a, const CandidatePoint& b) { return pointLess(order, a, b); });
  points_.insert(at, p);
}

void ContainerPackState::removePointsInside(const Cuboid& box) {
  std::erase_if(points_, [&box](const CandidatePoint& p) {
    return within(p.x, box.x, box.dx) && within(p.y, box.y, box.dy) && within(p.z, box.z, box.dz);
  });
}

void ContainerPackState::prune() {
  const double length = container_.innerLengthMm();
  const double width = container_.innerWidthMm();
  const double height = container_.innerHeightMm();

  std::vector<CandidatePoint> kept;
  kept.reserve(points_.size());
  std::set<std::tuple<long long, long long, long long>> seen;
  for (const CandidatePoint& p : points_) {
    if (!seen.insert({whole(p.x), whole(p.y), whole(p.z)}).second) continue;
    if (p.x >= length - kTolerance || p.y >= width - kTolerance || p.z >= height - kTolerance) {
      continue;
    }
    if (geometry_->containsPoint(p)) continue;
    kept.push_back(p);
  }
  if (kept.empty()) {
    points_ = {CandidatePoint{0, 0, 0}};
    return;
  }

  // Cap each depth (backFirst) or height group so the kept points stay spread out.
  const PlacementPolicy order = policy();
  const auto groupOf = [order](const CandidatePoint& p) {
    return whole(order == PlacementPolicy::backFirst ? p.x : p.z);
  };
  std::stable_sort(kept.begin(), kept.end(), [&](const CandidatePoint& a, const CandidatePoint& b) {
    const long long ga = groupOf(a);
    const long long gb = groupOf(b);
    if (ga != gb) return ga < gb;
    return pointLess(order, a, b);
  });
  points_.clear();
  std::size_t inGroup = 0;
  for (std::size_t i = 0; i < kept.size() && points_.size() < limits_.listLimit; ++i) {
    inGroup = (i > 0 && groupOf(kept[i]) == groupOf(kept[i - 1])) ? inGroup + 1 : 0;
    if (inGroup < limits_.perGroup) points_.push_back(kept[i]);
  }
}

}  // namespace boxvane::engine
