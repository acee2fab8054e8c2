// Storing placements, the feasibility test and the contact measure of the
// packing state. The candidate-point upkeep is in candidate_points.cpp.

#include "engine/container_pack_state.h"

#include <utility>

namespace boxvane::engine {
namespace {

// Lets a ratio that exactly meets the minimum pass despite rounding in the division.
constexpr double kRatioSlack = 1e-6;

Cuboid cuboidAt(const Point3& at, const OrientedSize& size) {
  return Cuboid{at.x, at.y, at.z, size.dx, size.dy, size.dz};
}


}  // namespace

int supportClassOf(const BoxType& box, OrientationId o) {
  return box.rules().rule(o).supportStackClass;
}

// The parameters are moved from first, so later initialisers read container_ and options_ instead.
// The origin is the only starting point, marked fresh so that the next prune looks at it.
ContainerPackState::ContainerPackState(ContainerSpec container, PackOptions options,
                                       GeometryKind geometry)
    : container_(std::move(container)),
      options_(std::move(options)),
      limits_(pointLimitsFor(options_.computeLevel())),
      points_{CandidatePoint{0, 0, 0}},
      pointHeld_{kFresh},
      freeVolume_(container_.innerVolumeMm3()),
      geometryKind_(geometry),
      geometry_(makeGeometry(geometry, container_)),
      keepsMemos_(geometry != GeometryKind::scan) {
  // When memos are kept, pointMemos_ must stay parallel to points_, so the origin needs one too.
  addPointMemo(0);
}

ContainerPackState::ContainerPackState(ContainerSpec container, PackOptions options,
                                       const BoxType& seedBox, std::span<const PlacedBox> seed,
                                       GeometryKind geometry)
    : ContainerPackState(std::move(container), std::move(options), geometry) {
  for (const PlacedBox& box : seed) store(box, supportClassOf(seedBox, box.orientation()));
}

ContainerPackState::ContainerPackState(ContainerSpec container, PackOptions options,
                                       const BoxType& seedBox, std::vector<PlacedBox>&& seed,
                                       GeometryKind geometry)
    : ContainerPackState(std::move(container), std::move(options), geometry) {
  placed_.reserve(seed.size());
  supportClasses_.reserve(seed.size());
  for (PlacedBox& box : seed) {
    // Read before the move, since the order in which the arguments of one call are evaluated is
    // unspecified.
    const int supportClass = supportClassOf(seedBox, box.orientation());
    store(std::move(box), supportClass);
  }
  // Leaves the caller an empty vector instead of moved-from boxes.
  seed.clear();
}

ContainerPackState::ContainerPackState(const ContainerPackState& other)
    : container_(other.container_),
      options_(other.options_),
      limits_(other.limits_),
      placed_(other.placed_),
      supportClasses_(other.supportClasses_),
      points_(other.points_),
      pointHeld_(other.pointHeld_),
      loadedKg_(other.loadedKg_),
      freeVolume_(other.freeVolume_),
      geometryKind_(other.geometryKind_),
      geometry_(other.geometry_->clone()),
      keepsMemos_(other.keepsMemos_) {
  // Memo handles are not copied from the other state; the copy acquires its own, one per point.
  for (std::size_t i = 0; i < points_.size(); ++i) addPointMemo(i);
}

ContainerPackState& ContainerPackState::operator=(const ContainerPackState& other) {
  // The copy is complete before this object changes, so a copy that throws leaves it as it was.
  if (this != &other) *this = ContainerPackState(other);
  return *this;
}

// Leaves the candidate points alone, so some may now lie inside the box. The geometry, placed_ and
// supportClasses_ grow together, because setCounters uses one index for both the geometry and
// placed_.
void ContainerPackState::storeWithoutPoints(PlacedBox box, int supportStackClass) {
  const Cuboid space{box.x(), box.y(), box.z(), box.dx(), box.dy(), box.dz()};
  geometry_->add(
      GeometryBox{space, box.stackLevel(), box.deepIndex(), box.horzIndex(), supportStackClass});
  loadedKg_ += box.weightKg();
  freeVolume_ -= space.dx * space.dy * space.dz;
  placed_.push_back(std::move(box));
  supportClasses_.push_back(supportStackClass);
}

void ContainerPackState::store(PlacedBox box, int supportStackClass) {
  const Cuboid space{box.x(), box.y(), box.z(), box.dx(), box.dy(), box.dz()};
  storeWithoutPoints(std::move(box), supportStackClass);

  // The geometry must already hold the box, as insertPoint asks it whether a new point is covered.
  // A 400 x 300 x 200 box at the origin removes the origin and offers (400, 0, 0), (0, 300, 0) and
  // (0, 0, 200).
  removePointsInside(space);
  insertPoint({space.x + space.dx, space.y, space.z});
  insertPoint({space.x, space.y + space.dy, space.z});
  insertPoint({space.x, space.y, space.z + space.dz});
  if (points_.size() > limits_.listLimit) prune();
}

void ContainerPackState::setCounters(std::size_t index, int stackLevel, int deepIndex,
                                     int horzIndex) {
  // at() throws on a bad index before anything changes. The counters are then written to both
  // places, since check takes them from the geometry.
  PlacedBox::Place place = placed_.at(index).place();
  place.stackLevel = stackLevel;
  place.deepIndex = deepIndex;
  place.horzIndex = horzIndex;
  placed_[index] = placed_[index].withPlace(place);
  geometry_->setCounters(index, stackLevel, deepIndex, horzIndex);
}

PlacementCheck ContainerPackState::check(const BoxType& box, const OrientationRule& rule,
                                         const Point3& at, const OrientedSize& size) const {
  SpaceFacts facts;
  return check(box, rule, at, size, facts);
}

PlacementCheck ContainerPackState::check(const BoxType& box, const OrientationRule& rule,
                                         const Point3& at, const OrientedSize& size,
                                         SpaceFacts& facts) const {
  const PlacementCheck fail;
  const Cuboid c = cuboidAt(at, size);

  if (c.x + c.dx > container_.innerLengthMm() + kTolerance ||
      c.y + c.dy > container_.innerWidthMm() + kTolerance ||
      c.z + c.dz > container_.innerHeightMm() + kTolerance) {
    return fail;
  }
  if (facts.overlaps(*geometry_, c)) return fail;

  if (options_.enableDoorCheck()) {
    // Only the cross-section passes through the door; the depth never does.
    const double doorWidth = container_.doorWidthMm();
    const double doorHeight = container_.doorHeightMm();
    // A door dimension of zero or less sets no limit; the payload below works the same way.
    if (doorWidth > 0 && c.dy > doorWidth + kTolerance) return fail;
    if (doorHeight > 0 && c.dz > doorHeight + kTolerance) return fail;
  }

  if (options_.enableWeightCheck()) {
    const double payload = container_.maxPayloadKg();
    if (payload > 0 && loadedKg_ + box.grossWeightKg() > payload + kTolerance) return fail;
  }

  int stackLevel = 0;
  // A box on the floor keeps level 0 and skips the stack class and support tests.
  if (c.z > kTolerance) {
    const SupportSummary& support = facts.support(*geometry_, c);
    if (options_.enableStackClassCheck() && support.count > 0 &&
        support.minSupportClass < box.stackClass()) {
      return fail;
    }
    const double base = c.dx * c.dy;
    // A 400 x 300 base with 96,000 of it carried gives 0.8. A base without area gets 0 instead of
    // a division by zero.
    const double ratio = base > 0 ? support.area / base : 0;
    // The highest level underneath decides: boxes at levels 0 and 2 put this one at 3.
    if (support.count > 0) stackLevel = support.maxStackLevel + 1;
    if (options_.enableSupportCheck() && ratio < options_.minSupportRatio() - kRatioSlack) {
      return fail;
    }
  }
  // Levels count from 0, so a limit of 3 allows 0 to 2, and a limit of 0 rejects even a box on the
  // floor.
  if (stackLevel >= rule.maxPlaceVert) return fail;

  const int deepIndex = facts.maxDeepIndexBehind(*geometry_, c) + 1;
  const int horzIndex = facts.maxHorzIndexBeside(*geometry_, c) + 1;
  if (deepIndex >= rule.maxPlaceDeep || horzIndex >= rule.maxPlaceHorz) return fail;

  return PlacementCheck{true, stackLevel, deepIndex, horzIndex};
}

double ContainerPackState::contactArea(const Point3& at, const OrientedSize& size) const {
  SpaceFacts facts;
  return contactArea(at, size, facts);
}

// Adds up the faces that lie on the container's sides, then passes the running sum on for the
// contacts with placed boxes. A 400 x 300 x 200 box in the origin corner of a larger container
// starts with 60,000 + 80,000 + 120,000 = 260,000.
double ContainerPackState::contactArea(const Point3& at, const OrientedSize& size,
                                       SpaceFacts& facts) const {
  const Cuboid c = cuboidAt(at, size);
  double area = 0;
  if (c.x <= kTolerance) area += c.dy * c.dz;
  if (c.y <= kTolerance) area += c.dx * c.dz;
  if (c.z <= kTolerance) area += c.dx * c.dy;
  // Independent of the tests above: a box that spans the whole length counts both its end faces.
  if (c.x + c.dx >= container_.innerLengthMm() - kTolerance) area += c.dy * c.dz;
  if (c.y + c.dy >= container_.innerWidthMm() - kTolerance) area += c.dx * c.dz;
  if (c.z + c.dz >= container_.innerHeightMm() - kTolerance) area += c.dx * c.dy;
  return facts.contacts(*geometry_, c, area);
}

}  // namespace boxvane::engine
