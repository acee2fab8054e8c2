#pragma once
// One turn of the mouse wheel over the middle of a widget, delivered as the
// window system would (spontaneous), so that Qt passes it up the parents
// when the widget does not take it.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace boxvane::testing {

// angleDelta: negative turns towards the user (scrolls down).
inline void turnWheel(QWidget* target, int angleDelta = -120) {
  const QPointF local = QRectF(target->rect()).center();
  QWheelEvent wheel(local, QPointF(target->mapToGlobal(local.toPoint())), QPoint(),
                    QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::sendEvent(target, &wheel);
}

}  // namespace boxvane::testing
