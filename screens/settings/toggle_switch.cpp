/*
 * Paints a checkable button as a switch. QAbstractButton handles clicks, keys and the checked
 * state, and paintEvent() draws that state without animation.
 */
#include "screens/settings/toggle_switch.h"

#include <QPainter>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  const ThemeColours& colours = coloursOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (!isEnabled()) painter.setOpacity(0.4);
  // The 1 px inset leaves room for the outline: 44 by 24 gives a track of 42 by 22 and a radius of
  // 11.
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  const qreal radius = track.height() / 2;
  painter.setPen(isChecked() ? Qt::NoPen : QPen(colours.outline, 1.5));
  painter.setBrush(isChecked() ? colours.primary : colours.mutedSurface);
  painter.drawRoundedRect(track, radius, radius);

  // On that track the knob is 16 px wide when on and 12 px when off.
  const qreal knob = isChecked() ? track.height() - 6 : track.height() - 10;
  const qreal centreX = isChecked() ? track.right() - radius : track.left() + radius;
  painter.setPen(Qt::NoPen);
  painter.setBrush(isChecked() ? colours.onPrimary : colours.outline);
  painter.drawEllipse(QPointF(centreX, track.center().y()), knob / 2, knob / 2);
}

}  // namespace boxvane::screens
