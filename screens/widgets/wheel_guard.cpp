#include "screens/widgets/wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace boxvane::screens {

void WheelGuard::install() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || app->findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly)) {
    return;
  }
  app->installEventFilter(new WheelGuard(app));
}

bool WheelGuard::guards(const QWidget* widget) {
  if (widget == nullptr) return false;
  // Scroll bars are there to be wheeled.
  if (qobject_cast<const QScrollBar*>(widget)) return false;
  return qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Wheel && type != QEvent::Polish) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!guards(widget)) return false;
  if (type == QEvent::Polish) {
    // A drop-down takes the focus on a wheel turn by default, which would
    // let the turn through; such controls get the focus by click or tab only.
    if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
      widget->setFocusPolicy(Qt::StrongFocus);
    }
    return false;
  }
  if (widget->hasFocus()) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  // Ignored and swallowed here, so the application passes the turn on to the
  // parent widgets, up to the scroll area that holds the control.
  wheel->ignore();
  if (!wheel->spontaneous()) {
    // Qt does not pass a synthesized turn on; walk up the parents here.
    QPointF position = widget->mapToParent(wheel->position());
    for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
      QWheelEvent forwarded(position, wheel->globalPosition(), wheel->pixelDelta(),
                            wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                            wheel->phase(), wheel->inverted(), wheel->source());
      forwarded.ignore();
      QCoreApplication::sendEvent(w, &forwarded);
      if (forwarded.isAccepted() || w->isWindow()) break;
      position = w->mapToParent(position);
    }
  }
  return true;
}

}  // namespace boxvane::screens
