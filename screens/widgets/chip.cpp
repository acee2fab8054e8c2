/*
 * A checkable button whose size hint already allows for demi-bold text, whatever its state.
 */
#include "screens/widgets/chip.h"

#include <QFontMetrics>
#include <algorithm>

namespace boxvane::screens {

ChoiceChip::ChoiceChip(const QString& label, QWidget* parent) : QPushButton(label, parent) {
  setProperty("chip", true);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
}

QSize ChoiceChip::sizeHint() const {
  QSize size = QPushButton::sizeHint();
  QFont bold = font();
  bold.setWeight(QFont::DemiBold);
  // If the text takes 40 px in the current face and 44 px in demi-bold, the hint grows by 4; it
  // never shrinks.
  const int extra =
      QFontMetrics(bold).horizontalAdvance(text()) - fontMetrics().horizontalAdvance(text());
  size.setWidth(size.width() + std::max(0, extra));
  return size;
}

}  // namespace boxvane::screens
