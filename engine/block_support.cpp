/*
 * Decides which layers may lie on which, testing the upper layer column by column. The runs of the
 * lower layer are measured against one column at a time, the enabled checks turn that into a yes
 * or no, and the table keeps the answer for every ordered pair so that later lookups need no
 * geometry.
 */
#include "engine/block_support.h"

#include <algorithm>

namespace boxvane::engine {

ColumnBearing bearingOf(const BlockOrientation& column, std::int64_t y, const BlockLayer& lower,
                        int stackClass) {
  ColumnBearing bearing;
  // Where the frontmost box starts: with 3 boxes of depth 400 that is 800. If the column reaches
  // 1200 and the lower row 1100, 300 mm of that box is carried.
  const std::int64_t front = std::int64_t{column.perRow - 1} * column.depth;
  for (const auto& run : lower.runs) {
    // The run's columns tile [run.y, run.end()) in whole millimetres, so their
    // y-overlaps with the column sum to the overlap with the whole run.
    const std::int64_t overlap = std::min(y + column.across, run.end()) - std::max(y, run.y);
    if (overlap < 1) continue;
    bearing.touched = true;
    // Set for any overlap across, even when the lower row ends before the frontmost box.
    if (run.orientation.rule.supportStackClass < stackClass) bearing.weakClass = true;
    const std::int64_t along = std::min(column.rowLength(), run.orientation.rowLength()) -
                               std::max<std::int64_t>(front, 0);
    if (along > 0) bearing.frontArea += along * overlap;
  }
  return bearing;
}

bool lacksSupport(const BlockOrientation& column, const ColumnBearing& bearing,
                  double minSupportRatio) {
  // The small allowance lets an area that exactly meets the ratio pass despite rounding in the
  // product.
  const double needed = static_cast<double>(column.depth) * column.across * minSupportRatio - 1e-6;
  return static_cast<double>(bearing.frontArea) < needed;
}

bool canRestOn(const BlockLayer& upper, const BlockLayer& lower, int stackClass,
               const PackOptions& options) {
  if (!options.enableStackClassCheck() && !options.enableSupportCheck()) return true;
  for (const auto& run : upper.runs) {
    for (int k = 0; k < run.count; ++k) {
      const ColumnBearing bearing = bearingOf(run.orientation, run.columnY(k), lower, stackClass);
      if (!bearing.touched) continue;
      if (options.enableStackClassCheck() && bearing.weakClass) return false;
      if (options.enableSupportCheck() &&
          lacksSupport(run.orientation, bearing, options.minSupportRatio())) {
        return false;
      }
    }
  }
  return true;
}

RestTable::RestTable(std::span<const BlockLayer> layers, int stackClass, const PackOptions& options)
    : n_(layers.size()), table_(n_ * n_, false) {
  for (std::size_t j = 0; j < n_; ++j) {
    // Includes i == j, as a stack may repeat a layer directly on itself.
    for (std::size_t i = 0; i < n_; ++i) {
      table_[j * n_ + i] = canRestOn(layers[j], layers[i], stackClass, options);
    }
  }
}

}  // namespace boxvane::engine
