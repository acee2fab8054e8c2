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

// About the size of two or three cartons: a box reaches into one or two cells
// along each axis, and a container has few enough cells that visiting them and
// copying the index stay cheap.
inline constexpr double kDefaultCellEdgeMm = 1000;

std::unique_ptr<PlacedGeometry> makeGridGeometry(const GridExtent& extent,
                                                 double cellEdgeMm = kDefaultCellEdgeMm);

}  // namespace boxvane::engine
