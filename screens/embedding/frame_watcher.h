#pragma once
// The next-frame callback: armed with a function, it watches the view for
// its next paint and then runs the function once from the event loop (never
// inside the paint itself, which the callback may want to follow with a
// show or a resize).

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "runner/app_embedding.h"

namespace boxvane::screens {

class FrameWatcher : public QObject {
  Q_OBJECT

 public:
  void watch(QWidget* view);
  // Replaces a callback that has not run yet.
  void arm(BoxvaneFrameCallback callback, void* userData);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> view_;
  BoxvaneFrameCallback callback_ = nullptr;
  void* userData_ = nullptr;
};

}  // namespace boxvane::screens
