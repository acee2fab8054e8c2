#pragma once
// The pieces a uniform block is made of: the orientations a box type may take
// in a block, full-depth columns side by side, and layers of such columns. The
// block works in whole millimetres.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/orientation_rule.h"
#include "model/pack_options.h"

namespace boxvane::engine {

// Blocks are refused in containers larger than this along any axis, which
// bounds the height and width programmes.
inline constexpr int kMaxBlockContainerMm = 100000;

// The container's inside rounded to whole millimetres.
struct BlockSpace {
  int length = 0;
  int width = 0;
  int height = 0;
};

// Nothing when a rounded dimension is not positive or exceeds kMaxBlockContainerMm.
std::optional<BlockSpace> blockSpaceOf(const ContainerSpec& container);

// One usable orientation of the box type for blocks.
struct BlockOrientation {
  OrientationId orientation = OrientationId::A;
  OrientationRule rule;
  int depth = 0;   // along x, clearance included
  int across = 0;  // along y
  int height = 0;  // along z
  int perRow = 0;  // boxes in one full-depth row

  std::int64_t rowLength() const { return std::int64_t{perRow} * depth; }
};

// Allowed orientations passing the face test, in order A..F, that fit the
// space (and the door, when checked) with at least one box per row.
std::vector<BlockOrientation> blockOrientations(const BoxType& box, const ContainerSpec& container,
                                                const BlockSpace& space,
                                                const PackOptions& options);

// `count` consecutive full-depth columns of one orientation: column k stands
// at y + k * across and has across index k.
struct ColumnRun {
  BlockOrientation orientation;
  std::int64_t y = 0;
  int count = 0;

  std::int64_t columnY(int k) const { return y + std::int64_t{k} * orientation.across; }
  std::int64_t end() const { return columnY(count); }
  std::int64_t boxCount() const { return std::int64_t{count} * orientation.perRow; }
};

// Columns of equal height across the width, ordered by y from 0.
struct BlockLayer {
  int height = 0;
  std::vector<ColumnRun> runs;

  std::int64_t boxCount() const;
  std::int64_t width() const { return runs.empty() ? 0 : runs.back().end(); }
};

// Column counts per orientation (at most each rule's maxPlaceHorz) whose
// widths sum to at most `width` and whose boxes are most; on ties fewer
// columns and later orientations win. The counts are parallel to `group`.
std::vector<int> chooseColumns(std::span<const BlockOrientation> group, int width);

// One layer per distinct height that yields a column, tallest first.
std::vector<BlockLayer> buildLayers(std::span<const BlockOrientation> orientations, int width);

}  // namespace boxvane::engine
