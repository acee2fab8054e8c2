/*
 * Turns mouse drags into horizontal steps for its owner without resizing anything itself. A left
 * press starts a drag, each move reports the distance since the last one, and the release reports
 * the end once.
 */
#include "screens/shell/panel_splitter.h"

#include <QMouseEvent>
#include <QPainter>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

PanelSplitter::PanelSplitter(std::function<void(double)> onDrag, std::function<void()> onDragEnd,
                             QWidget* parent)
    : QWidget(parent), onDrag_(std::move(onDrag)), onDragEnd_(std::move(onDragEnd)) {
  setObjectName(QStringLiteral("panelSplitter"));
  setFixedWidth(kSplitterWidth);
  setCursor(Qt::SplitHCursor);
  setToolTip(QStringLiteral("拖拽调整左右宽度"));
}

void PanelSplitter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(coloursOf(this).outline);
  const QRectF grip((width() - 2) / 2.0, (height() - 44) / 2.0, 2, 44);
  p.drawRoundedRect(grip, 1, 1);
}

void PanelSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Screen coordinates: the strip itself moves while it is dragged.
  lastX_ = event->globalPosition().x();
}

void PanelSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const double x = event->globalPosition().x();
  // Steps are relative: moving from 400 to 406 and then to 403 reports 6 and -3.
  const double dx = x - lastX_;
  lastX_ = x;
  // Purely vertical moves report nothing, and an empty callback is allowed.
  if (dx != 0 && onDrag_) onDrag_(dx);
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing another button leaves the drag running.
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  if (onDragEnd_) onDragEnd_();
}

}  // namespace boxvane::screens
