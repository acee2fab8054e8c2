/*
 * Multiplies logical units by DPI / 96 to get pixels; at 144 DPI the scale is 1.5, so 1280 x 720
 * becomes 1920 x 1080.
 */
#include "runner/common/window_geometry.h"

namespace boxvane::runner {

double scaleForDpi(uint32_t dpi) { return static_cast<double>(dpi) / kBaseDpi; }

Point scaled(Point logical, double scale) {
  return {static_cast<int>(logical.x * scale), static_cast<int>(logical.y * scale)};
}

Size scaled(Size logical, double scale) {
  return {static_cast<int>(logical.width * scale), static_cast<int>(logical.height * scale)};
}

}  // namespace boxvane::runner
