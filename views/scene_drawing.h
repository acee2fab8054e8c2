#pragma once
// What one paint of the 3D view draws, worked out without a canvas: the
// container's corners, the door label anchor and the visible box faces in
// painting order with their fills and edge styles. The Qt painter only
// strokes and fills what this lists.

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "views/load_scene.h"
#include "views/projection.h"
#include "views/scene_colours.h"

namespace boxvane::views {

using SequenceSet = std::set<int>;

inline constexpr double kContainerEdgePx = 1.0;
inline constexpr double kThinEdgePx = 0.6;
inline constexpr double kHighlightEdgePx = 1.6;
// Gap between the door label and the container's top edge at the door.
inline constexpr double kDoorLabelGapPx = 4;
// Tops up to this much above the height limit still count as below it, so
// that rounding in the plan does not hide a box sitting on the limit.
inline constexpr double kHeightLimitToleranceMm = 0.01;

struct SceneInputs {
  double yaw = kInitialYaw;
  double zoom = 1;
  // Offset of the picture's centre from the canvas centre, in pixels.
  Point2 pan{};
  std::optional<double> heightLimitMm;
  bool darkTheme = false;
  // Sequence numbers shown in full; null: all boxes.
  std::shared_ptr<const SequenceSet> visibleSequences;
  bool hideOthers = false;
};

// Same members, or both none.
bool sameSequences(const std::shared_ptr<const SequenceSet>& a,
                   const std::shared_ptr<const SequenceSet>& b);

enum class EdgeStyle { thin, highlighted };

struct BoxFace {
  std::array<Point2, 4> corners;
  Argb fill;
  Axis axis;
  int sign;  // +1: the face at the box's larger coordinate
};

struct DrawnFace {
  BoxFace face;
  EdgeStyle edge;
  int sequence;  // of the box the face belongs to
};

struct SceneDrawing {
  // When set, only the empty-state text is drawn.
  bool empty = true;
  SceneColours colours{};
  // Projections of (0,0,0), (L,0,0), (L,W,0), (0,W,0), then the same at z = H.
  std::array<Point2, 8> containerCorners{};
  // Middle of the container's top edge at the door.
  Point2 doorAnchor{};
  std::vector<DrawnFace> faces;
};

SceneDrawing drawScene(const LoadScene& scene, const SceneInputs& inputs, double width,
                       double height);

}  // namespace boxvane::views
