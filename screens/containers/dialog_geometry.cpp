/*
 * Subtracts a margin on both sides of the window and clamps the rest between 0 and the dialog's
 * maximum.
 */
#include "screens/containers/dialog_geometry.h"

#include <algorithm>

namespace boxvane::screens {

DialogSize fitDialog(int windowWidth, int windowHeight, const DialogLimits& limits) {
  // Width alone picks both margins. With the container editor's limits, a 720 by 600 window gives
  // 480 by 480, while 719 by 600 gives 520 by 568.
  const bool wide = windowWidth >= kWideWindow;
  const int marginX = wide ? limits.wideMarginX : limits.narrowMarginX;
  const int marginY = wide ? limits.wideMarginY : limits.narrowMarginY;
  return {std::clamp(windowWidth - 2 * marginX, 0, limits.maxWidth),
          std::clamp(windowHeight - 2 * marginY, 0, limits.maxHeight)};
}

}  // namespace boxvane::screens
