/*
 * Scrolls a row of chips sideways and fits its own height to them, with room for the scroll bar
 * when they overflow. Resizes and the strip's layout events refit the height and queue a reveal,
 * which scrolls the selected chip into view once the layout has settled.
 */
#include "screens/shell/chip_strip.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <algorithm>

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
  // The old strip is deleted with its chips, so a selection must be made again after each new
  // strip.
  selected_ = nullptr;
  fitHeight();
}

void ChipStrip::setSelected(QWidget* chip) {
  selected_ = chip;
  reveal();
  revealSoon();
}

bool ChipStrip::overflows() const {
  return widget() != nullptr && widget()->sizeHint().width() > width();
}

void ChipStrip::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fitHeight();
  revealSoon();
}

bool ChipStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget()) {
    if (event->type() == QEvent::LayoutRequest) fitHeight();
    // Filters see these before the strip's layout moves the chips.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize ||
        event->type() == QEvent::Show) {
      revealSoon();
    }
  }
  // QScrollArea watches the strip through this same filter to update its scroll bars, so the event
  // must be passed on.
  return QScrollArea::eventFilter(watched, event);
}

void ChipStrip::revealSoon() {
  // A burst of layout events leads to one queued reveal.
  if (revealPending_) return;
  revealPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        revealPending_ = false;
        reveal();
      },
      Qt::QueuedConnection);
}

void ChipStrip::reveal() {
  QWidget* strip = widget();
  // A chip that is gone or not a direct child of the strip has no position in the strip's
  // coordinates to scroll to.
  if (strip == nullptr || selected_ == nullptr || selected_->parentWidget() != strip) return;
  if (strip->layout() != nullptr) strip->layout()->activate();
  QScrollBar* bar = horizontalScrollBar();
  const QRect chip = selected_->geometry();
  const int seen = viewport()->width();
  // The first chip (or any that fits from the start) keeps the row at its
  // start, so nothing opens scrolled sideways.
  int value = bar->value();
  if (chip.right() < seen) {
    value = 0;
  } else if (chip.left() < value) {
    value = chip.left();
  } else if (chip.right() >= value + seen) {
    // right() is the chip's last pixel, hence the + 1. With 300 px in view and a chip at 350 to
    // 429, the value becomes 130 and pixels 130 to 429 show.
    value = chip.right() + 1 - seen;
  }
  bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

void ChipStrip::fitHeight() {
  const int chips = widget() != nullptr ? widget()->sizeHint().height() : 0;
  const int bar = overflows() ? horizontalScrollBar()->sizeHint().height() : 0;
  // Setting the height only on a difference avoids needless layout rounds. The minimum is compared
  // too, since the height may match before it was ever fixed.
  if (height() != chips + bar || minimumHeight() != chips + bar) setFixedHeight(chips + bar);
}

}  // namespace boxvane::screens
