#pragma once
// Work that must not hold the window (reading a file the user chose) runs on
// the io executor; its result comes back to the UI thread, to a widget that
// still exists and is shown.

#include <functional>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace boxvane::screens {

template <typename Io, typename Result>
void runInBackground(QWidget* requester, Io& io, std::function<Result()> work,
                     std::function<void(Result)> done) {
  QPointer<QWidget> guard(requester);
  io.post([guard, work = std::move(work), done = std::move(done)]() mutable {
    auto result = std::make_shared<Result>(work());
    // Back on the UI thread: QCoreApplication lives for the whole run.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, result, done = std::move(done)] {
          if (!guard || !guard->isVisible()) return;
          done(std::move(*result));
        },
        Qt::QueuedConnection);
  });
}

}  // namespace boxvane::screens
