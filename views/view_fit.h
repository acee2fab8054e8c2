#pragma once
// Framing the whole load at the current angle, and finding the box under the
// pointer. Pure geometry on the prepared scene; the Qt view only asks.

#include <optional>

#include "views/load_scene.h"
#include "views/projection.h"
#include "views/scene_drawing.h"

namespace boxvane::views {

struct ViewFit {
  double zoom = 1;
  Point2 pan{};  // offset of the picture's centre from the canvas centre, px
};

// The zoom and pan at which the container and every box, projected at `yaw`,
// fill the canvas less the 20-pixel margin and sit in its middle. The zoom
// stays within the camera's limits; at the lower limit a very long load can
// still overflow, centred.
ViewFit fitView(const LoadScene& scene, double yaw, double width, double height);

// The sequence number of the box whose painted face is topmost at `point`
// (canvas pixels), or none when the point hits no box.
std::optional<int> boxAt(const SceneDrawing& drawing, Point2 point);

}  // namespace boxvane::views
