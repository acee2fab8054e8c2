#include "screens/cargo/orientation_sketch.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

// Sketch lengths of the carton's edges in pixels: all different, so every
// orientation has its own outline.
double edgePx(BoxEdge edge) {
  switch (edge) {
    case BoxEdge::length: return 18;
    case BoxEdge::width: return 11;
    case BoxEdge::height: return 7;
  }
  return 0;
}

// The receding axis is drawn at 45 degrees, shortened by half.
constexpr double kRecede = 0.5 * 0.7071;

}  // namespace

OrientationSketch::OrientationSketch(OrientationId orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  setObjectName(QStringLiteral("orientationSketch"));
  setFixedSize(34, 26);
}

void OrientationSketch::paintEvent(QPaintEvent*) {
  const OrientationInfo& o = info(orientation_);
  const double dx = edgePx(o.depth), dy = edgePx(o.across) * kRecede, dz = edgePx(o.vertical);
  // Bottom-left front corner, placed so the whole sketch is centred.
  const double w = dx + dy, h = dz + dy;
  const QPointF p0((width() - w) / 2, (height() + h) / 2);
  const QPointF x(dx, 0), y(dy, -dy), z(0, -dz);

  const ThemeColours& c = coloursOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor front = c.primary;
  front.setAlphaF(0.35);
  QColor top = c.primary;
  top.setAlphaF(0.18);
  QColor side = c.primary;
  side.setAlphaF(0.5);
  const QPen thin(c.secondaryText, 1);
  painter.setPen(thin);
  const auto face = [&painter](QPointF a, QPointF b, QPointF d, const QColor& fill) {
    const QPointF corners[] = {a, b, b + d - a, d};
    painter.setBrush(fill);
    painter.drawPolygon(corners, 4);
  };
  face(p0, p0 + x, p0 + z, front);
  face(p0 + z, p0 + z + x, p0 + z + y, top);
  face(p0 + x, p0 + x + y, p0 + x + z, side);

  // The carton's length edges that can be seen.
  QPen bold(c.primary, 2.2);
  bold.setCapStyle(Qt::RoundCap);
  painter.setPen(bold);
  const auto edge = [&painter](QPointF a, QPointF b) { painter.drawLine(a, b); };
  if (o.depth == BoxEdge::length) {
    edge(p0, p0 + x);
    edge(p0 + z, p0 + z + x);
  } else if (o.across == BoxEdge::length) {
    edge(p0 + x, p0 + x + y);
    edge(p0 + x + z, p0 + x + z + y);
  } else {
    edge(p0, p0 + z);
    edge(p0 + x, p0 + x + z);
  }
}

}  // namespace boxvane::screens
