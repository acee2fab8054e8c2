#pragma once
// Paints one container load as the wire-frame container with its shaded
// boxes. A painter holds its inputs only; a new one is made for every change
// of the view and compared with the previous one to decide on a repaint.

#include <memory>

#include <QPainter>
#include <QSizeF>

#include "model/packing_plan.h"
#include "views/load_scene.h"
#include "views/scene_drawing.h"

namespace boxvane::views {

class LoadPainter {
 public:
  // scene: geometry prepared from load; shared between the painters of one load.
  LoadPainter(std::shared_ptr<const ContainerLoad> load, std::shared_ptr<const LoadScene> scene,
              SceneInputs inputs);

  const SceneInputs& inputs() const { return inputs_; }
  const std::shared_ptr<const ContainerLoad>& load() const { return load_; }

  void paint(QPainter& painter, const QSizeF& size) const;
  // True when the pictures can differ: another load object, or another value
  // of any input.
  bool differsFrom(const LoadPainter& previous) const;

 private:
  std::shared_ptr<const ContainerLoad> load_;
  std::shared_ptr<const LoadScene> scene_;
  SceneInputs inputs_;
};

}  // namespace boxvane::views
