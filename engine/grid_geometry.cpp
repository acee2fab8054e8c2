// The grid index. A box is filed in every cell that its space, widened by a
// margin above the tolerance, reaches into; so every box that can meet a
// query's test lies in the cells the query's own space reaches into. Queries
// that sum collect the boxes that count and add them up in the scan's order.
// The drop and the two slides take a maximum, so they use columns instead:
// the grid seen along the axis the maximum is taken on, each column listing
// the two other extents of its boxes, ordered by the face the maximum is
// taken of, highest first. A column is read from the first face that may
// count down to the first box that counts, or to the best face found so far.

#include "engine/grid_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/box_relations.h"
#include "engine/thread_scratch.h"

namespace boxvane::engine {
namespace {

namespace rel = relations;

// Wider than the tolerance, so a box is filed in every cell where one of its
// faces could still meet a query within 0.5 mm, whatever the rounding.
constexpr double kMargin = 1.0;
constexpr int kMaxCellsPerAxis = 4096;
// The columns are coarser than the cells: a column is read only from the
// first face that may count, and usually ends at its first box or two, so
// fewer, longer columns cost less to visit, to file into and to copy.
constexpr double kColumnScale = 1.5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A cell about this many mean box edges wide; refitted only when the edge
// would move by more than the ratio, so a mixed load is not refiled often.
constexpr double kEdgePerBoxEdge = 1.5;
constexpr double kRefitRatio = 1.5;
constexpr double kMinCellEdge = 50;
constexpr double kMaxCellEdge = 5000;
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

  // floor(v / edge) clamped to the cells; without std::floor, which is a
  // library call on the baseline instruction set. For t >= 1 the cast's
  // truncation is the floor, and count - 1 is whole.
  int cell(double v) const {
    const double t = v * inverse_;
    if (!(t >= 1)) return 0;  // NaN too
    if (t >= count_ - 1) return count_ - 1;
    return static_cast<int>(t);
  }

  // The cells of [a, a + d] (either sign of d).
  Range span(double a, double d) const {
    return {cell(std::min(a, a + d)), cell(std::max(a, a + d))};
  }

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

// One box in a column: the face the maximum is taken of and its extents
// along the two axes the query must overlap it on.
struct ColumnEntry {
  double face = 0;
  double a = 0, ad = 0;
  double b = 0, bd = 0;
};

// Boxes ordered by face, highest first.
using Column = std::vector<ColumnEntry>;

// A column seen along x or y, where the second extent is the height. A box
// sliding rests on the boxes below it, and those fill its column all along
// the way back; they can never stop it (their tops are at most its base),
// so runs of them are stepped over by the highest top of each chunk.
struct SlideColumn {
  static constexpr std::size_t kChunk = 16;
  Column entries;
  std::vector<double> chunkTops;  // at least the highest b + bd of each kChunk entries
};

void file(Column& column, const ColumnEntry& entry) {
  if (std::isnan(entry.face)) return;  // never the maximum
  const auto at = std::upper_bound(
      column.begin(), column.end(), entry.face,
      [](double face, const ColumnEntry& e) { return face > e.face; });
  column.insert(at, entry);
}

double topOf(const ColumnEntry& e) { return e.b + e.bd; }

double chunkTop(const Column& entries, std::size_t chunk) {
  double top = -kInfinity;
  const std::size_t end = std::min(entries.size(), (chunk + 1) * SlideColumn::kChunk);
  for (std::size_t i = chunk * SlideColumn::kChunk; i < end; ++i) {
    top = std::max(top, topOf(entries[i]));
  }
  return top;
}

void file(SlideColumn& column, const ColumnEntry& entry) {
  if (std::isnan(entry.face)) return;  // never the maximum
  Column& entries = column.entries;
  const auto at = std::upper_bound(
      entries.begin(), entries.end(), entry.face,
      [](double face, const ColumnEntry& e) { return face > e.face; });
  const auto from = static_cast<std::size_t>(at - entries.begin()) / SlideColumn::kChunk;
  entries.insert(at, entry);
  const std::size_t chunks = (entries.size() + SlideColumn::kChunk - 1) / SlideColumn::kChunk;
  const std::size_t known = column.chunkTops.size();
  column.chunkTops.resize(chunks);
  if (entries.size() % (16 * SlideColumn::kChunk) == 0) {
    // Now and then exactly, so the bounds below stay close.
    for (std::size_t c = 0; c < chunks; ++c) column.chunkTops[c] = chunkTop(entries, c);
    return;
  }
  // Later chunks shift by one: each takes the last entry of the chunk before
  // and loses its own last, so the old top and the newcomer's bound it.
  column.chunkTops[from] = chunkTop(entries, from);
  for (std::size_t c = from + 1; c < chunks; ++c) {
    column.chunkTops[c] = c < known ? std::max(column.chunkTops[c],
                                               topOf(entries[c * SlideColumn::kChunk]))
                                    : chunkTop(entries, c);
  }
}

// Raises `best` to the highest face in the column that is at most `limit` and
// whose box overlaps (a, ad) and (b, bd) in the strict form.
void raise(const Column& column, double limit, double a, double ad, double b, double bd,
           double& best) {
  if (std::isnan(limit)) return;
  auto it = column.begin();
  if (limit < kInfinity) {
    it = std::lower_bound(column.begin(), column.end(), limit,
                          [](const ColumnEntry& e, double l) { return e.face > l; });
  }
  for (const auto end = column.end(); it != end && it->face > best; ++it) {
    if (rel::overlaps(a, ad, it->a, it->ad) && rel::overlaps(b, bd, it->b, it->bd)) {
      best = it->face;
      return;
    }
  }
}

// Up to this many entries, stepping over the faces above the limit costs
// less than searching for the first one below it.
constexpr std::size_t kShortColumn = 8;

// The same for a slide column, (b, bd) being the height. A box whose top
// b + bd is at most b cannot overlap: the strict test needs
// (b + bd) - 0.5 > b, and rounding keeps that false.
void raise(const SlideColumn& column, double limit, double a, double ad, double b, double bd,
           double& best) {
  const Column& entries = column.entries;
  // Nothing above `best` that the limit lets in (a NaN limit lets in none).
  if (!(limit > best) || entries.empty() || !(entries.front().face > best)) return;
  std::size_t i = 0;
  if (entries.size() <= kShortColumn) {
    while (i < entries.size() && entries[i].face > limit) ++i;
  } else {
    i = static_cast<std::size_t>(
        std::lower_bound(entries.begin(), entries.end(), limit,
                         [](const ColumnEntry& e, double l) { return e.face > l; }) -
        entries.begin());
  }
  while (i < entries.size()) {
    if (i % SlideColumn::kChunk == 0 && !(column.chunkTops[i / SlideColumn::kChunk] > b)) {
      i += SlideColumn::kChunk;
      continue;
    }
    const ColumnEntry& e = entries[i];
    if (!(e.face > best)) return;
    if (rel::overlaps(a, ad, e.a, e.ad) && rel::overlaps(b, bd, e.b, e.bd)) {
      best = e.face;
      return;
    }
    ++i;
  }
}

class GridGeometry final : public PlacedGeometry {
 public:
  // With `adaptive`, the cells follow the boxes: whenever the count reaches
  // 16, 64, 256, ... the edge is set again from the mean box edge so far,
  // and the boxes are filed anew when it moved far enough to matter.
  GridGeometry(const GridExtent& extent, double cellEdge, bool adaptive)
      : extent_(extent),
        adaptive_(adaptive),
        cellEdge_(cellEdge),
        shape_(shapeFor(extent, cellEdge)),
        columns_(shapeFor(extent, cellEdge * kColumnScale)) {
    allocate();
  }

  std::unique_ptr<PlacedGeometry> clone() const override {
    return std::make_unique<GridGeometry>(*this);
  }

  void add(const GeometryBox& box) override {
    const auto index = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    const Cuboid& b = box.space;
    edgeSum_ += std::fabs(b.dx) + std::fabs(b.dy) + std::fabs(b.dz);
    if (adaptive_ && boxes_.size() >= nextRefit_) {
      nextRefit_ *= 4;
      if (refit()) return;  // filed anew, this box included
    }
    fileBox(index);
  }

  std::size_t size() const override { return boxes_.size(); }
  const GeometryBox& at(std::size_t index) const override { return boxes_.at(index); }
  std::span<const GeometryBox> boxes() const override { return boxes_; }
  void setCounters(std::size_t index, int stackLevel, int deepIndex, int horzIndex) override {
    GeometryBox& g = boxes_.at(index);
    g.stackLevel = stackLevel;
    g.deepIndex = deepIndex;
    g.horzIndex = horzIndex;
  }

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
    const Range rx = columns_.x.span(x, dx);
    const Range ry = columns_.y.span(y, dy);
    double top = 0;
    for (int i = rx.lo; i <= rx.hi; ++i) {
      for (int j = ry.lo; j <= ry.hi; ++j) {
        raise(alongZ_[columnZ(i, j)], kInfinity, x, dx, y, dy, top);
      }
    }
    return top;
  }

  double slideStopY(const Cuboid& c) const override {
    const Range rx = columns_.x.span(c.x, c.dx);
    const Range rz = columns_.z.span(c.z, c.dz);
    const double limit = c.y + kTolerance;
    double stop = 0;
    for (int i = rx.lo; i <= rx.hi; ++i) {
      for (int k = rz.lo; k <= rz.hi; ++k) {
        raise(alongY_[columnY(i, k)], limit, c.x, c.dx, c.z, c.dz, stop);
      }
    }
    return stop;
  }

  double slideStopX(const Cuboid& c) const override {
    const Range ry = columns_.y.span(c.y, c.dy);
    const Range rz = columns_.z.span(c.z, c.dz);
    const double limit = c.x + kTolerance;
    double stop = 0;
    for (int j = ry.lo; j <= ry.hi; ++j) {
      for (int k = rz.lo; k <= rz.hi; ++k) {
        raise(alongX_[columnX(j, k)], limit, c.y, c.dy, c.z, c.dz, stop);
      }
    }
    return stop;
  }

  SupportSummary support(const Cuboid& c) const override {
    // The scan adds the areas by top key, then in the order the boxes came.
    // Scratch kept per thread, so that a query allocates nothing once warm.
    struct CarriersTag;
    auto& carriers = threadScratch<std::vector<std::pair<long long, std::uint32_t>>, CarriersTag>();
    carriers.clear();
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
    struct TouchingTag;
    auto& touching = threadScratch<std::vector<std::uint32_t>, TouchingTag>();
    touching.clear();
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
  std::size_t columnZ(int i, int j) const {
    return static_cast<std::size_t>(i) * columns_.y.count() + j;
  }
  std::size_t columnY(int i, int k) const {
    return static_cast<std::size_t>(i) * columns_.z.count() + k;
  }
  std::size_t columnX(int j, int k) const {
    return static_cast<std::size_t>(j) * columns_.z.count() + k;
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

  void allocate() {
    cells_.assign(static_cast<std::size_t>(shape_.x.count()) * shape_.y.count() *
                      shape_.z.count(),
                  {});
    alongZ_.assign(static_cast<std::size_t>(columns_.x.count()) * columns_.y.count(), {});
    alongY_.assign(static_cast<std::size_t>(columns_.x.count()) * columns_.z.count(), {});
    alongX_.assign(static_cast<std::size_t>(columns_.y.count()) * columns_.z.count(), {});
  }

  void fileBox(std::uint32_t index) {
    const Cuboid& b = boxes_[index].space;
    const Range rx = widened(shape_.x, b.x, b.dx);
    const Range ry = widened(shape_.y, b.y, b.dy);
    const Range rz = widened(shape_.z, b.z, b.dz);
    for (int i = rx.lo; i <= rx.hi; ++i) {
      for (int j = ry.lo; j <= ry.hi; ++j) {
        for (int k = rz.lo; k <= rz.hi; ++k) cells_[cellAt(i, j, k)].push_back(index);
      }
    }
    const ColumnEntry drop{b.z + b.dz, b.x, b.dx, b.y, b.dy};
    const ColumnEntry slideY{b.y + b.dy, b.x, b.dx, b.z, b.dz};
    const ColumnEntry slideX{b.x + b.dx, b.y, b.dy, b.z, b.dz};
    const Range cx = widened(columns_.x, b.x, b.dx);
    const Range cy = widened(columns_.y, b.y, b.dy);
    const Range cz = widened(columns_.z, b.z, b.dz);
    for (int i = cx.lo; i <= cx.hi; ++i) {
      for (int j = cy.lo; j <= cy.hi; ++j) file(alongZ_[columnZ(i, j)], drop);
      for (int k = cz.lo; k <= cz.hi; ++k) file(alongY_[columnY(i, k)], slideY);
    }
    for (int j = cy.lo; j <= cy.hi; ++j) {
      for (int k = cz.lo; k <= cz.hi; ++k) file(alongX_[columnX(j, k)], slideX);
    }
  }

  // Sets the edge from the boxes so far; true when it changed and every box
  // was filed anew.
  bool refit() {
    const double meanEdge = edgeSum_ / (3.0 * static_cast<double>(boxes_.size()));
    const double edge = std::clamp(kEdgePerBoxEdge * meanEdge, kMinCellEdge, kMaxCellEdge);
    if (!(edge < cellEdge_ / kRefitRatio || edge > cellEdge_ * kRefitRatio)) return false;
    cellEdge_ = edge;
    shape_ = shapeFor(extent_, edge);
    columns_ = shapeFor(extent_, edge * kColumnScale);
    allocate();
    for (std::size_t i = 0; i < boxes_.size(); ++i) fileBox(static_cast<std::uint32_t>(i));
    return true;
  }

  GridExtent extent_;
  bool adaptive_;
  double cellEdge_;
  double edgeSum_ = 0;
  std::size_t nextRefit_ = 16;
  GridShape shape_;
  GridShape columns_;
  std::vector<GeometryBox> boxes_;
  // Cell (i, j, k) along x, y, z -> indexes of the boxes filed there, ascending.
  std::vector<std::vector<std::uint32_t>> cells_;
  // Columns (i, j) seen along z, (i, k) along y and (j, k) along x -> their
  // boxes by top, far face along y and far face along x.
  std::vector<Column> alongZ_;
  std::vector<SlideColumn> alongY_;
  std::vector<SlideColumn> alongX_;
};

}  // namespace

std::unique_ptr<PlacedGeometry> makeGridGeometry(const GridExtent& extent) {
  return std::make_unique<GridGeometry>(extent, kDefaultCellEdgeMm, true);
}

std::unique_ptr<PlacedGeometry> makeGridGeometry(const GridExtent& extent, double cellEdgeMm) {
  return std::make_unique<GridGeometry>(extent, cellEdgeMm, false);
}

}  // namespace boxvane::engine
