/*
 * The window's width alone picks both margins, and each axis is then clamped: 1000 × 700 gives 640
 * × 604.
 */
#include "screens/cargo/editor_geometry.h"

#include <algorithm>

namespace boxvane::screens::cargo {

EditorSize cargoEditorSize(int windowWidth, int windowHeight) {
  const bool wide = windowWidth >= 720;
  const int marginX = wide ? 80 : 12;
  const int marginY = wide ? 48 : 16;
  return {std::clamp(windowWidth - 2 * marginX, 0, kEditorMaxWidth),
          std::clamp(windowHeight - 2 * marginY, 0, kEditorMaxHeight)};
}

}  // namespace boxvane::screens::cargo
