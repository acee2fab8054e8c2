#pragma once
// One partial load of the deep search: the boxes placed so far with the
// counters they were checked with, the free spaces, and what is left of each
// cargo line. Blocks are tested box by box against every rule the job
// switches on before they are placed.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/deep/free_spaces.h"
#include "engine/deep/search_context.h"
#include "engine/geometry.h"

namespace boxvane::engine::deep {

struct DeepBox {
  GeometryBox box;
  std::size_t item = 0;
  OrientationId orientation = OrientationId::A;
};

// A block that passed the test at a corner, with its boxes ready to place.
struct BlockPlacement {
  std::size_t block = 0;
  Point3 corner;
  std::vector<DeepBox> boxes;
};

class DeepState {
 public:
  explicit DeepState(const SearchContext& context);
  DeepState(const DeepState& other);
  DeepState& operator=(const DeepState& other);
  DeepState(DeepState&&) noexcept = default;
  DeepState& operator=(DeepState&&) noexcept = default;
  ~DeepState() = default;

  const SearchContext& context() const { return *context_; }
  const std::vector<DeepBox>& placed() const { return placed_; }
  const FreeSpaces& spaces() const { return spaces_; }
  double volume() const { return volume_; }
  // Sum of each box's weight times the height of its centre: lower is a
  // load with its weight lower.
  double weightMoment() const { return weightMoment_; }
  // Whether this complete load is better than `other`: more volume; with
  // heavyFirst, at equal volume the weight lower.
  bool betterThan(const DeepState& other) const;
  // Offers the boxes of this priority class and above from now on; the
  // free spaces are worked out afresh from the boxes placed, so spaces
  // given up for want of a fitting box of a higher class come back.
  void offerDownTo(int priorityClass);
  // Spaces given up because no block stood there may take one once boxes
  // around them have grown: when a block was placed since the spaces were
  // last worked out, works them out afresh from the boxes placed. False
  // when that gives no space (or nothing was placed since).
  bool reopenSpaces();
  std::int64_t remaining(std::size_t item) const { return remaining_[item]; }

  // The block at `corner` when every box of it may stand there, in its
  // loading order, after the boxes placed so far; nothing otherwise.
  bool test(std::size_t block, const Point3& corner, BlockPlacement& out) const;
  void place(const BlockPlacement& placement);
  void dropSpace(std::size_t index) { spaces_.drop(index); }
  // The space to fill next (see nextSpace).
  std::size_t chooseSpace() const {
    return nextSpace(spaces_.spaces(), context_->container().innerWidthMm(),
                     context_->weights().spaceRule);
  }

  // The corner of `space` at which a block of this size goes: the far end,
  // the floor, and the side nearer a side wall.
  Point3 cornerFor(const Cuboid& space, const Block& block) const;
  // Up to `wanted` blocks that pass the test in the space, best evaluated
  // first.
  std::vector<BlockPlacement> bestBlocks(std::size_t space, std::size_t wanted) const;
  // Up to `wanted` blocks that pass the test in the space, for the children
  // of a search node: every fitting block evaluated, best first, but at most
  // `perShape` of one face (the same lines across and up, differing only in
  // depth), so that the children try different ways to fill the space's
  // cross-section rather than one block in many depths.
  std::vector<BlockPlacement> diverseBlocks(std::size_t space, std::size_t wanted,
                                            std::size_t perShape) const;

 private:
  bool fits(const Block& block, const Cuboid& space) const;
  double evaluate(const Block& block, const Cuboid& space) const;
  bool supportedEnough(const Block& block, const Point3& corner) const;
  double smallestEdgeLeft() const;

  const SearchContext* context_;
  std::vector<DeepBox> placed_;
  std::unique_ptr<PlacedGeometry> geometry_;
  FreeSpaces spaces_;
  std::vector<std::int64_t> remaining_;
  double volume_ = 0;
  double loadedKg_ = 0;
  double weightMoment_ = 0;
  int lowestClass_ = 0;
  bool placedSinceRebuild_ = false;
};

}  // namespace boxvane::engine::deep
