#include "screens/shell/chip_strip.h"

#include <QEvent>
#include <QScrollBar>

namespace boxvane::screens {

ChipStrip::ChipStrip(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::NoFrame);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ChipStrip::setStrip(QWidget* strip) {
  setWidget(strip);
  strip->installEventFilter(this);
  fitHeight();
}

bool ChipStrip::overflows() const {
  return widget() != nullptr && widget()->sizeHint().width() > width();
}

void ChipStrip::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fitHeight();
}

bool ChipStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::LayoutRequest) fitHeight();
  return QScrollArea::eventFilter(watched, event);
}

void ChipStrip::fitHeight() {
  const int chips = widget() != nullptr ? widget()->sizeHint().height() : 0;
  const int bar = overflows() ? horizontalScrollBar()->sizeHint().height() : 0;
  if (height() != chips + bar || minimumHeight() != chips + bar) setFixedHeight(chips + bar);
}

}  // namespace boxvane::screens
