// The plain-scan geometry: every query walks the placed boxes, except the
// support query, which only looks at boxes filed under three top heights.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/geometry.h"

namespace boxvane::engine {
namespace {

// a .. a + ad and b .. b + bd overlap by more than the tolerance.
bool overlaps(double a, double ad, double b, double bd) {
  return a < b + bd - kTolerance && a + ad - kTolerance > b;
}

bool near(double a, double b) { return std::fabs(a - b) <= kTolerance; }

double sharedLength(double a, double ad, double b, double bd) {
  return std::min(a + ad, b + bd) - std::max(a, b);
}

long long topKey(double top) { return std::llround(top); }

class ScanGeometry final : public PlacedGeometry {
 public:
  std::unique_ptr<PlacedGeometry> clone() const override {
    return std::make_unique<ScanGeometry>(*this);
  }

  void add(const GeometryBox& box) override {
    topIndex_[topKey(box.space.z + box.space.dz)].push_back(boxes_.size());
    boxes_.push_back(box);
  }

  std::size_t size() const override { return boxes_.size(); }
  const GeometryBox& at(std::size_t index) const override { return boxes_.at(index); }

  bool overlapsAny(const Cuboid& c) const override {
    return std::any_of(boxes_.begin(), boxes_.end(), [&](const GeometryBox& g) {
      const Cuboid& b = g.space;
      return overlaps(c.x, c.dx, b.x, b.dx) && overlaps(c.y, c.dy, b.y, b.dy) &&
             overlaps(c.z, c.dz, b.z, b.dz);
    });
  }

  bool containsPoint(const Point3& p) const override {
    const auto within = [](double v, double b, double bd) {
      return v >= b - kTolerance && v < b + bd - kTolerance;
    };
    return std::any_of(boxes_.begin(), boxes_.end(), [&](const GeometryBox& g) {
      const Cuboid& b = g.space;
      return within(p.x, b.x, b.dx) && within(p.y, b.y, b.dy) && within(p.z, b.z, b.dz);
    });
  }

  double dropHeight(double x, double y, double dx, double dy) const override {
    double top = 0;
    for (const GeometryBox& g : boxes_) {
      const Cuboid& b = g.space;
      if (overlaps(x, dx, b.x, b.dx) && overlaps(y, dy, b.y, b.dy)) top = std::max(top, b.z + b.dz);
    }
    return top;
  }

  double slideStopY(const Cuboid& c) const override {
    double stop = 0;
    for (const GeometryBox& g : boxes_) {
      const Cuboid& b = g.space;
      const double face = b.y + b.dy;
      if (face <= c.y + kTolerance && overlaps(c.x, c.dx, b.x, b.dx) &&
          overlaps(c.z, c.dz, b.z, b.dz)) {
        stop = std::max(stop, face);
      }
    }
    return stop;
  }

  double slideStopX(const Cuboid& c) const override {
    double stop = 0;
    for (const GeometryBox& g : boxes_) {
      const Cuboid& b = g.space;
      const double face = b.x + b.dx;
      if (face <= c.x + kTolerance && overlaps(c.y, c.dy, b.y, b.dy) &&
          overlaps(c.z, c.dz, b.z, b.dz)) {
        stop = std::max(stop, face);
      }
    }
    return stop;
  }

  SupportSummary support(const Cuboid& c) const override {
    SupportSummary summary;
    const long long key = topKey(c.z);
    for (long long k = key - 1; k <= key + 1; ++k) {
      const auto found = topIndex_.find(k);
      if (found == topIndex_.end()) continue;
      for (std::size_t index : found->second) {
        const GeometryBox& g = boxes_[index];
        const Cuboid& b = g.space;
        if (!near(b.z + b.dz, c.z)) continue;
        const double ox = sharedLength(c.x, c.dx, b.x, b.dx);
        const double oy = sharedLength(c.y, c.dy, b.y, b.dy);
        if (ox <= kTolerance || oy <= kTolerance) continue;
        ++summary.count;
        summary.area += ox * oy;
        summary.maxStackLevel = std::max(summary.maxStackLevel, g.stackLevel);
        summary.minSupportClass = std::min(summary.minSupportClass, g.supportClass);
      }
    }
    return summary;
  }

  int maxDeepIndexBehind(const Cuboid& c) const override {
    int deepest = -1;
    for (const GeometryBox& g : boxes_) {
      const Cuboid& b = g.space;
      if (near(b.x + b.dx, c.x) && overlaps(c.y, c.dy, b.y, b.dy) &&
          overlaps(c.z, c.dz, b.z, b.dz)) {
        deepest = std::max(deepest, g.deepIndex);
      }
    }
    return deepest;
  }

  int maxHorzIndexBeside(const Cuboid& c) const override {
    int widest = -1;
    for (const GeometryBox& g : boxes_) {
      const Cuboid& b = g.space;
      if (near(b.y + b.dy, c.y) && overlaps(c.x, c.dx, b.x, b.dx) &&
          overlaps(c.z, c.dz, b.z, b.dz)) {
        widest = std::max(widest, g.horzIndex);
      }
    }
    return widest;
  }

  double addBoxContacts(const Cuboid& c, double area) const override {
    for (const GeometryBox& g : boxes_) {
      const Cuboid& b = g.space;
      const bool alongX = overlaps(c.x, c.dx, b.x, b.dx);
      const bool alongY = overlaps(c.y, c.dy, b.y, b.dy);
      const bool alongZ = overlaps(c.z, c.dz, b.z, b.dz);
      if (alongY && alongZ && (near(b.x + b.dx, c.x) || near(c.x + c.dx, b.x))) {
        area += std::min(c.dy, b.dy) * std::min(c.dz, b.dz);
      }
      if (alongX && alongZ && (near(b.y + b.dy, c.y) || near(c.y + c.dy, b.y))) {
        area += std::min(c.dx, b.dx) * std::min(c.dz, b.dz);
      }
      if (alongX && alongY && near(b.z + b.dz, c.z)) {
        area += std::min(c.dx, b.dx) * std::min(c.dy, b.dy);
      }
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
