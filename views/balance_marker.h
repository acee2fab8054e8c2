#pragma once
// The plan view of a container seen from above, with its centre lines, the
// band the centre of gravity should stay in across the width, the door end
// drawn heavier, and a dot at the centre of gravity. Used by the result
// panel and by the printed report, so it paints into any rectangle.

#include <QColor>
#include <QPainter>
#include <QRectF>

#include "model/weight_distribution.h"

namespace boxvane::views {

struct BalanceMarkerColours {
  QColor outline;
  QColor guide;  // centre lines and the allowed band
  QColor dot;
  QColor warning;  // the dot when the load is off balance
};

// The container outline fitted into `area` (aspect kept; length along x to
// the right, the door at the right end, y upward).
QRectF balanceOutline(const QRectF& area, double lengthMm, double widthMm);
// Where the dot goes for a centre of gravity inside `outline`.
QPointF balanceDotPosition(const QRectF& outline, const CentreOfGravity& centre);

void paintBalanceMarker(QPainter& painter, const QRectF& area, double lengthMm, double widthMm,
                        const WeightDistribution& d, const BalanceMarkerColours& colours);

}  // namespace boxvane::views
