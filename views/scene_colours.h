#pragma once
// The fixed colours of the 3D view, by meaning, for each theme.

#include "views/hsl_colour.h"

namespace boxvane::views {

struct SceneColours {
  Argb containerEdge;
  Argb doorLabel;
  Argb emptyText;
  Argb greyedBox;  // a box outside the set being shown
  Argb thinEdge;
  Argb highlightEdge;
};

inline constexpr SceneColours kDarkSceneColours{
    0x2EFFFFFF, 0x99FFFFFF, 0x88FFFFFF, 0xFF4A4A4A, 0x2EFFFFFF, 0xFFFFD54F};
inline constexpr SceneColours kLightSceneColours{
    0x1A000000, 0x99000000, 0x88000000, 0xFFCFCFCF, 0x14000000, 0xFFE65100};

constexpr const SceneColours& sceneColours(bool darkTheme) {
  return darkTheme ? kDarkSceneColours : kLightSceneColours;
}

}  // namespace boxvane::views
