#pragma once
// The state of one container while it is being filled: the boxes placed so far,
// the sorted free candidate points, the loaded mass and the remaining volume;
// the feasibility test of a box at a position and the contact-area measure.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/geometry.h"
#include "engine/geometry_kind.h"
#include "engine/orientations.h"
#include "engine/settle_memo.h"
#include "engine/space_facts.h"
#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"

namespace boxvane::engine {

// A free corner where a box may be tried.
using CandidatePoint = Point3;

// Ascending point order of a policy: backFirst by x, z, y; the others by z, x, y.
bool pointLess(PlacementPolicy policy, const CandidatePoint& a, const CandidatePoint& b);

// How many points the list may hold, and how many per group survive pruning.
struct PointLimits {
  std::size_t listLimit = 0;
  std::size_t perGroup = 0;
};
// 1: 900 / 300; 2: 1800 / 600; any other value: 3600 / 1200.
PointLimits pointLimitsFor(int computeLevel);

// Result of the feasibility test; the counters are set when ok.
struct PlacementCheck {
  bool ok = false;
  int stackLevel = 0;
  int deepIndex = 0;
  int horzIndex = 0;
};

// The supportStackClass a box placed in orientation o lends to boxes on it.
int supportClassOf(const BoxType& box, OrientationId o);

class ContainerPackState {
 public:
  // A fresh state: nothing placed, the single point (0, 0, 0). The geometry
  // kind changes the speed of the queries, never their answers.
  ContainerPackState(ContainerSpec container, PackOptions options,
                     GeometryKind geometry = kDefaultGeometry);
  // Seeded with already-made placements of one box type (a block), each stored
  // like a normal placement with the class of that type's rule for its orientation.
  ContainerPackState(ContainerSpec container, PackOptions options, const BoxType& seedBox,
                     std::span<const PlacedBox> seed, GeometryKind geometry = kDefaultGeometry);
  // The same, taking the placements over instead of copying them.
  ContainerPackState(ContainerSpec container, PackOptions options, const BoxType& seedBox,
                     std::vector<PlacedBox>&& seed, GeometryKind geometry = kDefaultGeometry);

  ContainerPackState(const ContainerPackState& other);
  ContainerPackState& operator=(const ContainerPackState& other);
  ContainerPackState(ContainerPackState&&) noexcept = default;
  ContainerPackState& operator=(ContainerPackState&&) noexcept = default;
  ~ContainerPackState() = default;

  const ContainerSpec& container() const { return container_; }
  const PackOptions& options() const { return options_; }
  PlacementPolicy policy() const { return options_.placementPolicy(); }

  // In placement order.
  const std::vector<PlacedBox>& placed() const { return placed_; }
  std::size_t placedCount() const { return placed_.size(); }
  // Parallel to placed(): the supportStackClass each box was stored with.
  const std::vector<int>& supportClasses() const { return supportClasses_; }
  // Sorted by pointLess of the options' policy.
  const std::vector<CandidatePoint>& points() const { return points_; }
  double loadedKg() const { return loadedKg_; }
  // Inner volume minus the extents of the placed boxes, cubic millimetres.
  double freeVolume() const { return freeVolume_; }
  const PlacedGeometry& geometry() const { return *geometry_; }
  GeometryKind geometryKind() const { return geometryKind_; }

  // Store an accepted placement: record it, drop the points it covers, add
  // its three corner points, prune when the list is over its limit.
  void store(PlacedBox box, int supportStackClass);
  // Record an accepted placement and leave the points as they are: for a
  // state that only checks boxes at positions it is given, whose points are
  // never read.
  void storeWithoutPoints(PlacedBox box, int supportStackClass);

  // Insert by binary search before the first point not less than p; points
  // below -0.5 or at or beyond a wall minus 0.5 are rejected.
  void insertPoint(const CandidatePoint& p);
  // Drop points with x in [bx - 0.5, bx + bdx - 0.5), same for y and z.
  void removePointsInside(const Cuboid& box);
  // Deduplicate by rounded coordinates, drop points outside or covered, then
  // keep at most the per-group share of each depth (backFirst) or height group.
  void prune();

  // Replaces the stack level and row indexes of a stored box (by its index
  // in placed()), in its record and in the geometry, for a box whose
  // neighbours in the loading order changed.
  void setCounters(std::size_t index, int stackLevel, int deepIndex, int horzIndex);

  // Whether a box of `box`'s type with extent `size` may stand at `at` under
  // the rule of the orientation tried. Checks in order: inside, no overlap,
  // door, payload, support, vertical limit, row limits.
  PlacementCheck check(const BoxType& box, const OrientationRule& rule, const Point3& at,
                       const OrientedSize& size) const;
  // The same, reading the geometry through `facts`, which belong to this
  // space and this state's geometry as it is now.
  PlacementCheck check(const BoxType& box, const OrientationRule& rule, const Point3& at,
                       const OrientedSize& size, SpaceFacts& facts) const;

  // Contact of the extent at `at` with walls, floor, ceiling and the boxes below
  // and beside it (the tightest policy's measure).
  double contactArea(const Point3& at, const OrientedSize& size) const;
  double contactArea(const Point3& at, const OrientedSize& size, SpaceFacts& facts) const;

  // Parallel to points(): the settled positions and facts kept at each
  // point between placements, when the state's geometry is the index; empty
  // for the plain scan, which stays the reference that asks every question
  // afresh. A copied state starts with empty memos.
  PointMemos pointMemos() {
    return keepsMemos_ ? PointMemos(memoPool_, pointMemos_) : PointMemos();
  }

 private:
  ContainerSpec container_;
  PackOptions options_;
  PointLimits limits_;
  std::vector<PlacedBox> placed_;
  std::vector<int> supportClasses_;
  std::vector<CandidatePoint> points_;
  // Parallel to points_: kHeld when a placed box held the point when it
  // came (a box stored later drops the points it holds, so this is whether a
  // placed box holds it now), and kFresh while it has not been through a
  // prune. The points a prune keeps are finite, inside, not held, of
  // distinct rounded keys and within the group and list limits; only the
  // fresh ones can break that, which lets a prune look at them alone.
  static constexpr unsigned char kHeld = 1;
  static constexpr unsigned char kFresh = 2;
  std::vector<unsigned char> pointHeld_;
  // The prune for lists whose fresh points are all finite and inside, from
  // the fresh points and the groups they came into; false, changing
  // nothing, for any other list or one the prune would leave empty.
  bool pruneFresh();
  double loadedKg_ = 0;
  double freeVolume_ = 0;
  GeometryKind geometryKind_;
  std::unique_ptr<PlacedGeometry> geometry_;
  bool keepsMemos_ = false;
  SettleMemoPool memoPool_;
  std::vector<SettleMemoPool::Handle> pointMemos_;  // empty unless keepsMemos_
  // A memo for a point that just came, or nothing to keep.
  void addPointMemo(std::size_t offset);
};

}  // namespace boxvane::engine
