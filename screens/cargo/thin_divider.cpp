/*
 * Paints a line that widens with its layout and looks up its colour at each paint instead of
 * storing it.
 */
#include "screens/cargo/thin_divider.h"

#include <QPainter>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

ThinDivider::ThinDivider(QWidget* parent) : QWidget(parent) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThinDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), coloursOf(this).cardOutline);
}

}  // namespace boxvane::screens
