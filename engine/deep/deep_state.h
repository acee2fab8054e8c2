#pragma once
// One partial load of the deep search: the boxes placed so far with the
// counters they were checked with, the free spaces, and what is left of each
// cargo line. Blocks are tested box by box against every rule the job
// switches on before they are placed.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/deep/free_spaces.h"
#include "engine/deep/search_context.h"
#include "engine/deep/support_memo.h"
#include "engine/deep/top_index.h"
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

// A block as placed: enough to place it again on the same boxes.
struct PlacedBlock {
  std::uint32_t block = 0;
  Point3 corner;
};

// The space whose distances to the back wall, the floor and the nearer side
// wall, smallest first, are the least in that order (the largest space on a
// tie): a space in a corner goes first even when far along the other axes.
std::size_t nearestCornerSpace(const std::vector<Cuboid>& spaces, double containerWidth);
// The same over free spaces, with the distances they keep (for their
// container's width).
std::size_t nearestCornerSpace(const FreeSpaces& spaces);

class DeepState {
 public:
  explicit DeepState(const SearchContext& context);
  DeepState(const DeepState& other) = default;
  DeepState& operator=(const DeepState& other) = default;
  DeepState(DeepState&&) noexcept = default;
  DeepState& operator=(DeepState&&) noexcept = default;
  ~DeepState() = default;

  const SearchContext& context() const { return *context_; }
  const std::vector<DeepBox>& placed() const { return placed_; }
  // The blocks placed, in their order.
  const std::vector<PlacedBlock>& blocksPlaced() const { return blocksPlaced_; }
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
  // With a memo, the support areas of bases tried before in the same space
  // are taken from it (and new ones stored).
  bool test(std::size_t block, const Point3& corner, BlockPlacement& out,
            SupportMemo* memo = nullptr) const;
  // Starts a memo for the tests of blocks at their corners in `space`
  // (cornerFor): the least support any of their bases can have, and the
  // placed boxes that may carry them.
  void beginSpace(SupportMemo& memo, const Cuboid& space) const;
  void place(const BlockPlacement& placement);
  void dropSpace(std::size_t index) { spaces_.drop(index); }
  // Drops a space in which bestBlocks or diverseBlocks found no block: until
  // a box is placed that may carry one there (or the boxes offered change),
  // bestBlocks finds none there again without scanning the blocks. Only for
  // such spaces: a space dropped for another reason may still take a block.
  void dropBarrenSpace(std::size_t index);
  // The space to fill next (see nextSpace and nearestCornerSpace).
  std::size_t chooseSpace() const {
    if (style_.spaceRule == 2) {
      const double width = context_->container().innerWidthMm();
      return spaces_.keepsLeast() && spaces_.width() == width ? nearestCornerSpace(spaces_)
                                      : nearestCornerSpace(spaces_.spaces(), width);
    }
    return nextSpace(spaces_.spaces(), context_->container().innerWidthMm(), style_.spaceRule);
  }
  // The style this state and the states grown from it rate blocks and pick
  // spaces in; the context's weights' until set.
  const SearchStyle& style() const { return style_; }
  void setStyle(const SearchStyle& style) { style_ = style; }

  // The corner of `space` at which a block of this size goes: the far end,
  // the floor, and the side nearer a side wall.
  Point3 cornerFor(const Cuboid& space, const Block& block) const {
    const double width = context_->container().innerWidthMm();
    const bool lowSide = space.y <= width - (space.y + space.dy) + kTolerance;
    return Point3{space.x, lowSide ? space.y : space.y + space.dy - block.dy, space.z};
  }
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
  // A space's sizes as the largest floats not above them (plus the
  // tolerance), for the cheap tests on the blocks' compact sizes.
  struct SpaceBounds {
    float sx, sy, sz;
  };
  static SpaceBounds boundsOf(const Cuboid& space);
  // The block passes the cheap tests (no larger than the bounds, boxes
  // enough left) and fits() agrees.
  bool mayTake(std::size_t block, const Cuboid& space, const SpaceBounds& bounds) const {
    const BlockSet& set = context_->blocks();
    const BlockSet::Extent& e = set.extents()[block];
    if ((e.dx > bounds.sx) | (e.dy > bounds.sy) | (e.dz > bounds.sz)) return false;
    const BlockSet::Shape& q = set.shapes()[block];
    if (q.countA > remaining_[q.itemA] || (q.countB > 0 && q.countB > remaining_[q.itemB])) {
      return false;
    }
    return fits(set.blocks()[block], space);
  }
  // The exact sizes, the priority classes and the payload; the counts are
  // mayTake's. Inline: the scan asks it of every block near the space's size.
  bool fits(const Block& b, const Cuboid& s) const {
    if (b.dx > s.dx + kTolerance || b.dy > s.dy + kTolerance || b.dz > s.dz + kTolerance) {
      return false;
    }
    if (context_->priorityClass(b.itemA) < lowestClass_) return false;
    if (b.countB > 0 && context_->priorityClass(b.itemB) < lowestClass_) return false;
    const ContainerSpec& c = context_->container();
    return !(context_->options().enableWeightCheck() && c.maxPayloadKg() > 0 &&
             loadedKg_ + b.weightKg > c.maxPayloadKg() + kTolerance);
  }
  double evaluate(const Block& block, const Cuboid& space) const;
  bool supportedEnough(const Block& block, const Point3& corner, SupportMemo* memo) const;
  // The support area a block's base must have, with the slack for the
  // rounding of the areas summed.
  double supportNeeded(double baseArea) const {
    return context_->options().minSupportRatio() * baseArea * 0.999 - 1e-6;
  }
  // At least the support area under any base of a block that fits the
  // space (infinite where no support is asked for).
  double supportBound(const Cuboid& space, const SupportMemo* memo = nullptr) const;
  double smallestEdgeLeft() const;
  // The placed boxes that carry a box at c: tops within the tolerance of its
  // base, footprints overlapping by more than it; the area summed by top
  // height rounded to millimetres, then in the order placed.
  SupportSummary support(const Cuboid& c) const;
  // The same, over `entries` (a part of the tops index around c's base
  // that holds every box the walk would count).
  SupportSummary supportAmong(std::span<const TopIndex::Entry> entries, const Cuboid& c) const;
  // Largest deepIndex of the placed boxes touching c from behind, and
  // largest horzIndex of those touching it from the side (one walk over
  // the boxes); -1 when none.
  void rowIndexesAround(const Cuboid& c, int& deepest, int& widest) const;
  // Brings rebuilt_ up to every box placed, for this smallest edge.
  void updateRebuilt(double edge);
  // Clears the bits of the blocks that need more boxes of the line than
  // are left.
  void ruleOutBlocksOf(std::size_t item);

  const SearchContext* context_;
  SearchStyle style_;
  std::vector<DeepBox> placed_;
  std::vector<PlacedBlock> blocksPlaced_;
  // The spaces worked out afresh from the first `boxes` boxes placed, before
  // the thin ones are dropped, for the smallest edge `edge`: kept up with
  // each block placed while that edge holds or grows, so a rebuild only
  // copies them (carving the same boxes in the same order gives the same
  // spaces).
  // Shared by the states copied since, copied when one of them changes it.
  struct Rebuilt {
    std::size_t boxes = 0;
    double edge = 0;
    FreeSpaces spaces;
  };
  std::shared_ptr<Rebuilt> rebuilt_;
  // The placed boxes by top height, for the support queries.
  TopIndex tops_;
  FreeSpaces spaces_;
  std::vector<std::int64_t> remaining_;
  // A bit per block, clear once its boxes of a line are more than are left
  // (what the scan passes over 64 at a time), and per line how many of its
  // blocks, most boxes first (BlockSet::usesOf), are ruled out so far.
  std::vector<std::uint64_t> countsFit_;
  std::vector<std::uint32_t> ruledOut_;
  double volume_ = 0;
  double loadedKg_ = 0;
  double weightMoment_ = 0;
  int lowestClass_ = 0;
  bool placedSinceRebuild_ = false;
  // The spaces that took no block since the boxes offered last changed,
  // with how many boxes were placed then, the latest last. Such a space
  // takes none later either while no box placed since lies at its floor:
  // the blocks that fit only become fewer (boxes and payload run short),
  // the rows and stacks around only grow, and the boxes above its floor are
  // the block's own.
  // One per space (its latest drop), found through an open-addressed table
  // of their indexes + 1 (0 empty).
  struct Barren {
    Cuboid space;
    std::size_t boxes;
  };
  static constexpr std::size_t kBarrenKept = 512;
  static constexpr std::size_t kBarrenSlots = 2 * kBarrenKept;
  static std::size_t barrenSlotOf(const Cuboid& space);
  // The slot holding the space, or the empty slot where it would go.
  std::size_t barrenSlotFor(const Cuboid& space) const;
  std::vector<Barren> barren_;
  std::vector<std::uint16_t> barrenSlots_;
  bool knownBarren(const Cuboid& space) const;
};

}  // namespace boxvane::engine::deep
