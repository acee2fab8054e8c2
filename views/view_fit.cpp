#include "views/view_fit.h"

#include <algorithm>
#include <cmath>

#include "views/view_camera.h"

namespace boxvane::views {
namespace {

constexpr double kFitMarginPx = 20;

struct Extent {
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  void add(Point2 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
};

// Every corner of the box low..high (centred coordinates) at unit scale.
void addBox(Extent& e, const ViewProjection& unit, double lx, double ly, double lz, double hx,
            double hy, double hz) {
  for (const double x : {lx, hx}) {
    for (const double y : {ly, hy}) {
      for (const double z : {lz, hz}) e.add(unit.projectCentred(x, y, z));
    }
  }
}

// Twice the signed area of the triangle a, b, p: which side of ab p is on.
double side(Point2 a, Point2 b, Point2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Faces are convex quadrilaterals (parallelograms or, edge-on, lines).
bool insideFace(const BoxFace& face, Point2 p) {
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const double s = side(face.corners[i], face.corners[(i + 1) % 4], p);
    anyPositive = anyPositive || s > 0;
    anyNegative = anyNegative || s < 0;
  }
  return !(anyPositive && anyNegative);
}

}  // namespace

ViewFit fitView(const LoadScene& scene, double yaw, double width, double height) {
  const double l = scene.lengthMm(), w = scene.widthMm(), h = scene.heightMm();
  if (scene.isEmpty()) return {};
  const ViewProjection unit(l, w, h, yaw, 1, {0, 0});
  Extent e;
  addBox(e, unit, -l / 2, -w / 2, -h / 2, l / 2, w / 2, h / 2);
  // Boxes lie inside the container in a valid plan; counting them keeps the
  // frame right for one that does not.
  for (const SceneBox& b : scene.boxes()) {
    addBox(e, unit, b.lowX, b.lowY, b.lowZ, b.highX, b.highY, b.highZ);
  }
  const double spanX = e.maxX - e.minX, spanY = e.maxY - e.minY;
  const double base = fitScale(l, w, h, width, height);
  if (!(spanX > 0) || !(spanY > 0) || !(base > 0)) return {};
  const double scale = std::min((width - 2 * kFitMarginPx) / spanX,
                                (height - 2 * kFitMarginPx) / spanY);
  if (!(scale > 0) || !std::isfinite(scale)) return {};
  ViewFit fit;
  fit.zoom = std::clamp(scale / base, kMinZoom, kMaxZoom);
  const double s = fit.zoom * base;
  fit.pan = {-s * (e.minX + e.maxX) / 2, -s * (e.minY + e.maxY) / 2};
  return fit;
}

std::optional<int> boxAt(const SceneDrawing& drawing, Point2 point) {
  // Later faces are painted over earlier ones.
  for (auto it = drawing.faces.rbegin(); it != drawing.faces.rend(); ++it) {
    if (insideFace(it->face, point)) return it->sequence;
  }
  return std::nullopt;
}

}  // namespace boxvane::views
