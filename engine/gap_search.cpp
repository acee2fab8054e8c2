// The search over face positions for a box left over after a container's fill.
//
// The positions are walked in the policy's order: backFirst by x, then z,
// then y; bottomBackLeft and tightest by z, then x, then y. For one x and z
// the boxes in the way (those overlapping along x and z) block open ranges of
// y, so only the values between them are tested; and above the floor, where
// support is required, only the heights of tops and the depths and widths
// over a box with that top are worth a test. Every position that survives
// goes through the state's own feasibility test, which has the last word.

#include "engine/gap_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/box_relations.h"

namespace boxvane::engine {
namespace {

namespace rel = relations;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kRatioSlack = 1e-6;

void sortUnique(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

// The values of `faces` and the far-wall value at which a box of `extent`
// lies inside 0 .. wall.
std::vector<double> positionsAlong(const std::vector<double>& faces, double wall, double extent) {
  std::vector<double> values;
  values.reserve(faces.size() + 1);
  const auto inside = [&](double v) { return v >= -kTolerance && v + extent <= wall + kTolerance; };
  for (const double v : faces) {
    if (inside(v)) values.push_back(v);
  }
  if (inside(wall - extent)) values.push_back(wall - extent);
  sortUnique(values);
  return values;
}

// The placed boxes that meet a layer z .. z + dz, sorted by their near x
// face, with the longest x extent among them, so those overlapping a depth
// range are found by a binary search.
struct Layer {
  double z = 0;
  std::vector<const Cuboid*> inWay;  // overlapping along z
  double longest = 0;
  std::vector<const Cuboid*> carriers;  // tops within the tolerance of z (only above the floor)
};

struct Interval {
  double lo, hi;  // the open range of y that a box in the way blocks
};

double scoreOf(const ContainerPackState& state, const Point3& at, const OrientedSize& size) {
  switch (state.policy()) {
    case PlacementPolicy::bottomBackLeft:
      return at.z * 1e12 + at.x * 1e6 + at.y;
    case PlacementPolicy::backFirst:
      return at.x * 1e12 + at.z * 1e6 + at.y;
    case PlacementPolicy::tightest:
      break;
  }
  return -state.contactArea(at, size);
}

// What no position can beat once the walk reaches this outer value: the
// lexicographic policies score the outer coordinate first.
double outerBound(PlacementPolicy policy, double outer) {
  if (policy == PlacementPolicy::tightest) return -kInfinity;
  return outer * 1e12;
}

class OrientationSearch {
 public:
  OrientationSearch(const ContainerPackState& state, const BoxType& box,
                    const FaceCoordinates& faces, const UsableOrientation& orientation)
      : state_(state), box_(box), rule_(box.rules().rule(orientation.id)),
        orientation_(orientation), size_(orientation.size) {
    const ContainerSpec& c = state.container();
    const PackOptions& options = state.options();
    supportNeeded_ = options.enableSupportCheck() && options.minSupportRatio() > kRatioSlack;
    xs_ = positionsAlong(faces.x, c.innerLengthMm(), size_.dx);
    ys_ = positionsAlong(faces.y, c.innerWidthMm(), size_.dy);
    std::vector<double> zs = positionsAlong(faces.z, c.innerHeightMm(), size_.dz);
    // Above the floor a supported box needs a top at its base, and one that
    // may only stand on the floor needs the floor.
    const bool floorOnly = supportNeeded_ && rule_.maxPlaceVert <= 1;
    for (const double z : zs) {
      if (z <= kTolerance) {
        layers_.push_back(layerAt(z));
      } else if (!floorOnly) {
        Layer layer = layerAt(z);
        if (!supportNeeded_ || !layer.carriers.empty()) layers_.push_back(std::move(layer));
      }
    }
  }

  // Whether the orientation can stand anywhere at all by the checks that do
  // not depend on the position.
  bool possible() const {
    if (rule_.maxPlaceVert <= 0 || xs_.empty() || ys_.empty() || layers_.empty()) return false;
    const PackOptions& options = state_.options();
    const ContainerSpec& c = state_.container();
    if (options.enableDoorCheck()) {
      if (c.doorWidthMm() > 0 && size_.dy > c.doorWidthMm() + kTolerance) return false;
      if (c.doorHeightMm() > 0 && size_.dz > c.doorHeightMm() + kTolerance) return false;
    }
    return true;
  }

  // Walks the positions in the policy's order; `bestScore` is the score to
  // beat and becomes the best found.
  std::optional<PlacementChoice> run(double& bestScore) {
    const PlacementPolicy policy = state_.policy();
    const bool lexicographic = policy != PlacementPolicy::tightest;
    std::optional<PlacementChoice> best;
    const auto consider = [&](const Point3& at) {
      const PlacementCheck check = state_.check(box_, rule_, at, size_);
      if (!check.ok) return false;
      const double score = scoreOf(state_, at, size_);
      if (score < bestScore) {
        bestScore = score;
        best = PlacementChoice{
            makePlacedBox(box_, orientation_.id, size_, at, check,
                          static_cast<int>(state_.placedCount()) + 1),
            supportClassOf(box_, orientation_.id)};
      }
      return true;
    };
    if (policy == PlacementPolicy::backFirst) {
      for (const double x : xs_) {
        if (outerBound(policy, x) > bestScore) break;
        for (const Layer& layer : layers_) {
          if (walkY(x, layer, consider, lexicographic)) return best;
        }
      }
      return best;
    }
    for (const Layer& layer : layers_) {
      if (outerBound(policy, layer.z) > bestScore) break;
      for (const double x : xs_) {
        if (walkY(x, layer, consider, lexicographic)) return best;
      }
    }
    return best;
  }

 private:
  Layer layerAt(double z) const {
    Layer layer;
    layer.z = z;
    for (const GeometryBox& g : state_.geometry().boxes()) {
      const Cuboid& b = g.space;
      if (rel::overlaps(z, size_.dz, b.z, b.dz)) {
        layer.inWay.push_back(&b);
        layer.longest = std::max(layer.longest, b.dx);
      }
      if (z > kTolerance && rel::near(b.z + b.dz, z)) layer.carriers.push_back(&b);
    }
    std::sort(layer.inWay.begin(), layer.inWay.end(),
              [](const Cuboid* a, const Cuboid* b) { return a->x < b->x; });
    return layer;
  }

  // Tests the y values at depth x in the layer that no box in the way
  // blocks, in ascending order; true when `consider` accepted one and the
  // policy takes the first.
  template <class Consider>
  bool walkY(double x, const Layer& layer, const Consider& consider, bool firstWins) {
    const double z = layer.z;
    // Above the floor with support required: some carrier must lie under
    // the depth range, and then under the width range.
    carriers_.clear();
    if (z > kTolerance && supportNeeded_) {
      for (const Cuboid* b : layer.carriers) {
        if (rel::sharedLength(x, size_.dx, b->x, b->dx) > kTolerance) carriers_.push_back(b);
      }
      if (carriers_.empty()) return false;
    }
    blocked_.clear();
    // Boxes overlapping x .. x + dx have their near face below x + dx - 0.5
    // and, being at most `longest` deep, above x + 0.5 - longest.
    const auto from = std::lower_bound(
        layer.inWay.begin(), layer.inWay.end(), x + kTolerance - layer.longest,
        [](const Cuboid* b, double v) { return b->x < v; });
    for (auto it = from; it != layer.inWay.end() && (*it)->x < x + size_.dx - kTolerance; ++it) {
      const Cuboid& b = **it;
      if (!rel::overlaps(x, size_.dx, b.x, b.dx)) continue;
      blocked_.push_back({b.y - size_.dy + kTolerance, b.y + b.dy - kTolerance});
    }
    std::sort(blocked_.begin(), blocked_.end(),
              [](const Interval& a, const Interval& b) { return a.lo < b.lo; });
    // Merge the open ranges; touching ones leave their shared end free.
    merged_.clear();
    for (const Interval& r : blocked_) {
      if (!merged_.empty() && r.lo < merged_.back().hi) {
        merged_.back().hi = std::max(merged_.back().hi, r.hi);
      } else {
        merged_.push_back(r);
      }
    }
    std::size_t next = 0;  // the first merged range not wholly below y
    for (auto it = ys_.begin(); it != ys_.end(); ++it) {
      const double y = *it;
      while (next < merged_.size() && merged_[next].hi <= y) ++next;
      if (next < merged_.size() && merged_[next].lo < y) {
        // Blocked: go on at the first value not inside this range.
        const double end = merged_[next].hi;
        it = std::lower_bound(it, ys_.end(), end) - 1;
        continue;
      }
      if (!carriers_.empty() && !carriedAt(y)) continue;
      if (consider(Point3{x, y, z}) && firstWins) return true;
    }
    return false;
  }

  bool carriedAt(double y) const {
    return std::any_of(carriers_.begin(), carriers_.end(), [&](const Cuboid* b) {
      return rel::sharedLength(y, size_.dy, b->y, b->dy) > kTolerance;
    });
  }

  const ContainerPackState& state_;
  const BoxType& box_;
  const OrientationRule& rule_;
  UsableOrientation orientation_;
  OrientedSize size_;
  bool supportNeeded_ = false;
  std::vector<double> xs_, ys_;
  std::vector<Layer> layers_;
  std::vector<const Cuboid*> carriers_;
  std::vector<Interval> blocked_, merged_;
};

bool sameRule(const OrientationRule& a, const OrientationRule& b) {
  return a.maxPlaceVert == b.maxPlaceVert && a.maxPlaceDeep == b.maxPlaceDeep &&
         a.maxPlaceHorz == b.maxPlaceHorz && a.supportStackClass == b.supportStackClass;
}

}  // namespace

FaceCoordinates faceCoordinatesOf(const ContainerPackState& state) {
  FaceCoordinates faces;
  const std::size_t n = state.placedCount();
  faces.x.reserve(n + 1);
  faces.y.reserve(n + 1);
  faces.z.reserve(n + 1);
  faces.x.push_back(0);
  faces.y.push_back(0);
  faces.z.push_back(0);
  for (const GeometryBox& g : state.geometry().boxes()) {
    const Cuboid& b = g.space;
    faces.x.push_back(b.x + b.dx);
    faces.y.push_back(b.y + b.dy);
    faces.z.push_back(b.z + b.dz);
  }
  sortUnique(faces.x);
  sortUnique(faces.y);
  sortUnique(faces.z);
  return faces;
}

std::optional<PlacementChoice> bestGapPlacement(const ContainerPackState& state,
                                                const BoxType& box, const FaceCoordinates& faces) {
  const PackOptions& options = state.options();
  const double payload = state.container().maxPayloadKg();
  if (options.enableWeightCheck() && payload > 0 &&
      state.loadedKg() + box.grossWeightKg() > payload + kTolerance) {
    return std::nullopt;
  }
  const UsableOrientationSet usable(box, options.marginMm());
  double bestScore = kInfinity;
  std::optional<PlacementChoice> best;
  for (const UsableOrientation* o = usable.begin(); o != usable.end(); ++o) {
    // An earlier orientation of the same extent and rule has been walked.
    const bool seen = std::any_of(usable.begin(), o, [&](const UsableOrientation& e) {
      return e.size == o->size && sameRule(box.rules().rule(e.id), box.rules().rule(o->id));
    });
    if (seen) continue;
    OrientationSearch search(state, box, faces, *o);
    if (!search.possible()) continue;
    if (auto found = search.run(bestScore)) best = std::move(found);
  }
  return best;
}

}  // namespace boxvane::engine
