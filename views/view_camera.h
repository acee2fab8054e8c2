#pragma once
// Camera and height filter of the interactive 3D view, and how pointer
// gestures, the wheel, the rotate buttons and the height slider change them.

#include <optional>

#include "model/packing_plan.h"
#include "views/projection.h"

namespace boxvane::views {

inline constexpr double kMinZoom = 0.4;
inline constexpr double kMaxZoom = 4.0;
inline constexpr double kWheelOutFactor = 0.9;
inline constexpr double kWheelInFactor = 1.1;
inline constexpr double kDragRadPerPx = 0.009;
inline constexpr double kRotateStep = 0.25;
inline constexpr int kHeightSliderDivisions = 20;
// A slider within this much of its top switches the filter off, so the last
// box is never cut by a rounding of the slider's position.
inline constexpr double kSliderTopSnapMm = 1;

// Highest box top of the load, or 1 when nothing is placed (a slider needs a
// positive range).
double maxTopMm(const ContainerLoad& load);

class ViewCamera {
 public:
  double yaw() const { return yaw_; }
  double zoom() const { return zoom_; }
  const std::optional<double>& heightLimitMm() const { return heightLimitMm_; }
  const std::optional<Point2>& lastFocalPoint() const { return lastFocalPoint_; }
  double zoomAtGestureStart() const { return zoomAtGestureStart_; }
  // Offset of the picture from the canvas centre, in pixels.
  Point2 pan() const { return pan_; }

  void gestureStart(Point2 focal);
  // One pointer turns the scene by its horizontal movement; two or more
  // zoom by the gesture's scale relative to its start.
  void gestureUpdate(Point2 focal, int pointerCount, double gestureScale);
  void gestureEnd();
  // Positive vertical delta zooms out.
  void wheel(double deltaY);

  // A right or middle drag moves the picture with the pointer.
  void panBy(double dx, double dy) { pan_ = {pan_.x + dx, pan_.y + dy}; }
  // Takes over a framing worked out for the canvas (fitView).
  void frame(double zoom, Point2 pan);

  void rotateLeft() { yaw_ -= kRotateStep; }
  void rotateRight() { yaw_ += kRotateStep; }
  // Back to the initial camera, centred, with no filter; gesture
  // bookkeeping stays.
  void reset();

  // The slider's value for a load whose highest top is maxTop.
  double sliderValue(double maxTop) const;
  void moveSlider(double value, double maxTop);
  // A different load was given: its heights have nothing to do with the old.
  void loadChanged() { heightLimitMm_.reset(); }

 private:
  double yaw_ = kInitialYaw;
  // Zooming scales the pan too, so the point at the canvas centre stays.
  void setZoom(double zoom);

  double zoom_ = 1;
  Point2 pan_{};
  std::optional<double> heightLimitMm_;
  std::optional<Point2> lastFocalPoint_;
  double zoomAtGestureStart_ = 1;
};

}  // namespace boxvane::views
