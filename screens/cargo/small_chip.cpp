/*
 * Draws a label's text on a rounded patch in theme colours and derives its width from that text;
 * the fixed size policy keeps layouts from stretching or squeezing it.
 */
#include "screens/cargo/small_chip.h"

#include <QPainter>

#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

constexpr int kPadX = 7;
constexpr int kHeight = 20;

}  // namespace

SmallChip::SmallChip(const QString& text, QWidget* parent) : QLabel(text, parent) {
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SmallChip::sizeHint() const {
  // The padding counts on both sides: text 30 px wide gives a chip of 44 x 20 px.
  return {fontMetrics().horizontalAdvance(text()) + 2 * kPadX, kHeight};
}

// QLabel's own painting is not called, so the text is drawn here, after the patch that would
// otherwise cover it.
void SmallChip::paintEvent(QPaintEvent*) {
  const ThemeColours& colours = coloursOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.primaryContainer);
  painter.drawRoundedRect(rect(), 6, 6);
  painter.setPen(colours.onPrimaryContainer);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace boxvane::screens
