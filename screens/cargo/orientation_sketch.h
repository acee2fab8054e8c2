#pragma once
// A small drawing of a carton set down in one orientation: the container's
// length runs to the right, its width recedes, up is up. The carton's own
// length edges are drawn bold, so the six sketches tell the ways apart.

#include <QWidget>

#include "model/orientation.h"

namespace boxvane::screens {

class OrientationSketch : public QWidget {
 public:
  OrientationSketch(OrientationId orientation, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  OrientationId orientation_;
};

}  // namespace boxvane::screens
