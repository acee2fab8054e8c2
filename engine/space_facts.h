#pragma once
// What the geometry says about one box-sized space: the answers the
// feasibility test and the contact measure read. Each is asked for once, when
// first needed, so a kept set of facts can be read again without the geometry
// doing the work twice.

#include "engine/geometry.h"

namespace boxvane::engine {

class SpaceFacts {
 public:
  // Every call must pass the same geometry and space, unchanged since the
  // first call.
  bool overlaps(const PlacedGeometry& geometry, const Cuboid& c);
  const SupportSummary& support(const PlacedGeometry& geometry, const Cuboid& c);
  int maxDeepIndexBehind(const PlacedGeometry& geometry, const Cuboid& c);
  int maxHorzIndexBeside(const PlacedGeometry& geometry, const Cuboid& c);
  // addBoxContacts(c, wallArea); wallArea depends on c alone.
  double contacts(const PlacedGeometry& geometry, const Cuboid& c, double wallArea);

 private:
  enum Known : unsigned char {
    kOverlap = 1,
    kSupport = 2,
    kDeep = 4,
    kHorz = 8,
    kContacts = 16,
  };
  bool has(Known k) const { return (known_ & k) != 0; }

  unsigned char known_ = 0;
  bool overlaps_ = false;
  int deepest_ = -1;
  int widest_ = -1;
  SupportSummary support_;
  double contacts_ = 0;
};

}  // namespace boxvane::engine
