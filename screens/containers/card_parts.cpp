/*
 * Paints three small widgets by hand: a coloured bar, a line and a text badge. The bar keeps the
 * colour it was given, while the line and the badge look theirs up through coloursOf at each
 * paint.
 */
#include "screens/containers/card_parts.h"

#include <QPainter>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

TypeBar::TypeBar(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  setFixedSize(4, 38);
}

void TypeBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  painter.drawRoundedRect(rect(), 2, 2);
}

Divider::Divider(QWidget* parent) : QWidget(parent) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), coloursOf(this).cardOutline);
}

Badge::Badge(const QString& text, QWidget* parent) : QLabel(text, parent) {
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  setAlignment(Qt::AlignCenter);
}

QSize Badge::sizeHint() const {
  // The local variable hides the method of the same name, hence this->text().
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  // Leaves 6 px left and right and 2 px above and below: text of 30 x 13 px makes a badge of 42 x
  // 17 px.
  return {text.width() + 12, text.height() + 4};
}

// Replaces QLabel's painting, so the fill has to come before the text.
void Badge::paintEvent(QPaintEvent*) {
  const ThemeColours& colours = coloursOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.primaryContainer);
  painter.drawRoundedRect(rect(), 6, 6);
  painter.setPen(colours.onPrimaryContainer);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace boxvane::screens
