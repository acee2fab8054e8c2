#pragma once
// How one placed box relates to a query box, to the engine's tolerance. Every
// geometry implementation uses these same functions, so their answers agree
// to the last bit.

#include <algorithm>
#include <cmath>

#include "engine/geometry.h"
#include "engine/nearest_whole.h"

namespace boxvane::engine::relations {

// a .. a + ad and b .. b + bd overlap by more than the tolerance.
inline bool overlaps(double a, double ad, double b, double bd) {
  return a < b + bd - kTolerance && a + ad - kTolerance > b;
}

inline bool near(double a, double b) { return std::fabs(a - b) <= kTolerance; }

// v in [b - 0.5, b + bd - 0.5).
inline bool within(double v, double b, double bd) {
  return v >= b - kTolerance && v < b + bd - kTolerance;
}

inline double sharedLength(double a, double ad, double b, double bd) {
  return std::min(a + ad, b + bd) - std::max(a, b);
}

// Top height rounded to whole millimetres: the key the support query files under.
inline long long topKey(double top) { return nearestWhole(top); }

inline bool overlapsBox(const Cuboid& c, const Cuboid& b) {
  return overlaps(c.x, c.dx, b.x, b.dx) && overlaps(c.y, c.dy, b.y, b.dy) &&
         overlaps(c.z, c.dz, b.z, b.dz);
}

inline bool containsPoint(const Cuboid& b, const Point3& p) {
  return within(p.x, b.x, b.dx) && within(p.y, b.y, b.dy) && within(p.z, b.z, b.dz);
}

inline bool overFootprint(double x, double y, double dx, double dy, const Cuboid& b) {
  return overlaps(x, dx, b.x, b.dx) && overlaps(y, dy, b.y, b.dy);
}

// b stops c sliding toward y = 0: its far face is at most c.y + 0.5 and the
// two overlap along x and z.
inline bool stopsSlideY(const Cuboid& c, const Cuboid& b) {
  return b.y + b.dy <= c.y + kTolerance && overlaps(c.x, c.dx, b.x, b.dx) &&
         overlaps(c.z, c.dz, b.z, b.dz);
}

// The same along x.
inline bool stopsSlideX(const Cuboid& c, const Cuboid& b) {
  return b.x + b.dx <= c.x + kTolerance && overlaps(c.y, c.dy, b.y, b.dy) &&
         overlaps(c.z, c.dz, b.z, b.dz);
}

// b carries c: its top is within the tolerance of c's base and both
// footprint overlaps exceed the tolerance. Filed under the three top keys
// around c's base.
inline bool carries(const Cuboid& b, const Cuboid& c) {
  const long long key = topKey(c.z);
  const long long top = topKey(b.z + b.dz);
  if (top < key - 1 || top > key + 1 || !near(b.z + b.dz, c.z)) return false;
  return sharedLength(c.x, c.dx, b.x, b.dx) > kTolerance &&
         sharedLength(c.y, c.dy, b.y, b.dy) > kTolerance;
}

inline double supportAreaOf(const Cuboid& b, const Cuboid& c) {
  return sharedLength(c.x, c.dx, b.x, b.dx) * sharedLength(c.y, c.dy, b.y, b.dy);
}

inline bool touchesBehind(const Cuboid& b, const Cuboid& c) {
  return near(b.x + b.dx, c.x) && overlaps(c.y, c.dy, b.y, b.dy) &&
         overlaps(c.z, c.dz, b.z, b.dz);
}

inline bool touchesBeside(const Cuboid& b, const Cuboid& c) {
  return near(b.y + b.dy, c.y) && overlaps(c.x, c.dx, b.x, b.dx) &&
         overlaps(c.z, c.dz, b.z, b.dz);
}

// Which face contacts b makes with c.
struct Contacts {
  bool xFace = false;
  bool yFace = false;
  bool bottom = false;
  bool any() const { return xFace || yFace || bottom; }
};

inline Contacts contactsOf(const Cuboid& c, const Cuboid& b) {
  const bool alongX = overlaps(c.x, c.dx, b.x, b.dx);
  const bool alongY = overlaps(c.y, c.dy, b.y, b.dy);
  const bool alongZ = overlaps(c.z, c.dz, b.z, b.dz);
  return Contacts{alongY && alongZ && (near(b.x + b.dx, c.x) || near(c.x + c.dx, b.x)),
                  alongX && alongZ && (near(b.y + b.dy, c.y) || near(c.y + c.dy, b.y)),
                  alongX && alongY && near(b.z + b.dz, c.z)};
}

// `area` plus b's contact terms, in the fixed order x-face, y-face, bottom.
inline double addContacts(const Cuboid& c, const Cuboid& b, const Contacts& k, double area) {
  if (k.xFace) area += std::min(c.dy, b.dy) * std::min(c.dz, b.dz);
  if (k.yFace) area += std::min(c.dx, b.dx) * std::min(c.dz, b.dz);
  if (k.bottom) area += std::min(c.dx, b.dx) * std::min(c.dy, b.dy);
  return area;
}

}  // namespace boxvane::engine::relations
