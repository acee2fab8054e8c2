/*
 * Maps geometry kinds to names and back, and builds the chosen implementation for a container.
 */
#include "engine/geometry_kind.h"

#include "engine/grid_geometry.h"

namespace boxvane::engine {

std::string_view geometryKindName(GeometryKind kind) {
  switch (kind) {
    case GeometryKind::scan:
      return "scan";
    case GeometryKind::index:
      break;
  }
  return "index";
}

std::optional<GeometryKind> geometryKindFromName(std::string_view name) {
  // A new kind must be listed here too, or its name yields nullopt.
  for (const GeometryKind kind : {GeometryKind::scan, GeometryKind::index}) {
    if (geometryKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

std::unique_ptr<PlacedGeometry> makeGeometry(GeometryKind kind, const ContainerSpec& container) {
  if (kind == GeometryKind::scan) return makeScanGeometry();
  // Passing no cell edge selects the overload whose cells are refitted to the boxes added.
  return makeGridGeometry(
      {container.innerLengthMm(), container.innerWidthMm(), container.innerHeightMm()});
}

}  // namespace boxvane::engine
