#pragma once
// Which box hides a face of another completely: a box that lies flush
// against the face and spans all of it. Such faces need not be painted when
// the covering box is painted after them, which in a dense load is most faces.

#include <array>
#include <vector>

namespace boxvane::views {

struct SceneBox;

// The painted faces of a box, in painting order.
enum class BoxSide { yLow, yHigh, xHigh, xLow, zHigh };
inline constexpr int kPaintedSides = 5;

// For each box and side, the index of a box that covers that face, or -1.
std::vector<std::array<int, kPaintedSides>> findFaceCovers(const std::vector<SceneBox>& boxes);

}  // namespace boxvane::views
