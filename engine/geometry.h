#pragma once
// The geometric questions the packing state asks about its placed boxes. They
// sit behind one interface so that a spatial index can replace the plain scan;
// any implementation must give exactly the answers of the scan, sums included
// (they are taken in the order stated below).

#include <climits>
#include <cstddef>
#include <memory>
#include <span>

namespace boxvane::engine {

// Half a millimetre: every coordinate comparison of the engine allows this much.
inline constexpr double kTolerance = 0.5;

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
  bool operator==(const Point3&) const = default;
};

// An axis-aligned box at (x, y, z) with extent (dx, dy, dz).
struct Cuboid {
  double x = 0, y = 0, z = 0;
  double dx = 0, dy = 0, dz = 0;
  bool operator==(const Cuboid&) const = default;
};

// A placed box as the geometry sees it: its space and the counters that the
// support and row queries report.
struct GeometryBox {
  Cuboid space;
  int stackLevel = 0;
  int deepIndex = 0;
  int horzIndex = 0;
  int supportClass = 100;  // supportStackClass of the rule it was placed under
};

// The boxes carrying a box whose base is at c.z.
struct SupportSummary {
  int count = 0;                  // number of supporters
  double area = 0;                // sum of x-overlap * y-overlap
  int maxStackLevel = -1;         // -1 when there is no supporter
  int minSupportClass = INT_MAX;  // INT_MAX when there is no supporter
};

// "Overlap along an axis" below is the strict form a < b + bd - 0.5 and
// a + d - 0.5 > b.
class PlacedGeometry {
 public:
  virtual ~PlacedGeometry() = default;

  virtual std::unique_ptr<PlacedGeometry> clone() const = 0;

  // Boxes are numbered in the order they are added.
  virtual void add(const GeometryBox& box) = 0;
  virtual std::size_t size() const = 0;
  virtual const GeometryBox& at(std::size_t index) const = 0;
  // Every box, in the order added; valid until the next add.
  virtual std::span<const GeometryBox> boxes() const = 0;
  // Replaces the counters of a box already added; its space stays.
  virtual void setCounters(std::size_t index, int stackLevel, int deepIndex, int horzIndex) = 0;

  // Some box overlaps c along all three axes.
  virtual bool overlapsAny(const Cuboid& c) const = 0;

  // Some box b holds the point: x >= bx - 0.5 and x < bx + bdx - 0.5, same for y, z.
  virtual bool containsPoint(const Point3& p) const = 0;

  // Highest top bz + bdz among boxes overlapping the footprint (x, y, dx, dy)
  // along x and y; 0 when none. Heights of the boxes do not matter.
  virtual double dropHeight(double x, double y, double dx, double dy) const = 0;

  // Largest far face by + bdy <= c.y + 0.5 among boxes overlapping c along x
  // and z; 0 when none.
  virtual double slideStopY(const Cuboid& c) const = 0;
  // Largest far face bx + bdx <= c.x + 0.5 among boxes overlapping c along y
  // and z; 0 when none.
  virtual double slideStopX(const Cuboid& c) const = 0;

  // Supporters of a box at c: boxes whose top differs from c.z by at most 0.5
  // and whose x- and y-overlaps (min of far ends minus max of near ends) both
  // exceed 0.5. The area is summed over the top heights rounded to whole
  // millimetres round(c.z) - 1, round(c.z), round(c.z) + 1, in that order, and
  // within one height in the order the boxes were added.
  virtual SupportSummary support(const Cuboid& c) const = 0;

  // Largest deepIndex of boxes touching c from behind (|bx + bdx - c.x| <= 0.5,
  // overlapping along y and z); -1 when none.
  virtual int maxDeepIndexBehind(const Cuboid& c) const = 0;
  // Largest horzIndex of boxes touching c from the low-y side
  // (|by + bdy - c.y| <= 0.5, overlapping along x and z); -1 when none.
  virtual int maxHorzIndexBeside(const Cuboid& c) const = 0;

  // `area` plus the face contacts of c with the boxes, added box by box in the
  // order the boxes were added, each box adding its x-face, y-face and
  // bottom terms in that order: min(dy, bdy) * min(dz, bdz) when the two overlap
  // along y and z and touch in x (either side, 0.5); min(dx, bdx) * min(dz, bdz)
  // likewise across y; min(dx, bdx) * min(dy, bdy) when they overlap along x and
  // y and the box carries c (|bz + bdz - c.z| <= 0.5).
  virtual double addBoxContacts(const Cuboid& c, double area) const = 0;
};

// Answers every query by scanning all boxes, with the support query limited
// to the boxes filed under the three top heights.
std::unique_ptr<PlacedGeometry> makeScanGeometry();

}  // namespace boxvane::engine
