#pragma once
// The fixed isometric-style projection of the 3D view: container millimetres
// to canvas pixels, the scale that fits a container, the depth key that
// orders boxes far to near, and which box faces point at the viewer.

namespace boxvane::views {

struct Point2 {
  double x = 0;
  double y = 0;

  bool operator==(const Point2&) const = default;
};

enum class Axis { x, y, z };

// The view's starting rotation: the door end to the lower right.
inline constexpr double kInitialYaw = -0.62;

class ViewProjection {
 public:
  // l, w, h: inner container size in mm; scale in pixels per mm; (cx, cy) the
  // canvas centre. sin and cos of the yaw are taken once here.
  ViewProjection(double l, double w, double h, double yaw, double scale, Point2 centre);

  Point2 projectPoint(double x, double y, double z) const;
  // Same as projectPoint for a point already moved so that the container's
  // centre is the origin; lets precomputed geometry skip the subtraction.
  Point2 projectCentred(double ox, double oy, double oz) const;

  double cosYaw() const { return cos_; }
  double sinYaw() const { return sin_; }
  double scale() const { return scale_; }

 private:
  double halfL_, halfW_, halfH_;
  double cos_, sin_;
  double scale_;
  Point2 centre_;
};

// Pixels per mm at zoom 1, independent of the yaw: the container's extent at a
// fixed reference rotation fitted into the canvas less a 20-pixel margin.
double fitScale(double l, double w, double h, double width, double height);

// Far boxes have the smaller key. (ex, ey, ez): box centre relative to the
// container centre.
double depthKey(double ex, double ey, double ez, double cosYaw, double sinYaw);

// Positive when the face (normal axis, sign +1 at the box's larger coordinate)
// points towards the viewer; faces are drawn only then.
double facingValue(Axis axis, int sign, double cosYaw, double sinYaw);
inline bool isFaceVisible(Axis axis, int sign, double cosYaw, double sinYaw) {
  return facingValue(axis, sign, cosYaw, sinYaw) > 0;
}

}  // namespace boxvane::views
