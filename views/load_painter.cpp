/*
 * Draws one container load in a fixed order: the container's wire frame, then the door label, then
 * the box faces, so that the faces cover the lines behind them. paint() turns the scene and the
 * inputs into a SceneDrawing on each call, and the helpers for container, label and faces only
 * transfer that result to the QPainter. differsFrom() compares inputs without drawing anything,
 * which lets a canvas keep its old picture.
 */
#include "views/load_painter.h"

#include <QFontMetricsF>
#include <QPolygonF>

#include "views/ui_fonts.h"
#include "views/view_texts.h"
#include "views/view_theme.h"

namespace boxvane::views {
namespace {

constexpr int kEmptyTextPx = 13;
constexpr int kDoorLabelPx = 10;

QPointF toQt(Point2 p) { return {p.x, p.y}; }

void paintEmpty(QPainter& painter, const QSizeF& size, const SceneColours& colours) {
  painter.setFont(uiFont(kEmptyTextPx));
  painter.setPen(toQColor(colours.emptyText));
  painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, QString::fromUtf8(kEmptyLoadText));
}

void paintContainer(QPainter& painter, const SceneDrawing& d) {
  const auto& c = d.containerCorners;
  painter.setPen(QPen(toQColor(d.colours.containerEdge), kContainerEdgePx));
  painter.setBrush(Qt::NoBrush);
  const QPointF floor[] = {toQt(c[0]), toQt(c[1]), toQt(c[2]), toQt(c[3])};
  const QPointF roof[] = {toQt(c[4]), toQt(c[5]), toQt(c[6]), toQt(c[7])};
  painter.drawPolygon(floor, 4);
  painter.drawPolygon(roof, 4);
  for (int i = 0; i < 4; ++i) painter.drawLine(toQt(c[i]), toQt(c[i + 4]));
}

void paintDoorLabel(QPainter& painter, const SceneDrawing& d) {
  const QFont font = uiFont(kDoorLabelPx);
  const QString text = QString::fromUtf8(kDoorLabel);
  const QFontMetricsF metrics(font);
  const QSizeF box(metrics.horizontalAdvance(text), metrics.height());
  // Centred over the anchor and lifted above it: a text 40 wide and 12 high anchored at (100, 50)
  // starts at x = 80, and its lower edge ends kDoorLabelGapPx above y = 50.
  const QPointF topLeft(d.doorAnchor.x - box.width() / 2,
                        d.doorAnchor.y - box.height() - kDoorLabelGapPx);
  painter.setFont(font);
  painter.setPen(toQColor(d.colours.doorLabel));
  painter.drawText(QRectF(topLeft, box), Qt::AlignLeft | Qt::AlignTop, text);
}

void paintFaces(QPainter& painter, const SceneDrawing& d) {
  const QPen thin(toQColor(d.colours.thinEdge), kThinEdgePx);
  const QPen highlighted(toQColor(d.colours.highlightEdge), kHighlightEdgePx);
  QPointF corners[4];
  // haveFill is needed because 0 may itself be a fill value; lastEdge needs no such flag, since
  // the thin pen is set before the loop.
  Argb lastFill = 0;
  bool haveFill = false;
  EdgeStyle lastEdge = EdgeStyle::thin;
  painter.setPen(thin);
  // Faces are painted in list order and a later one covers an earlier one where they overlap, so
  // the list must arrive sorted back to front.
  for (const DrawnFace& f : d.faces) {
    // Pens and brushes are set only when they change: most neighbours share them.
    if (!haveFill || f.face.fill != lastFill) {
      painter.setBrush(toQColor(f.face.fill));
      lastFill = f.face.fill;
      haveFill = true;
    }
    if (f.edge != lastEdge) {
      painter.setPen(f.edge == EdgeStyle::highlighted ? highlighted : thin);
      lastEdge = f.edge;
    }
    for (int i = 0; i < 4; ++i) corners[i] = toQt(f.face.corners[i]);
    painter.drawPolygon(corners, 4);
  }
}

}  // namespace

LoadPainter::LoadPainter(std::shared_ptr<const ContainerLoad> load,
                         std::shared_ptr<const LoadScene> scene, SceneInputs inputs)
    : load_(std::move(load)), scene_(std::move(scene)), inputs_(std::move(inputs)) {}

void LoadPainter::paint(QPainter& painter, const QSizeF& size) const {
  const SceneDrawing drawing = scene_ ? drawScene(*scene_, inputs_, size.width(), size.height())
                                      : SceneDrawing{};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (drawing.empty) {
    paintEmpty(painter, size, sceneColours(inputs_.darkTheme));
  } else {
    paintContainer(painter, drawing);
    paintDoorLabel(painter, drawing);
    paintFaces(painter, drawing);
  }
  painter.restore();
}

bool LoadPainter::differsFrom(const LoadPainter& previous) const {
  const SceneInputs& a = inputs_;
  const SceneInputs& b = previous.inputs_;
  // Loads are compared by pointer, so an equal load in a new object still counts as different. The
  // scene is not compared, so one load object must keep to one scene.
  return load_ != previous.load_ || a.yaw != b.yaw || a.zoom != b.zoom || a.pan != b.pan ||
         a.heightLimitMm != b.heightLimitMm || a.darkTheme != b.darkTheme ||
         a.hideOthers != b.hideOthers || !sameSequences(a.visibleSequences, b.visibleSequences);
}

}  // namespace boxvane::views
