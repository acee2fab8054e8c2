#pragma once
// The spatial index of the placed boxes: a uniform grid of cells over the
// container, each cell listing the boxes that reach into it. It answers every
// query of PlacedGeometry exactly as the plain scan does.

#include <memory>

#include "engine/geometry.h"

namespace boxvane::engine {

// The space the grid covers; boxes and queries beyond it fall into the edge cells.
struct GridExtent {
  double length = 0;
  double width = 0;
  double height = 0;
};

// The first boxes are filed in cells of this edge; then the edge follows the
// mean size of the boxes, so a box reaches into one or two cells along each
// axis whether the load is of pallets or of parcels.
inline constexpr double kDefaultCellEdgeMm = 1000;
std::unique_ptr<PlacedGeometry> makeGridGeometry(const GridExtent& extent);
// Cells of a fixed edge, for tests that need the boxes to straddle cells.
std::unique_ptr<PlacedGeometry> makeGridGeometry(const GridExtent& extent, double cellEdgeMm);

}  // namespace boxvane::engine
