/*
 * A QFrame without a frame shape, tagged `card` so the style sheet can paint it.
 */
#include "screens/widgets/card.h"

namespace boxvane::screens {

Card::Card(QWidget* parent) : QFrame(parent) {
  setProperty("card", true);
  setFrameShape(QFrame::NoFrame);
  setAttribute(Qt::WA_StyledBackground, true);
}

}  // namespace boxvane::screens
