/*
 * Answers questions about one space, asking the geometry the first time and reading a stored value
 * afterwards. Each method tests its own bit in known_, so the answers fill in independently and in
 * any order. The bit is set after the value is stored, so a query that throws is asked again.
 */
#include "engine/space_facts.h"

namespace boxvane::engine {

bool SpaceFacts::overlaps(const PlacedGeometry& geometry, const Cuboid& c) {
  if (!has(kOverlap)) {
    overlaps_ = geometry.overlapsAny(c);
    known_ |= kOverlap;
  }
  return overlaps_;
}

// The reference points into this object, so resetting the facts overwrites what it shows.
const SupportSummary& SpaceFacts::support(const PlacedGeometry& geometry, const Cuboid& c) {
  if (!has(kSupport)) {
    support_ = geometry.support(c);
    known_ |= kSupport;
  }
  return support_;
}

int SpaceFacts::maxDeepIndexBehind(const PlacedGeometry& geometry, const Cuboid& c) {
  if (!has(kDeep)) {
    deepest_ = geometry.maxDeepIndexBehind(c);
    known_ |= kDeep;
  }
  return deepest_;
}

int SpaceFacts::maxHorzIndexBeside(const PlacedGeometry& geometry, const Cuboid& c) {
  if (!has(kHorz)) {
    widest_ = geometry.maxHorzIndexBeside(c);
    known_ |= kHorz;
  }
  return widest_;
}

double SpaceFacts::contacts(const PlacedGeometry& geometry, const Cuboid& c, double wallArea) {
  if (!has(kContacts)) {
    contacts_ = geometry.addBoxContacts(c, wallArea);
    known_ |= kContacts;
  }
  return contacts_;
}

}  // namespace boxvane::engine
