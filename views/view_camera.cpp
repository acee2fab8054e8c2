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

void ViewCamera::gestureUpdate(Point2 focal, int pointerCount, double gestureScale) {
  const std::optional<Point2> previous = lastFocalPoint_;
  lastFocalPoint_ = focal;
  if (pointerCount == 1 && previous) {
    yaw_ += (focal.x - previous->x) * kDragRadPerPx;
  } else if (pointerCount >= 2) {
    zoom_ = clampZoom(zoomAtGestureStart_ * gestureScale);
  }
}

void ViewCamera::gestureEnd() { lastFocalPoint_.reset(); }

void ViewCamera::wheel(double deltaY) {
  zoom_ = clampZoom(zoom_ * (deltaY > 0 ? kWheelOutFactor : kWheelInFactor));
}

void ViewCamera::reset() {
  yaw_ = kInitialYaw;
  zoom_ = 1;
  heightLimitMm_.reset();
}

double ViewCamera::sliderValue(double maxTop) const {
  return std::clamp(heightLimitMm_.value_or(maxTop), 0.0, maxTop);
}

void ViewCamera::moveSlider(double value, double maxTop) {
  if (value >= maxTop - kSliderTopSnapMm) {
    heightLimitMm_.reset();
  } else {
    heightLimitMm_ = value;
  }
}

}  // namespace boxvane::views
