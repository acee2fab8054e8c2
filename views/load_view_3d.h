#pragma once
// The interactive 3D view of one container: owns the camera and the height
// filter, turns input into camera changes and shows the controls bar.

#include <memory>

#include <QWidget>

#include "model/packing_plan.h"
#include "views/icon_font.h"
#include "views/load_scene.h"
#include "views/scene_drawing.h"
#include "views/view_camera.h"

namespace boxvane::views {

class LoadCanvas;
class ViewControlsBar;

class LoadView3D : public QWidget {
  Q_OBJECT

 public:
  explicit LoadView3D(QWidget* parent = nullptr);

  // A different load object drops the height filter; the camera stays. The
  // view shares the load with its owner, which may hold it inside a plan.
  void setLoad(std::shared_ptr<const ContainerLoad> load);
  void setVisibleSequences(std::shared_ptr<const SequenceSet> sequences);
  void setHideOthers(bool hideOthers);

  const ViewCamera& camera() const { return camera_; }
  const std::shared_ptr<const ContainerLoad>& load() const { return load_; }
  LoadCanvas* canvas() const { return canvas_; }
  ViewControlsBar* controlsBar() const { return bar_; }

  // Zoom and pan so the whole load fills the canvas at the current angle.
  void fitToCanvas();
  // The tooltip of the box drawn at `point` of the canvas: name, size,
  // position, loading sequence and weight; empty off the boxes.
  QString tipAt(QPointF point) const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // One state change done: hand a new painter to the canvas, refresh the bar.
  void rebuild();

  IconFont icons_;
  ViewCamera camera_;
  std::shared_ptr<const ContainerLoad> load_;
  std::shared_ptr<const LoadScene> scene_;
  double maxTopMm_ = 1;
  std::shared_ptr<const SequenceSet> visibleSequences_;
  bool hideOthers_ = false;
  LoadCanvas* canvas_;
  ViewControlsBar* bar_;
};

}  // namespace boxvane::views
