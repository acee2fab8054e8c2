/*
 * Holds the viewing state as yaw, zoom, pan and an optional height limit, and turns input into
 * changes of it. Pinch and wheel both go through setZoom, which clamps the zoom and rescales the
 * pan.
 */
#include "views/view_camera.h"

#include <algorithm>

#include "views/scene_drawing.h"

namespace boxvane::views {
namespace {

double clampZoom(double z) { return std::clamp(z, kMinZoom, kMaxZoom); }

}  // namespace

double maxTopMm(const ContainerLoad& load) {
  if (load.placed().empty()) return 1;
  double top = 0;
  for (const PlacedBox& box : load.placed()) top = std::max(top, box.z() + box.dz());
  return top;
}

void ViewCamera::gestureStart(Point2 focal) {
  lastFocalPoint_ = focal;
  zoomAtGestureStart_ = zoom_;
}

// The focal point is stored even while pinching, so a drag that continues with one pointer starts
// from there without a jump.
void ViewCamera::gestureUpdate(Point2 focal, int pointerCount, double gestureScale) {
  const std::optional<Point2> previous = lastFocalPoint_;
  lastFocalPoint_ = focal;
  if (pointerCount == 1 && previous) {
    yaw_ += (focal.x - previous->x) * kDragRadPerPx;
  } else if (pointerCount >= 2) {
    setZoom(zoomAtGestureStart_ * gestureScale);
  }
}

void ViewCamera::setZoom(double zoom) {
  const double next = clampZoom(zoom);
  // The ratio uses the clamped zoom, so at a limit it is 1 and the pan stays put.
  const double ratio = next / zoom_;
  pan_ = {pan_.x * ratio, pan_.y * ratio};
  zoom_ = next;
}

void ViewCamera::frame(double zoom, Point2 pan) {
  zoom_ = clampZoom(zoom);
  pan_ = pan;
}

void ViewCamera::gestureEnd() { lastFocalPoint_.reset(); }

void ViewCamera::wheel(double deltaY) {
  setZoom(zoom_ * (deltaY > 0 ? kWheelOutFactor : kWheelInFactor));
}

void ViewCamera::reset() {
  yaw_ = kInitialYaw;
  zoom_ = 1;
  pan_ = {};
  heightLimitMm_.reset();
}

double ViewCamera::sliderValue(double maxTop) const {
  return std::clamp(heightLimitMm_.value_or(maxTop), 0.0, maxTop);
}

// With maxTop 2400, a value of 2399 or more removes the limit.
void ViewCamera::moveSlider(double value, double maxTop) {
  if (value >= maxTop - kSliderTopSnapMm) {
    heightLimitMm_.reset();
  } else {
    heightLimitMm_ = value;
  }
}

}  // namespace boxvane::views
