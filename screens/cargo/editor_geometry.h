#pragma once
// The cargo editor's size inside its window: at most 640 × 760, keeping
// 80 px left and right and 48 px above and below on windows from 720 px
// wide, 12 and 16 px on narrower ones.

namespace boxvane::screens::cargo {

inline constexpr int kEditorMaxWidth = 640;
inline constexpr int kEditorMaxHeight = 760;

struct EditorSize {
  int width = 0;
  int height = 0;
  bool operator==(const EditorSize&) const = default;
};

// Never below 0, however small the window.
EditorSize cargoEditorSize(int windowWidth, int windowHeight);

}  // namespace boxvane::screens::cargo
