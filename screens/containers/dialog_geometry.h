#pragma once
// The size of an editor dialog inside its window: capped, and keeping a
// margin around it that is narrower on small windows.

namespace boxvane::screens {

struct DialogLimits {
  int maxWidth;
  int maxHeight;
  int wideMarginX;  // left and right, windows at least kWideWindow wide
  int wideMarginY;  // above and below
  int narrowMarginX;
  int narrowMarginY;
};

inline constexpr int kWideWindow = 720;
inline constexpr DialogLimits kContainerEditorLimits{520, 640, 120, 60, 12, 16};

struct DialogSize {
  int width;
  int height;
  bool operator==(const DialogSize&) const = default;
};

// Never below 0, however small the window.
DialogSize fitDialog(int windowWidth, int windowHeight, const DialogLimits& limits);

}  // namespace boxvane::screens
