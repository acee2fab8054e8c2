// The best placement of one box under the state's policy, and the
// try-one-unit step.

#include "engine/placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/nearest_whole.h"
#include "engine/thread_scratch.h"

namespace boxvane::engine {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kVolumeSlack = 1;  // mm3

// The orientations worth trying at a point: the first of each extent in
// whole millimetres. Which ones repeat does not depend on the point.
class DistinctExtents {
 public:
  explicit DistinctExtents(const UsableOrientationSet& orientations) {
    std::array<std::array<long long, 3>, 6> keys{};
    for (const UsableOrientation& o : orientations) {
      const std::array<long long, 3> key{nearestWhole(o.size.dx), nearestWhole(o.size.dy),
                                         nearestWhole(o.size.dz)};
      if (std::find(keys.begin(), keys.begin() + count_, key) != keys.begin() + count_) continue;
      keys[count_] = key;
      items_[count_++] = o;
    }
  }
  const UsableOrientation* begin() const { return items_.data(); }
  const UsableOrientation* end() const { return items_.data() + count_; }

 private:
  std::array<UsableOrientation, 6> items_{};
  std::size_t count_ = 0;
};

// The scan of points ends here: nothing later in the order can score better.
bool stopsScan(PlacementPolicy policy, const CandidatePoint& p, double bestX, double bestZ) {
  switch (policy) {
    case PlacementPolicy::bottomBackLeft:
      return p.z > bestZ + kTolerance ||
             (std::isfinite(bestX) && p.z >= bestZ - kTolerance && p.x > bestX + kTolerance);
    case PlacementPolicy::backFirst:
      return p.x > bestX + kTolerance ||
             (std::isfinite(bestZ) && p.x >= bestX - kTolerance && p.z > bestZ + kTolerance);
    case PlacementPolicy::tightest:
      break;
  }
  return false;
}

bool passesGate(PlacementPolicy policy, const Point3& at, double bestX, double bestZ) {
  if (policy == PlacementPolicy::backFirst) return std::isinf(bestX) || at.x <= bestX + kTolerance;
  return at.z <= bestZ + kTolerance;
}

double scoreOf(const ContainerPackState& state, const Point3& at, const OrientedSize& size,
               SpaceFacts& facts) {
  switch (state.policy()) {
    case PlacementPolicy::bottomBackLeft:
      return at.z * 1e12 + at.x * 1e6 + at.y;
    case PlacementPolicy::backFirst:
      return at.x * 1e12 + at.z * 1e6 + at.y;
    case PlacementPolicy::tightest:
      break;
  }
  return -state.contactArea(at, size, facts);
}

struct Candidate {
  UsableOrientation orientation;
  Point3 at;
  PlacementCheck check;
};

}  // namespace

PlacedBox makePlacedBox(const BoxType& box, OrientationId orientation, const OrientedSize& size,
                        const Point3& at, const PlacementCheck& check, int sequence) {
  return PlacedBox(box.identity(), PlacedBox::Place{
      .x = at.x,
      .y = at.y,
      .z = at.z,
      .dx = size.dx,
      .dy = size.dy,
      .dz = size.dz,
      .orientation = orientation,
      .colorValue = box.colorValue(),
      .weightKg = box.grossWeightKg(),
      .sequence = sequence,
      .stackLevel = check.stackLevel,
      .deepIndex = check.deepIndex,
      .horzIndex = check.horzIndex,
  });
}

std::optional<PlacementChoice> bestPlacement(const ContainerPackState& state, const BoxType& box,
                                             PointMemos memos) {
  const UsableOrientationSet usable(box, state.options().marginMm());
  if (usable.empty()) return std::nullopt;
  const DistinctExtents orientations(usable);

  const ContainerSpec& container = state.container();
  const PlacedGeometry& geometry = state.geometry();
  const PlacementPolicy policy = state.policy();
  double bestScore = kInfinity;
  double bestX = kInfinity;
  double bestZ = kInfinity;
  std::optional<Candidate> best;

  const std::vector<CandidatePoint>& points = state.points();
  const bool kept = !memos.empty();
  // Read once: the settle calls in between could, as far as the compiler
  // knows, change the container.
  const double length = container.innerLengthMm() + kTolerance;
  const double width = container.innerWidthMm() + kTolerance;
  const double height = container.innerHeightMm() + kTolerance;
  SettleMemo::Answer fresh;  // where nothing is kept
  // Where nothing is kept, settles from many points meet on their way: the
  // trails of this scan end them where the first one ended. The plain scan
  // stays the reference that works every settle out whole.
  SettleTrails* trails = nullptr;
  if (!kept && state.geometryKind() != GeometryKind::scan) {
    trails = &threadScratch<SettleTrails>();
    trails->forget();
  }
  for (std::size_t p = 0; p < points.size(); ++p) {
    const CandidatePoint& point = points[p];
    if (stopsScan(policy, point, bestX, bestZ)) break;
    int extent = 0;
    for (const UsableOrientation& o : orientations) {
      const OrientedSize& size = o.size;
      const int thisExtent = extent++;
      if (point.x + size.dx > length || point.y + size.dy > width ||
          point.z + size.dz > height) {
        continue;
      }
      SettleMemo::Answer* answer = &fresh;
      if (kept) {
        answer = &memos.at(p).settled(geometry, container, point, size);
      } else {
        fresh = SettleMemo::Answer{
            settle(geometry, container, point, size, nullptr, trails, thisExtent), SpaceFacts{}};
      }
      const std::optional<Point3>& at = answer->at;
      SpaceFacts& facts = answer->facts;
      if (!at || !passesGate(policy, *at, bestX, bestZ)) continue;
      // The same extent settled at the same place is the same candidate:
      // once weighed, it could only tie with the best.
      if (trails != nullptr && !trails->firstAt(thisExtent, *at)) continue;
      // Both are pure, so their order is free: where the position alone
      // scores, a place that cannot beat the best is not tested at all.
      const bool scoredByPosition = policy != PlacementPolicy::tightest;
      const double positionScore = scoredByPosition ? scoreOf(state, *at, size, facts) : 0;
      if (scoredByPosition && !(positionScore < bestScore)) continue;
      const OrientationRule& rule = box.rules().rule(o.id);
      const PlacementCheck check = state.check(box, rule, *at, size, facts);
      if (!check.ok) continue;
      const double score = scoredByPosition ? positionScore : scoreOf(state, *at, size, facts);
      if (score < bestScore) {
        bestScore = score;
        bestX = at->x;
        bestZ = at->z;
        best = Candidate{o, *at, check};
      }
    }
  }
  if (!best) return std::nullopt;
  const int sequence = static_cast<int>(state.placedCount()) + 1;
  return PlacementChoice{makePlacedBox(box, best->orientation.id, best->orientation.size, best->at,
                                       best->check, sequence),
                         supportClassOf(box, best->orientation.id)};
}

std::optional<PlacedBox> tryPlaceUnit(ContainerPackState& state, const BoxType& box,
                                      bool keepSettles) {
  if (box.loadVolumeMm3() > state.freeVolume() + kVolumeSlack) return std::nullopt;
  std::optional<PlacementChoice> choice =
      bestPlacement(state, box, keepSettles ? state.pointMemos() : PointMemos());
  if (!choice) return std::nullopt;
  state.store(choice->box, choice->supportStackClass);
  return std::move(choice->box);
}

std::optional<PlacedBox> tryPlaceUnit(ContainerPackState& state, std::span<const PlanItem> items,
                                      const CargoUnit& unit) {
  return tryPlaceUnit(state, items[unit.item].box());
}

}  // namespace boxvane::engine
