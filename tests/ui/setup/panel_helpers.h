#pragma once
// Finding and driving the setup panel's widgets in tests.

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <QtTest>

#include "store/app_store.h"
#include "store/compute_runner.h"

namespace boxvane::testing {

template <typename T>
T* child(QWidget& parent, const char* name) {
  T* found = parent.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no child %s", name);
  return found;
}

inline void press(QWidget& parent, const char* name) {
  child<QAbstractButton>(parent, name)->click();
}

// Visible within `top`, whether or not `top` itself is on screen.
inline bool shown(QWidget& top, const char* name) {
  return child<QWidget>(top, name)->isVisibleTo(&top);
}

// Starts computations without running them; the test ends them.
class HeldComputation final : public store::ComputeRunner {
 public:
  void start(store::AppStore& store) override {
    ++starts;
    store.beginComputation();
  }
  void stop() override { ++stops; }
  int starts = 0;
  int stops = 0;
};

}  // namespace boxvane::testing
