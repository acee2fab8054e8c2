/*
 * Recentres the placed boxes on the middle of the container, numbers their types and finds covered
 * faces, once in the constructor.
 */
#include "views/load_scene.h"

#include <unordered_map>

namespace boxvane::views {

LoadScene::LoadScene(const ContainerLoad& load)
    : l_(load.container().innerLengthMm()),
      w_(load.container().innerWidthMm()),
      h_(load.container().innerHeightMm()) {
  std::unordered_map<std::string, int> typeOf;
  boxes_.reserve(load.placed().size());
  const double cx = l_ / 2, cy = w_ / 2, cz = h_ / 2;
  for (const PlacedBox& box : load.placed()) {
    // emplace leaves a known id alone: ids A, B, A get the indexes 0, 1, 0.
    auto [it, added] = typeOf.emplace(box.boxId(), static_cast<int>(typeIds_.size()));
    if (added) typeIds_.push_back(box.boxId());
    // For a 12000 mm long container cx is 6000, so a box at x = 0 with dx = 1000 runs from -6000
    // to -5000; topMm alone is not shifted.
    boxes_.push_back(SceneBox{box.x() - cx, box.y() - cy, box.z() - cz,
                              box.x() + box.dx() - cx, box.y() + box.dy() - cy,
                              box.z() + box.dz() - cz, box.z() + box.dz(), box.sequence(),
                              it->second, box.colorValue()});
  }
  covers_ = findFaceCovers(boxes_);
}

bool LoadScene::isEmpty() const {
  // Negated so that a NaN dimension also counts as unusable.
  return boxes_.empty() || !(l_ > 0) || !(w_ > 0) || !(h_ > 0);
}

}  // namespace boxvane::views
