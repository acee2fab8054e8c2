#pragma once
// The drawing area of the 3D view: paints the current LoadPainter (keeping
// the picture until the painter's inputs or the size change) and reports
// pointer input as gestures; it holds no camera of its own.

#include <functional>
#include <optional>

#include <QImage>
#include <QPointF>
#include <QWidget>

class QNativeGestureEvent;
class QTouchEvent;

#include "views/load_painter.h"

namespace boxvane::views {

class LoadCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit LoadCanvas(QWidget* parent = nullptr);

  // Repaints only when the new painter differs from the one shown.
  void setPainter(LoadPainter painter);
  const std::optional<LoadPainter>& painter() const { return painter_; }
  // Times the picture was painted afresh; lets tests see that unchanged
  // inputs cost no paint.
  int paintCount() const { return paintCount_; }
  // The tooltip for a point of the canvas; an empty text shows none.
  using TipAt = std::function<QString(QPointF)>;
  void setTipAt(TipAt tipAt) { tipAt_ = std::move(tipAt); }
  QString tipAt(QPointF point) const { return tipAt_ ? tipAt_(point) : QString(); }

 signals:
  void gestureStarted(QPointF focal);
  void gestureUpdated(QPointF focal, int pointerCount, double scale);
  void gestureEnded();
  // Positive: scrolled towards the user (zoom out).
  void wheelScrolled(double deltaY);
  // A right or middle drag moved by (dx, dy) pixels since its last report.
  void panned(double dx, double dy);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool handleTouch(QTouchEvent* event);
  bool handleNativeGesture(QNativeGestureEvent* event);

  std::optional<LoadPainter> painter_;
  QImage cache_;
  bool cacheValid_ = false;
  int paintCount_ = 0;
  double touchStartSpread_ = 0;
  int touchPoints_ = 0;
  double nativeScale_ = 1;
  std::optional<QPointF> panFrom_;
  TipAt tipAt_;
};

}  // namespace boxvane::views
