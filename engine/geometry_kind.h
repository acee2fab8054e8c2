#pragma once
// Which implementation answers a packing state's geometry queries. Both give
// the same plans to the last bit; the index is faster, the scan is the
// plain reference it is checked against.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/geometry.h"
#include "model/container_spec.h"

namespace boxvane::engine {

enum class GeometryKind { scan, index };

inline constexpr GeometryKind kDefaultGeometry = GeometryKind::index;

// "scan" or "index".
std::string_view geometryKindName(GeometryKind kind);
std::optional<GeometryKind> geometryKindFromName(std::string_view name);

// An empty geometry of the kind for boxes placed in the container.
std::unique_ptr<PlacedGeometry> makeGeometry(GeometryKind kind, const ContainerSpec& container);

}  // namespace boxvane::engine
