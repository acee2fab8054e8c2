/*
 * Turns the view's next paint event into a single queued callback: watch() puts the event filter
 * on the view, arm() stores the callback, and eventFilter() uses it up at the first paint that
 * follows.
 */
#include "screens/embedding/frame_watcher.h"

#include <QEvent>
#include <QMetaObject>

namespace boxvane::screens {

void FrameWatcher::watch(QWidget* view) {
  if (view_) view_->removeEventFilter(this);
  view_ = view;
  if (view_) view_->installEventFilter(this);
}

void FrameWatcher::arm(BoxvaneFrameCallback callback, void* userData) {
  callback_ = callback;
  userData_ = userData;
}

bool FrameWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Paint && callback_) {
    BoxvaneFrameCallback callback = callback_;
    void* userData = userData_;
    // Cleared before queueing, so a second paint cannot queue the same callback again, and a
    // callback that arms the watcher anew keeps its new registration.
    callback_ = nullptr;
    userData_ = nullptr;
    QMetaObject::invokeMethod(
        this, [callback, userData] { callback(userData); }, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace boxvane::screens
