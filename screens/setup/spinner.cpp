/*
 * Animates a button's icon: a timer advances an angle, and each tick paints an arc into a new
 * pixmap that replaces the icon. stop() halts the timer but leaves the last frame in place, so the
 * caller must set the icon it wants next.
 */
#include "screens/setup/spinner.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>

namespace boxvane::screens {
namespace {

constexpr int kSize = 18;
constexpr int kFrameMs = 50;
constexpr int kStepDegrees = 30;

}  // namespace

ButtonSpinner::ButtonSpinner(QAbstractButton* button, QColor colour)
    : QObject(button), button_(button), colour_(colour) {
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // Twelve steps of 30 degrees make a turn, 600 ms at 50 ms each; 330 wraps to 0.
    angle_ = (angle_ + kStepDegrees) % 360;
    drawFrame();
  });
}

void ButtonSpinner::start() {
  // A repeated start() must not throw a turning arc back to angle 0.
  if (timer_.isActive()) return;
  angle_ = 0;
  drawFrame();
  timer_.start();
}

void ButtonSpinner::stop() { timer_.stop(); }

void ButtonSpinner::drawFrame() {
  QPixmap pixmap(kSize * 2, kSize * 2);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour_, 4, Qt::SolidLine, Qt::RoundCap));
    // A three-quarter arc turning clockwise; Qt counts sixteenths of a degree.
    painter.drawArc(QRectF(4, 4, kSize * 2 - 8, kSize * 2 - 8), -angle_ * 16, 270 * 16);
  }
  // Set after painting, so the coordinates above count raw pixels: 36 across, shown as 18 logical
  // ones.
  pixmap.setDevicePixelRatio(2);
  button_->setIcon(QIcon(pixmap));
  button_->setIconSize(QSize(kSize, kSize));
}

}  // namespace boxvane::screens
