/*
 * Fills its whole area with one half-transparent colour, looked up from the theme at each paint
 * rather than stored; QFrame's own painting is not called.
 */
#include "screens/setup/tinted_strip.h"

#include <QPainter>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

TintedStrip::TintedStrip(QWidget* parent) : QFrame(parent) { setMinimumHeight(36); }

void TintedStrip::paintEvent(QPaintEvent*) {
  const ThemeColours& colours = coloursOf(this);
  QPainter painter(this);
  QColor tint = colours.primaryContainer;
  tint.setAlphaF(0.5f);
  painter.fillRect(rect(), tint);
}

}  // namespace boxvane::screens
