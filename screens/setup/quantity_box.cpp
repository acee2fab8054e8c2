/*
 * Paints a clickable box with a number above a small caption. setTexts() stores the strings and
 * asks for a repaint; paintEvent() draws them from the stored state and the theme's current
 * colours. Clicks come from QAbstractButton, so the owner connects to its signals.
 */
#include "screens/setup/quantity_box.h"

#include <QPainter>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

QuantityBox::QuantityBox(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("quantityBox"));
  setFixedSize(52, 40);
  setCursor(Qt::PointingHandCursor);
}

void QuantityBox::setTexts(const QString& main, const QString& caption, bool emphasised) {
  main_ = main;
  caption_ = caption;
  emphasised_ = emphasised;
  update();
}

void QuantityBox::paintEvent(QPaintEvent*) {
  const ThemeColours& colours = coloursOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(underMouse() ? colours.primary : colours.outline, 1));
  painter.setBrush(Qt::NoBrush);
  // A 1-px pen is centred on its path, so the half-pixel inset keeps the outline whole and sharp
  // inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

  QFont mainFont = font();
  mainFont.setPixelSize(14);
  mainFont.setBold(emphasised_);
  painter.setFont(mainFont);
  painter.setPen(emphasised_ ? colours.text : colours.secondaryText);
  // The number gets the upper three fifths and the caption the rest: at height 40 this area covers
  // 22 px from y = 2, and the caption starts at y = 24. A number wider than 48 px is elided.
  const QRect top(2, 2, width() - 4, height() * 3 / 5 - 2);
  painter.drawText(top, Qt::AlignHCenter | Qt::AlignBottom,
                   QFontMetrics(mainFont).elidedText(main_, Qt::ElideRight, top.width()));

  QFont tiny = font();
  tiny.setPixelSize(9);
  painter.setFont(tiny);
  painter.setPen(colours.secondaryText);
  const QRect bottom(1, height() * 3 / 5, width() - 2, height() * 2 / 5 - 2);
  painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, caption_);
}

}  // namespace boxvane::screens
