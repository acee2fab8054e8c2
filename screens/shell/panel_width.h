#pragma once
// The setup panel's width rule while its splitter is dragged (plain C++).

#include <algorithm>

namespace boxvane::screens {

inline constexpr double kPanelMinWidth = 320;
inline constexpr double kPanelMaxWidth = 620;
// The result area keeps at least this much of the body.
inline constexpr double kResultReserve = 360;
inline constexpr int kSideBySideMinBodyWidth = 1000;

// The widest the panel may be dragged in a body `bodyWidth` wide.
inline double panelDragLimit(double bodyWidth) {
  return std::clamp(bodyWidth - kResultReserve, kPanelMinWidth, kPanelMaxWidth);
}

// One drag step; only drags clamp, so a larger stored width shows unchanged
// until the first one.
inline double draggedPanelWidth(double width, double dx, double bodyWidth) {
  return std::clamp(width + dx, kPanelMinWidth, panelDragLimit(bodyWidth));
}

}  // namespace boxvane::screens
