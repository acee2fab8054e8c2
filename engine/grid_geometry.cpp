// The grid index. A box is filed in every cell that its space, widened by a
// margin above the tolerance, reaches into; so every box that can meet a
// query's test lies in the cells the query's own space reaches into. Queries
// that take a maximum walk the cells from the far side and stop once no
// unseen box can beat the best so far; queries that sum collect the boxes
// that count and add them up in the scan's order. The slide along x, which may
// walk the whole length of a long container, skips cells and blocks of cells
// whose boxes all lie above, below or beside the sliding box; the drop starts at the
// highest top filed in the footprint's columns.

#include "engine/grid_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/box_relations.h"

namespace boxvane::engine {
namespace {

namespace rel = relations;

// Wider than the tolerance, so a box is filed in every cell where one of its
// faces could still meet a query within 0.5 mm, whatever the rounding.
constexpr double kMargin = 1.0;
// Keeps the early stops of the descending walks clear of rounding.
constexpr double kStopSlack = 1.0;
constexpr int kMaxCellsPerAxis = 4096;
// Cells along x per block of the slide summaries.
constexpr int kBlock = 16;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::size_t kMaxCells = std::size_t{1} << 18;

int cellsFor(double length, double edge) {
  if (!(length > 0) || !(edge > 0)) return 1;
  const double count = std::ceil(length / edge);
  return count >= kMaxCellsPerAxis ? kMaxCellsPerAxis : std::max(1, static_cast<int>(count));
}

struct Range {
  int lo = 0;
  int hi = 0;
};

// One axis of the grid. cell() never decreases as v grows, which is all the
// filing relies on.
class Axis {
 public:
  Axis(double length, double edge)
      : count_(cellsFor(length, edge)),
        edge_(length > 0 ? length / count_ : 1),
        inverse_(1 / edge_) {}

  int count() const { return count_; }

  int cell(double v) const {
    const double t = std::floor(v * inverse_);
    if (!(t > 0)) return 0;  // NaN too
    if (t >= count_ - 1) return count_ - 1;
    return static_cast<int>(t);
  }

  // The cells of [a, a + d] (either sign of d).
  Range span(double a, double d) const {
    return {cell(std::min(a, a + d)), cell(std::max(a, a + d))};
  }

  // Every coordinate filed in a cell below i is less than this.
  double floorOf(int i) const { return i * edge_ + kStopSlack; }

 private:
  int count_;
  double edge_;
  double inverse_;
};

struct GridShape {
  Axis x;
  Axis y;
  Axis z;
};

GridShape shapeFor(const GridExtent& extent, double edge) {
  for (;;) {
    GridShape shape{Axis(extent.length, edge), Axis(extent.width, edge),
                    Axis(extent.height, edge)};
    const std::size_t cells = static_cast<std::size_t>(shape.x.count()) *
                              static_cast<std::size_t>(shape.y.count()) *
                              static_cast<std::size_t>(shape.z.count());
    if (cells <= kMaxCells) return shape;
    edge *= 1.5;
  }
}

// The bounds across y and z of the boxes filed somewhere. When a box cannot
// overlap them along both axes (in the strict form), no box filed there can.
struct Reach {
  double lowY = kInfinity;
  double highY = -kInfinity;
  double lowZ = kInfinity;
  double highZ = -kInfinity;

  void include(const Cuboid& b) {
    lowY = std::min(lowY, b.y);
    highY = std::max(highY, b.y + b.dy);
    lowZ = std::min(lowZ, b.z);
    highZ = std::max(highZ, b.z + b.dz);
  }
  bool mayOverlap(const Cuboid& c) const {
    return c.y < highY - kTolerance && c.y + c.dy - kTolerance > lowY &&
           c.z < highZ - kTolerance && c.z + c.dz - kTolerance > lowZ;
  }
};

class GridGeometry final : public PlacedGeometry {
 public:
  GridGeometry(const GridExtent& extent, double cellEdge)
      : shape_(shapeFor(extent, cellEdge)),
        blocks_((shape_.x.count() + kBlock - 1) / kBlock),
        cells_(static_cast<std::size_t>(shape_.x.count()) * shape_.y.count() * shape_.z.count()),
        columnTop_(static_cast<std::size_t>(shape_.x.count()) * shape_.y.count(), -kInfinity),
        cellReach_(cells_.size()),
        blockReach_(static_cast<std::size_t>(blocks_) * shape_.y.count() * shape_.z.count()) {}

  std::unique_ptr<PlacedGeometry> clone() const override {
    return std::make_unique<GridGeometry>(*this);
  }

  void add(const GeometryBox& box) override {
    const auto index = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    const Cuboid& b = box.space;
    const Range rx = widened(shape_.x, b.x, b.dx);
    const Range ry = widened(shape_.y, b.y, b.dy);
    const Range rz = widened(shape_.z, b.z, b.dz);
    const double top = b.z + b.dz;
    for (int i = rx.lo; i <= rx.hi; ++i) {
      for (int j = ry.lo; j <= ry.hi; ++j) {
        double& columnTop = columnTop_[static_cast<std::size_t>(i) * shape_.y.count() + j];
        columnTop = std::max(columnTop, top);
        for (int k = rz.lo; k <= rz.hi; ++k) {
          cells_[cellAt(i, j, k)].push_back(index);
          cellReach_[rowCell(j, k, i)].include(b);
          blockReach_[rowBlock(j, k, i / kBlock)].include(b);
        }
      }
    }
  }

  std::size_t size() const override { return boxes_.size(); }
  const GeometryBox& at(std::size_t index) const override { return boxes_.at(index); }

  bool overlapsAny(const Cuboid& c) const override {
    return anyIn(shape_.x.span(c.x, c.dx), shape_.y.span(c.y, c.dy), shape_.z.span(c.z, c.dz),
                 [&](const GeometryBox& g) { return rel::overlapsBox(c, g.space); });
  }

  bool containsPoint(const Point3& p) const override {
    const Range rx{shape_.x.cell(p.x), shape_.x.cell(p.x)};
    const Range ry{shape_.y.cell(p.y), shape_.y.cell(p.y)};
    const Range rz{shape_.z.cell(p.z), shape_.z.cell(p.z)};
    return anyIn(rx, ry, rz, [&](const GeometryBox& g) { return rel::containsPoint(g.space, p); });
  }

  double dropHeight(double x, double y, double dx, double dy) const override {
    const Range rx = shape_.x.span(x, dx);
    const Range ry = shape_.y.span(y, dy);
    double highest = -kInfinity;
    for (int i = rx.lo; i <= rx.hi; ++i) {
      for (int j = ry.lo; j <= ry.hi; ++j) {
        highest = std::max(highest, columnTop_[static_cast<std::size_t>(i) * shape_.y.count() + j]);
      }
    }
    double top = 0;
    if (!(highest > 0)) return top;
    // A box is filed in the cell of its top, so once the best top lies above
    // a layer of cells, nothing lower can beat it.
    for (int k = shape_.z.cell(highest); k >= 0; --k) {
      for (int i = rx.lo; i <= rx.hi; ++i) {
        for (int j = ry.lo; j <= ry.hi; ++j) {
          for (std::uint32_t index : cells_[cellAt(i, j, k)]) {
            const Cuboid& b = boxes_[index].space;
            if (rel::overFootprint(x, y, dx, dy, b)) top = std::max(top, b.z + b.dz);
          }
        }
      }
      if (top >= shape_.z.floorOf(k)) break;
    }
    return top;
  }

  double slideStopY(const Cuboid& c) const override {
    const Range rx = shape_.x.span(c.x, c.dx);
    const Range rz = shape_.z.span(c.z, c.dz);
    double stop = 0;
    for (int j = shape_.y.cell(c.y + kTolerance); j >= 0; --j) {
      for (int i = rx.lo; i <= rx.hi; ++i) {
        for (int k = rz.lo; k <= rz.hi; ++k) {
          for (std::uint32_t index : cells_[cellAt(i, j, k)]) {
            const Cuboid& b = boxes_[index].space;
            if (rel::stopsSlideY(c, b)) stop = std::max(stop, b.y + b.dy);
          }
        }
      }
      if (stop >= shape_.y.floorOf(j)) break;
    }
    return stop;
  }

  double slideStopX(const Cuboid& c) const override {
    const Range ry = shape_.y.span(c.y, c.dy);
    const Range rz = shape_.z.span(c.z, c.dz);
    const auto mayStop = [&](const auto& reach, auto at) {
      for (int j = ry.lo; j <= ry.hi; ++j) {
        for (int k = rz.lo; k <= rz.hi; ++k) {
          if (reach[at(j, k)].mayOverlap(c)) return true;
        }
      }
      return false;
    };
    const int start = shape_.x.cell(c.x + kTolerance);
    double stop = 0;
    for (int i = start; i >= 0; --i) {
      // Every box not yet seen is filed below cell i + 1, its far face below that floor.
      if (i < start && stop >= shape_.x.floorOf(i + 1)) break;
      const int block = i / kBlock;
      if (!mayStop(blockReach_, [&](int j, int k) { return rowBlock(j, k, block); })) {
        i = block * kBlock;  // the loop steps below the block
        continue;
      }
      if (!mayStop(cellReach_, [&](int j, int k) { return rowCell(j, k, i); })) continue;
      for (int j = ry.lo; j <= ry.hi; ++j) {
        for (int k = rz.lo; k <= rz.hi; ++k) {
          for (std::uint32_t index : cells_[cellAt(i, j, k)]) {
            const Cuboid& b = boxes_[index].space;
            if (rel::stopsSlideX(c, b)) stop = std::max(stop, b.x + b.dx);
          }
        }
      }
    }
    return stop;
  }

  SupportSummary support(const Cuboid& c) const override {
    // The scan adds the areas by top key, then in the order the boxes came.
    std::vector<std::pair<long long, std::uint32_t>> carriers;
    const Range rz{shape_.z.cell(c.z), shape_.z.cell(c.z)};
    anyIn(shape_.x.span(c.x, c.dx), shape_.y.span(c.y, c.dy), rz,
          [&](const GeometryBox& g, std::uint32_t index) {
            if (rel::carries(g.space, c)) {
              carriers.emplace_back(rel::topKey(g.space.z + g.space.dz), index);
            }
            return false;
          });
    std::sort(carriers.begin(), carriers.end());
    carriers.erase(std::unique(carriers.begin(), carriers.end()), carriers.end());

    SupportSummary summary;
    for (const auto& [key, index] : carriers) {
      const GeometryBox& g = boxes_[index];
      ++summary.count;
      summary.area += rel::supportAreaOf(g.space, c);
      summary.maxStackLevel = std::max(summary.maxStackLevel, g.stackLevel);
      summary.minSupportClass = std::min(summary.minSupportClass, g.supportClass);
    }
    return summary;
  }

  int maxDeepIndexBehind(const Cuboid& c) const override {
    int deepest = -1;
    const Range rx{shape_.x.cell(c.x), shape_.x.cell(c.x)};
    anyIn(rx, shape_.y.span(c.y, c.dy), shape_.z.span(c.z, c.dz), [&](const GeometryBox& g) {
      if (rel::touchesBehind(g.space, c)) deepest = std::max(deepest, g.deepIndex);
      return false;
    });
    return deepest;
  }

  int maxHorzIndexBeside(const Cuboid& c) const override {
    int widest = -1;
    const Range ry{shape_.y.cell(c.y), shape_.y.cell(c.y)};
    anyIn(shape_.x.span(c.x, c.dx), ry, shape_.z.span(c.z, c.dz), [&](const GeometryBox& g) {
      if (rel::touchesBeside(g.space, c)) widest = std::max(widest, g.horzIndex);
      return false;
    });
    return widest;
  }

  double addBoxContacts(const Cuboid& c, double area) const override {
    // The scan adds box by box in the order the boxes came.
    std::vector<std::uint32_t> touching;
    anyIn(shape_.x.span(c.x, c.dx), shape_.y.span(c.y, c.dy), shape_.z.span(c.z, c.dz),
          [&](const GeometryBox& g, std::uint32_t index) {
            if (rel::contactsOf(c, g.space).any()) touching.push_back(index);
            return false;
          });
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    for (std::uint32_t index : touching) {
      const Cuboid& b = boxes_[index].space;
      area = rel::addContacts(c, b, rel::contactsOf(c, b), area);
    }
    return area;
  }

 private:
  static Range widened(const Axis& axis, double a, double d) {
    return {axis.cell(std::min(a, a + d) - kMargin), axis.cell(std::max(a, a + d) + kMargin)};
  }

  std::size_t cellAt(int i, int j, int k) const {
    return (static_cast<std::size_t>(i) * shape_.y.count() + j) * shape_.z.count() + k;
  }
  // The summaries run along x within a row (j, k), for the slide's walk.
  std::size_t rowCell(int j, int k, int i) const {
    return (static_cast<std::size_t>(j) * shape_.z.count() + k) * shape_.x.count() + i;
  }
  std::size_t rowBlock(int j, int k, int block) const {
    return (static_cast<std::size_t>(j) * shape_.z.count() + k) * blocks_ + block;
  }

  // Visits the boxes filed in the cells of the ranges (a box may come more
  // than once) until `test` returns true; returns whether it did.
  template <typename Test>
  bool anyIn(Range rx, Range ry, Range rz, Test test) const {
    for (int i = rx.lo; i <= rx.hi; ++i) {
      for (int j = ry.lo; j <= ry.hi; ++j) {
        for (int k = rz.lo; k <= rz.hi; ++k) {
          for (std::uint32_t index : cells_[cellAt(i, j, k)]) {
            if (visit(test, index)) return true;
          }
        }
      }
    }
    return false;
  }

  template <typename Test>
  bool visit(Test& test, std::uint32_t index) const {
    if constexpr (std::is_invocable_v<Test&, const GeometryBox&, std::uint32_t>) {
      return test(boxes_[index], index);
    } else {
      return test(boxes_[index]);
    }
  }

  GridShape shape_;
  int blocks_;
  std::vector<GeometryBox> boxes_;
  // Cell (i, j, k) along x, y, z -> indexes of the boxes filed there, ascending.
  std::vector<std::vector<std::uint32_t>> cells_;
  // Column (i, j) -> the highest top filed in it.
  std::vector<double> columnTop_;
  // Row (j, k) and x-cell, or x-block -> the bounds of its boxes.
  std::vector<Reach> cellReach_;
  std::vector<Reach> blockReach_;
};

}  // namespace

std::unique_ptr<PlacedGeometry> makeGridGeometry(const GridExtent& extent, double cellEdgeMm) {
  return std::make_unique<GridGeometry>(extent, cellEdgeMm);
}

}  // namespace boxvane::engine
