/*
 * Draws a 270-degree arc that a 16 ms timer turns by 6 degrees a tick, so a turn takes 60 ticks,
 * about a second. The show and hide events start and stop that timer.
 */
#include "screens/widgets/busy_indicator.h"

#include <QPainter>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

BusyIndicator::BusyIndicator(int diameter, QWidget* parent) : QWidget(parent) {
  setFixedSize(diameter, diameter);
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, [this] {
    angle_ = (angle_ + 6) % 360;
    update();
  });
}

void BusyIndicator::showEvent(QShowEvent*) { timer_.start(); }
void BusyIndicator::hideEvent(QHideEvent*) { timer_.stop(); }

void BusyIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double stroke = std::max(3.0, width() / 10.0);
  // The pen reaches half its width past the ring, so the inset keeps the arc inside the widget.
  const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
  QPen pen(coloursOf(this).primary, stroke);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  // Qt angles: sixteenths of a degree, counter-clockwise; this turns clockwise.
  p.drawArc(ring, -angle_ * 16, 270 * 16);
}

}  // namespace boxvane::screens
