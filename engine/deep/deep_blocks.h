#pragma once
// The blocks the deep search lays: simple blocks (nx x ny x nz boxes of one
// cargo line in one orientation) and general blocks (two blocks side by side
// or stacked, filling their bounding box at least 98 %: two simple blocks,
// or a general block of two and a simple one, which gives cross-sections of
// three parts). A block is a shape and a count of boxes; its boxes are made
// on demand, in an order in which each box stands on boxes made before it.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/deep/block_fit_index.h"
#include "engine/geometry.h"
#include "model/container_spec.h"
#include "model/orientation.h"
#include "model/pack_options.h"
#include "model/plan_item.h"

namespace boxvane::engine::deep {

// One box of a block, relative to the block's corner.
struct BlockBox {
  Cuboid at;
  std::size_t item = 0;
  OrientationId orientation = OrientationId::A;
};

struct Block {
  double dx = 0, dy = 0, dz = 0;  // bounding box
  double boxVolume = 0;           // sum of the boxes' extents
  double weightKg = 0;
  // Boxes of at most two cargo lines.
  std::size_t itemA = 0;
  std::int64_t countA = 0;
  std::size_t itemB = 0;
  std::int64_t countB = 0;  // 0 for a block of one line
  // Simple: one orientation of itemA, n boxes per axis, each of `box` size.
  bool simple = true;
  OrientationId orientation = OrientationId::A;
  Cuboid box{};
  int nx = 1, ny = 1, nz = 1;
  // General: the parts `first` and `second` (BlockSet::part), the second
  // beside the first along `axis` (0 x, 1 y, 2 z: on top).
  std::size_t first = 0, second = 0;
  int axis = 0;
  // The floor area of the boxes on the block's floor.
  double baseArea = 0;
  // Boxes cover the whole top of the bounding box at its height, so a block
  // may stand on it.
  bool flatTop = true;
  // Among the blocks of the set, the index of this one's floor size (dx,
  // dy): blocks of one index stand on the same base in a space.
  std::uint32_t footprint = 0;

  std::int64_t boxCount() const { return countA + countB; }
};

// Which blocks the job allows, with how many of each line may go in one block.
class BlockSet {
 public:
  // Blocks whose boxes obey the rules that do not depend on their
  // neighbours: usable orientations, the door, the vertical and row limits
  // within the block, the stack-class rule between the block's own boxes.
  // At most `limit` blocks, the largest kept.
  // General blocks of three parts are made from the `tripleBases` largest
  // general blocks of two (none with 0).
  BlockSet(const ContainerSpec& container, std::span<const PlanItem> items,
           std::span<const std::int64_t> counts, const PackOptions& options,
           std::size_t limit = 12000, std::size_t tripleBases = 600);

  // By box volume, largest first (the generation order on ties).
  const std::vector<Block>& blocks() const { return blocks_; }

  // The block's boxes at `corner`, in loading order: by x, then y, then z
  // inside a simple block; the first part before the second in a general one.
  void boxesOf(const Block& block, const Point3& corner, std::vector<BlockBox>& out) const;
  // The blocks' sizes and counts in a compact form, parallel to blocks(),
  // for the scan that looks for blocks fitting a space: the sizes rounded down
  // to floats, kept apart from the counts so that the scan, which rejects
  // most blocks by their size, reads little memory.
  struct alignas(16) Extent {
    float dx, dy, dz, unused;
  };
  struct Shape {
    std::uint32_t itemA, itemB;
    std::int64_t countA, countB;
  };
  const std::vector<Extent>& extents() const { return extents_; }
  const std::vector<Shape>& shapes() const { return shapes_; }
  // The extents' coarse index (see BlockFitIndex).
  const BlockFitIndex& fitIndex() const { return fitIndex_; }
  // The blocks with boxes of a cargo line, most boxes of it first: a state
  // rules them out in this order as the line's boxes run short.
  struct ItemUse {
    std::int64_t count;
    std::uint32_t block;
  };
  std::span<const ItemUse> usesOf(std::size_t item) const { return uses_[item]; }
  // The first block not larger in box volume than `volume`.
  std::size_t firstNotAbove(double volume) const;
  // The smallest floor area of the blocks from `index` on (infinite past
  // the last): a space whose floor carries less than any of them needs
  // takes none.
  double smallestBaseFrom(std::size_t index) const {
    return index < smallestBaseFrom_.size() ? smallestBaseFrom_[index]
                                            : std::numeric_limits<double>::infinity();
  }
  // A block that general blocks are made of.
  const Block& part(std::size_t index) const { return parts_[index]; }

 private:
  void appendBoxes(const Block& block, const Point3& corner, std::vector<BlockBox>& out) const;
  // The simple blocks, then the general blocks of two simple ones: the
  // parts of general blocks, by index.
  std::vector<Block> parts_;
  std::vector<Block> blocks_;
  std::vector<Extent> extents_;
  std::vector<Shape> shapes_;
  BlockFitIndex fitIndex_;
  std::vector<std::vector<ItemUse>> uses_;
  std::vector<double> smallestBaseFrom_;
};

}  // namespace boxvane::engine::deep
