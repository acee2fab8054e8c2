#include "views/load_canvas.h"

#include <cmath>

#include <QHelpEvent>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QToolTip>
#include <QTouchEvent>
#include <QWheelEvent>

namespace boxvane::views {
namespace {

struct TouchShape {
  QPointF focal;
  double spread = 0;  // mean distance of the points from the focal point
};

TouchShape shapeOf(const QList<QEventPoint>& points) {
  TouchShape shape;
  if (points.isEmpty()) return shape;
  for (const QEventPoint& p : points) shape.focal += p.position();
  shape.focal /= points.size();
  for (const QEventPoint& p : points) {
    const QPointF d = p.position() - shape.focal;
    shape.spread += std::hypot(d.x(), d.y());
  }
  shape.spread /= points.size();
  return shape;
}

}  // namespace

LoadCanvas::LoadCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName("loadCanvas");
  setAttribute(Qt::WA_AcceptTouchEvents);
  setFocusPolicy(Qt::ClickFocus);
  setMinimumSize(80, 80);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LoadCanvas::setPainter(LoadPainter painter) {
  const bool changed = !painter_ || painter.differsFrom(*painter_);
  painter_ = std::move(painter);
  if (changed) {
    cacheValid_ = false;
    update();
  }
}

void LoadCanvas::paintEvent(QPaintEvent*) {
  if (!painter_) return;
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // Painting thousands of boxes is costly; exposes reuse the last picture.
  if (!cacheValid_ || cache_.size() != pixels || cache_.devicePixelRatio() != ratio) {
    cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(Qt::transparent);
    QPainter p(&cache_);
    painter_->paint(p, QSizeF(size()));
    cacheValid_ = true;
    ++paintCount_;
  }
  QPainter p(this);
  p.drawImage(QPointF(0, 0), cache_);
}

namespace {

bool isPanButton(Qt::MouseButton button) {
  return button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

void LoadCanvas::mousePressEvent(QMouseEvent* event) {
  if (isPanButton(event->button())) {
    panFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  emit gestureStarted(event->position());
}

void LoadCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (panFrom_ && (event->buttons() & (Qt::RightButton | Qt::MiddleButton))) {
    const QPointF moved = event->position() - *panFrom_;
    panFrom_ = event->position();
    if (!moved.isNull()) emit panned(moved.x(), moved.y());
    return;
  }
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  emit gestureUpdated(event->position(), 1, 1.0);
}

void LoadCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (isPanButton(event->button())) {
    panFrom_.reset();
    unsetCursor();
    return;
  }
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  emit gestureEnded();
}

namespace {

// Inside a page that scrolls (the stacked plan page of a small window), a
// wheel turn passing over the picture is meant for the page: its nearest
// scroll area that can scroll.
QAbstractScrollArea* scrollingPage(const QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(p);
    if (area && area->verticalScrollBar()->maximum() > 0) return area;
  }
  return nullptr;
}

}  // namespace

void LoadCanvas::wheelEvent(QWheelEvent* event) {
  // There the wheel zooms once the picture has been clicked (or with Ctrl).
  // The turn goes straight to the page: a scroll area in between that has
  // nothing to scroll would otherwise swallow it.
  if (!hasFocus() && !(event->modifiers() & Qt::ControlModifier)) {
    if (QAbstractScrollArea* page = scrollingPage(this)) {
      QWidget* viewport = page->viewport();
      QWheelEvent forwarded(mapTo(viewport, event->position()), event->globalPosition(),
                            event->pixelDelta(), event->angleDelta(), event->buttons(),
                            event->modifiers(), event->phase(), event->inverted(),
                            event->source());
      QCoreApplication::sendEvent(viewport, &forwarded);
      event->accept();
      return;
    }
  }
  // Qt counts a turn away from the user as positive; the camera wants the
  // scroll direction, where towards the user is positive.
  const QPoint delta = event->angleDelta().isNull() ? event->pixelDelta() : event->angleDelta();
  if (delta.y() == 0 && delta.x() == 0) return;
  emit wheelScrolled(-delta.y());
  event->accept();
}

bool LoadCanvas::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return handleTouch(static_cast<QTouchEvent*>(event));
    case QEvent::NativeGesture:
      return handleNativeGesture(static_cast<QNativeGestureEvent*>(event));
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      const QString tip = tipAt(help->pos());
      if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
      } else {
        QToolTip::showText(help->globalPos(), tip, this);
      }
      return true;
    }
    default:
      break;
  }
  return QWidget::event(event);
}

// Trackpad pinches count as a two-pointer gesture; their zoom steps are
// relative to the previous one, so they are multiplied up.
bool LoadCanvas::handleNativeGesture(QNativeGestureEvent* event) {
  switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
      nativeScale_ = 1;
      emit gestureStarted(event->position());
      return true;
    case Qt::ZoomNativeGesture:
      nativeScale_ *= 1 + event->value();
      emit gestureUpdated(event->position(), 2, nativeScale_);
      return true;
    case Qt::EndNativeGesture:
      emit gestureEnded();
      return true;
    default:
      return QWidget::event(event);
  }
}

bool LoadCanvas::handleTouch(QTouchEvent* event) {
  const QList<QEventPoint> points = event->points();
  QList<QEventPoint> down;
  for (const QEventPoint& p : points) {
    if (p.state() != QEventPoint::Released) down.append(p);
  }
  const TouchShape shape = shapeOf(down);
  if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel ||
      down.isEmpty()) {
    touchPoints_ = 0;
    emit gestureEnded();
  } else if (event->type() == QEvent::TouchBegin || down.size() != touchPoints_) {
    // A finger added or lifted starts the gesture again from the current shape.
    touchPoints_ = static_cast<int>(down.size());
    touchStartSpread_ = shape.spread;
    emit gestureStarted(shape.focal);
  } else {
    const double scale = touchStartSpread_ > 0 ? shape.spread / touchStartSpread_ : 1.0;
    emit gestureUpdated(shape.focal, touchPoints_, scale);
  }
  event->accept();
  return true;
}

}  // namespace boxvane::views
