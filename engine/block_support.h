#pragma once
// How one block layer carries the columns of another: the stack class of the
// columns underneath and the area under a column's frontmost box.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/block_layers.h"
#include "model/pack_options.h"

namespace boxvane::engine {

// What the columns of a lower layer offer to one column above them.
struct ColumnBearing {
  bool touched = false;    // some lower column overlaps it across by at least 1 mm
  bool weakClass = false;  // some such column's rule carries less than the stack class
  // Sum over the overlapping lower columns of the x-overlap under the column's
  // frontmost box (positive parts only) times the y-overlap, square millimetres.
  std::int64_t frontArea = 0;
};

ColumnBearing bearingOf(const BlockOrientation& column, std::int64_t y, const BlockLayer& lower,
                        int stackClass);

// The frontmost box rests on too little of the layer below.
bool lacksSupport(const BlockOrientation& column, const ColumnBearing& bearing,
                  double minSupportRatio);

// Whether `upper` may rest on `lower` under the options' support and stack
// class checks. A column over no lower column at all does not count against it.
bool canRestOn(const BlockLayer& upper, const BlockLayer& lower, int stackClass,
               const PackOptions& options);

// rests[j * n + i]: layer j may rest on layer i.
class RestTable {
 public:
  RestTable(std::span<const BlockLayer> layers, int stackClass, const PackOptions& options);
  bool rests(std::size_t upper, std::size_t lower) const { return table_[upper * n_ + lower]; }

 private:
  std::size_t n_;
  std::vector<bool> table_;
};

}  // namespace boxvane::engine
