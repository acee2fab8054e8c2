#pragma once
// The store's `ui` executor: tasks posted from any thread run on the thread
// that owns the context object, through Qt's event loop.

#include <QObject>

#include "store/executor.h"

namespace boxvane::screens {

class QtUiExecutor final : public store::Executor {
 public:
  // Create on the UI thread, after the QApplication.
  QtUiExecutor();
  void post(std::function<void()> task) override;

 private:
  QObject context_;
};

}  // namespace boxvane::screens
