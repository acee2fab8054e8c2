// The plain-scan geometry: every query walks the placed boxes, except the
// support query, which only looks at boxes filed under three top heights.
// It is the reference the spatial index is checked against.

#include <algorithm>
#include <map>
#include <vector>

#include "engine/box_relations.h"
#include "engine/geometry.h"

namespace boxvane::engine {
namespace {

namespace rel = relations;

// Keeps two views of the same boxes: boxes_ in insertion order, and topIndex_, which files their
// positions by top height. Only add changes either list, and setCounters leaves the dimensions
// alone, so a filed position stays right for the life of the object. Code that removed, reordered
// or resized boxes would have to refile them.
class ScanGeometry final : public PlacedGeometry {
 public:
  std::unique_ptr<PlacedGeometry> clone() const override {
    // A member-wise copy is enough, because topIndex_ holds positions in boxes_ and not pointers
    // to its elements.
    return std::make_unique<ScanGeometry>(*this);
  }

  void add(const GeometryBox& box) override {
    // Must come before the push below: the size at this moment is the position the box is about to
    // get.
    topIndex_[rel::topKey(box.space.z + box.space.dz)].push_back(boxes_.size());
    boxes_.push_back(box);
  }

  std::size_t size() const override { return boxes_.size(); }
  const GeometryBox& at(std::size_t index) const override { return boxes_.at(index); }
  // The span looks into the vector's storage, so a later add may reallocate and leave it dangling.
  // The same goes for a reference from at().
  std::span<const GeometryBox> boxes() const override { return boxes_; }
  // Later queries read these values: support takes stackLevel, maxDeepIndexBehind takes deepIndex
  // and maxHorzIndexBeside takes horzIndex.
  void setCounters(std::size_t index, int stackLevel, int deepIndex, int horzIndex) override {
    GeometryBox& g = boxes_.at(index);
    g.stackLevel = stackLevel;
    g.deepIndex = deepIndex;
    g.horzIndex = horzIndex;
  }

  bool overlapsAny(const Cuboid& c) const override {
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const GeometryBox& g) { return rel::overlapsBox(c, g.space); });
  }

  bool containsPoint(const Point3& p) const override {
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const GeometryBox& g) { return rel::containsPoint(g.space, p); });
  }

  // Starts from the floor at 0. No height is passed in, so the highest top over the footprint
  // wins: tops at 300 and 500 give 500.
  double dropHeight(double x, double y, double dx, double dy) const override {
    double top = 0;
    for (const GeometryBox& g : boxes_) {
      const Cuboid& b = g.space;
      if (rel::overFootprint(x, y, dx, dy, b)) top = std::max(top, b.z + b.dz);
    }
    return top;
  }

  // The stop is the largest far face among the boxes in the way, or 0, the container's side, if
  // there are none.
  double slideStopY(const Cuboid& c) const override {
    double stop = 0;
    for (const GeometryBox& g : boxes_) {
      if (rel::stopsSlideY(c, g.space)) stop = std::max(stop, g.space.y + g.space.dy);
    }
    return stop;
  }

  double slideStopX(const Cuboid& c) const override {
    double stop = 0;
    for (const GeometryBox& g : boxes_) {
      if (rel::stopsSlideX(c, g.space)) stop = std::max(stop, g.space.x + g.space.dx);
    }
    return stop;
  }

  SupportSummary support(const Cuboid& c) const override {
    SupportSummary summary;
    const long long key = rel::topKey(c.z);
    // Heights that nearly agree can round apart: a top at 100.4999 and a bottom at 100.5001 get
    // keys 100 and 101. Looking one key to either side finds such pairs, and carries then makes
    // the exact decision.
    for (long long k = key - 1; k <= key + 1; ++k) {
      const auto found = topIndex_.find(k);
      if (found == topIndex_.end()) continue;
      for (std::size_t index : found->second) {
        const GeometryBox& g = boxes_[index];
        if (!rel::carries(g.space, c)) continue;
        ++summary.count;
        summary.area += rel::supportAreaOf(g.space, c);
        summary.maxStackLevel = std::max(summary.maxStackLevel, g.stackLevel);
        summary.minSupportClass = std::min(summary.minSupportClass, g.supportClass);
      }
    }
    // With no carrying box the summary goes back with its initial values.
    return summary;
  }

  int maxDeepIndexBehind(const Cuboid& c) const override {
    // -1 is returned when no box touches, which keeps that case apart from a neighbour with index
    // 0.
    int deepest = -1;
    for (const GeometryBox& g : boxes_) {
      if (rel::touchesBehind(g.space, c)) deepest = std::max(deepest, g.deepIndex);
    }
    return deepest;
  }

  int maxHorzIndexBeside(const Cuboid& c) const override {
    int widest = -1;
    for (const GeometryBox& g : boxes_) {
      if (rel::touchesBeside(g.space, c)) widest = std::max(widest, g.horzIndex);
    }
    return widest;
  }

  double addBoxContacts(const Cuboid& c, double area) const override {
    for (const GeometryBox& g : boxes_) {
      // Each step takes the running area and returns the new one, so the caller's starting value
      // is carried through and comes back unchanged when there are no boxes.
      area = rel::addContacts(c, g.space, rel::contactsOf(c, g.space), area);
    }
    return area;
  }

 private:
  std::vector<GeometryBox> boxes_;
  // Top height rounded to whole millimetres -> indexes in insertion order.
  std::map<long long, std::vector<std::size_t>> topIndex_;
};

}  // namespace

std::unique_ptr<PlacedGeometry> makeScanGeometry() { return std::make_unique<ScanGeometry>(); }

}  // namespace boxvane::engine
