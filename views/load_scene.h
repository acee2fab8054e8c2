#pragma once
// Geometry of one container load prepared once, so that repainting at another
// yaw or zoom only projects and sorts.

#include <array>
#include <string>
#include <vector>

#include "model/packing_plan.h"
#include "views/face_cover.h"
#include "views/hsl_colour.h"

namespace boxvane::views {

struct SceneBox {
  // Corners relative to the container centre: low and high along each axis.
  double lowX, lowY, lowZ;
  double highX, highY, highZ;
  double topMm;  // z + dz in container coordinates
  int sequence;
  int typeIndex;  // index into LoadScene::typeIds()
  Argb colorValue;
};

class LoadScene {
 public:
  explicit LoadScene(const ContainerLoad& load);

  double lengthMm() const { return l_; }
  double widthMm() const { return w_; }
  double heightMm() const { return h_; }
  // Nothing to draw but the empty-state text.
  bool isEmpty() const;

  // In the plan's order.
  const std::vector<SceneBox>& boxes() const { return boxes_; }
  // Distinct boxIds in order of first appearance in the plan.
  const std::vector<std::string>& typeIds() const { return typeIds_; }
  // Per box and painted side (BoxSide order): the box lying flush against
  // that face and spanning it, or -1.
  const std::vector<std::array<int, kPaintedSides>>& faceCovers() const { return covers_; }

 private:
  double l_, w_, h_;
  std::vector<SceneBox> boxes_;
  std::vector<std::string> typeIds_;
  std::vector<std::array<int, kPaintedSides>> covers_;
};

}  // namespace boxvane::views
