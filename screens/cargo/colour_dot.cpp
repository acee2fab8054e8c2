/*
 * Paints a fixed-size rounded square in one colour, given at construction and replaceable through
 * setColour().
 */
#include "screens/cargo/colour_dot.h"

#include <QPainter>

namespace boxvane::screens {

ColourDot::ColourDot(std::uint32_t argb, int size, double radius, QWidget* parent)
    : QWidget(parent), argb_(argb), radius_(radius) {
  setFixedSize(size, size);
}

void ColourDot::setColour(std::uint32_t argb) {
  // An unchanged colour needs no repaint.
  if (argb == argb_) return;
  argb_ = argb;
  update();
}

void ColourDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The cargo's own colour is data, not a theme colour.
  painter.setBrush(QColor::fromRgba(argb_));
  painter.drawRoundedRect(rect(), radius_, radius_);
}

}  // namespace boxvane::screens
