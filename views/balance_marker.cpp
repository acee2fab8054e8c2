/*
 * Paints a scaled plan view into whatever rectangle the caller gives. paintBalanceMarker takes the
 * box from balanceOutline and derives its pen widths, band and dot size from that box's height. It
 * layers band, guides, outline and door edge, then puts the dot on top where balanceDotPosition
 * places it in the same box.
 */
#include "views/balance_marker.h"

#include <algorithm>

#include <QPen>

namespace boxvane::views {

QRectF balanceOutline(const QRectF& area, double lengthMm, double widthMm) {
  // Some breadth even for a very long, narrow hold, so the dot stays readable.
  const double aspect =
      lengthMm > 0 && widthMm > 0 ? std::clamp(widthMm / lengthMm, 0.18, 1.0) : 0.3;
  // Fitted to the width first, then to the height if that came out too tall. A 12000 by 2400 hold
  // has aspect 0.2: in a 300 by 50 area it starts as 300 by 60 and ends as 250 by 50.
  double w = area.width();
  double h = w * aspect;
  if (h > area.height()) {
    h = area.height();
    w = h / aspect;
  }
  return QRectF(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
}

QPointF balanceDotPosition(const QRectF& outline, const CentreOfGravity& centre) {
  const double fx = std::clamp(centre.xPercent / 100, 0.0, 1.0);
  const double fy = std::clamp(centre.yPercent / 100, 0.0, 1.0);
  // Qt's y grows downward while yPercent counts upward, hence the subtraction from the bottom.
  return {outline.left() + fx * outline.width(), outline.bottom() - fy * outline.height()};
}

void paintBalanceMarker(QPainter& painter, const QRectF& area, double lengthMm, double widthMm,
                        const WeightDistribution& d, const BalanceMarkerColours& colours) {
  const QRectF box = balanceOutline(area, lengthMm, widthMm);
  const double unit = std::max(1.0, box.height() / 30);  // scales pens for print
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // The band of ±5 % of the width around the centre line.
  QColor band = colours.guide;
  band.setAlphaF(band.alphaF() * 0.35);
  const double halfBand = box.height() * kMaxCrossOffsetShare;
  painter.fillRect(QRectF(box.left(), box.center().y() - halfBand, box.width(), 2 * halfBand),
                   band);

  QPen guide(colours.guide, unit * 0.8, Qt::DashLine);
  painter.setPen(guide);
  painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
  painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));

  // An inherited brush would fill the rectangle and hide the band and guides.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colours.outline, unit));
  painter.drawRect(box);
  // The door end.
  painter.setPen(QPen(colours.outline, unit * 3, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(box.right(), box.top()), QPointF(box.right(), box.bottom()));

  // Without a centre the plan is drawn with no dot.
  if (d.centre) {
    const QPointF dot = balanceDotPosition(box, *d.centre);
    const QColor fill = d.offBalance() ? colours.warning : colours.dot;
    const double r = std::max(3.0, box.height() * 0.14);
    painter.setPen(QPen(colours.outline, unit * 0.8));
    painter.setBrush(fill);
    painter.drawEllipse(dot, r, r);
  }
  painter.restore();
}

}  // namespace boxvane::views
