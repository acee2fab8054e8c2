#include "screens/shell/qt_ui_executor.h"

#include <QMetaObject>

namespace boxvane::screens {

QtUiExecutor::QtUiExecutor() = default;

void QtUiExecutor::post(std::function<void()> task) {
  // Queued even when called on the UI thread: a store operation that posts
  // its notification finishes before the listeners run.
  QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

}  // namespace boxvane::screens
