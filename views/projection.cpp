/*
 * Maps container millimetres to canvas pixels: a point is taken relative to the container's
 * centre, rotated about the vertical axis, then flattened by two fixed factors. fitScale runs the
 * same arithmetic on all eight corners to get the scale for a ViewProjection. depthKey and
 * facingValue must get that projection's sine and cosine, or painting order and visible faces
 * would not match the picture.
 */
#include "views/projection.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace boxvane::views {
namespace {

constexpr double kCos30 = 0.8660254;
constexpr double kSin30 = 0.5;
// The reference rotation the fitted scale is computed at, so that turning
// the view does not make the picture breathe.
constexpr double kFitCos = 0.81;
constexpr double kFitSin = -0.58;
constexpr double kMarginPx = 20;

}  // namespace

ViewProjection::ViewProjection(double l, double w, double h, double yaw, double scale,
                               Point2 centre)
    : halfL_(l / 2), halfW_(w / 2), halfH_(h / 2), cos_(std::cos(yaw)), sin_(std::sin(yaw)),
      scale_(scale), centre_(centre) {}

Point2 ViewProjection::projectPoint(double x, double y, double z) const {
  return projectCentred(x - halfL_, y - halfW_, z - halfH_);
}

Point2 ViewProjection::projectCentred(double ox, double oy, double oz) const {
  const double xr = ox * cos_ - oy * sin_;
  const double yr = ox * sin_ + oy * cos_;
  // Canvas y grows downwards, so height is subtracted.
  return {centre_.x + (xr - yr) * kCos30 * scale_,
          centre_.y + (xr + yr) * kSin30 * scale_ - oz * scale_};
}

double fitScale(double l, double w, double h, double width, double height) {
  double minU = INFINITY, maxU = -INFINITY, minV = INFINITY, maxV = -INFINITY;
  for (double x : {0.0, l}) {
    for (double y : {0.0, w}) {
      for (double z : {0.0, h}) {
        const double ox = x - l / 2, oy = y - w / 2;
        const double xr = ox * kFitCos - oy * kFitSin;
        const double yr = ox * kFitSin + oy * kFitCos;
        const double u = (xr - yr) * kCos30;
        const double v = (xr + yr) * kSin30 - (z - h / 2);
        minU = std::min(minU, u);
        maxU = std::max(maxU, u);
        minV = std::min(minV, v);
        maxV = std::max(maxV, v);
      }
    }
  }
  const double spanU = std::fabs(maxU - minU);
  const double spanV = std::fabs(maxV - minV);
  // The negated comparisons also catch NaN.
  if (!(spanU > 0) || !(spanV > 0)) return 1;
  // A 1000 mm cube spans 1403 by 1810 units, so a 600 x 400 canvas gives min(560 / 1403, 360 /
  // 1810), about 0.199 pixels per mm.
  const double s = std::min((width - 2 * kMarginPx) / spanU, (height - 2 * kMarginPx) / spanV);
  if (!(s > 0) || !std::isfinite(s)) return 1;
  return s;
}

double depthKey(double ex, double ey, double ez, double cosYaw, double sinYaw) {
  return (ex * cosYaw - ey * sinYaw) + (ex * sinYaw + ey * cosYaw) + ez;
}

// The change of depthKey along the face's outward normal: at yaw -0.62 the high x face gives about
// 0.23 and the high y face 1.39. An edge-on face gives 0 and is not drawn.
double facingValue(Axis axis, int sign, double cosYaw, double sinYaw) {
  switch (axis) {
    case Axis::x: return sign * (cosYaw + sinYaw);
    case Axis::y: return sign * (cosYaw - sinYaw);
    case Axis::z: return sign;
  }
  return 0;
}

}  // namespace boxvane::views
