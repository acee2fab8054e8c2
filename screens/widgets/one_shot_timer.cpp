/*
 * Runs one callback after a delay, from a QTimer or when fire() is called by hand; either way the
 * stored callback is emptied before it runs.
 */
#include "screens/widgets/one_shot_timer.h"

namespace boxvane::screens {

QtOneShotTimer::QtOneShotTimer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // Moved out first: the callback may start the timer again.
    auto fire = std::move(onFire_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
    // before anything tests it.
    onFire_ = nullptr;
    if (fire) fire();
  });
}

void QtOneShotTimer::start(int ms, std::function<void()> onFire) {
  onFire_ = std::move(onFire);
  timer_.start(ms);
}

void QtOneShotTimer::cancel() {
  timer_.stop();
  onFire_ = nullptr;
}

void ManualOneShotTimer::start(int ms, std::function<void()> onFire) {
  interval_ = ms;
  onFire_ = std::move(onFire);
}

void ManualOneShotTimer::cancel() { onFire_ = nullptr; }

void ManualOneShotTimer::fire() {
  auto fire = std::move(onFire_);
  onFire_ = nullptr;
  if (fire) fire();
}

TimerFactory qtTimers() {
  return [] { return std::make_unique<QtOneShotTimer>(); };
}

}  // namespace boxvane::screens
