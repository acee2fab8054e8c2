#include "screens/widgets/chip.h"

namespace boxvane::screens {

ChoiceChip::ChoiceChip(const QString& label, QWidget* parent) : QPushButton(label, parent) {
  setProperty("chip", true);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
}

}  // namespace boxvane::screens
