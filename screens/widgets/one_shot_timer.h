#pragma once
// A one-shot timer behind an interface, so tests fire it instead of waiting.

#include <functional>
#include <memory>

#include <QTimer>

namespace boxvane::screens {

class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;
  // Replaces any pending run.
  virtual void start(int ms, std::function<void()> onFire) = 0;
  virtual void cancel() = 0;
  virtual bool pending() const = 0;
};

using TimerFactory = std::function<std::unique_ptr<OneShotTimer>()>;

class QtOneShotTimer final : public OneShotTimer {
 public:
  QtOneShotTimer();
  void start(int ms, std::function<void()> onFire) override;
  void cancel() override;
  bool pending() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> onFire_;
};

// Fires only when told; remembers the interval it was started with.
class ManualOneShotTimer final : public OneShotTimer {
 public:
  void start(int ms, std::function<void()> onFire) override;
  void cancel() override;
  bool pending() const override { return static_cast<bool>(onFire_); }
  int interval() const { return interval_; }
  // Runs the pending callback, if any.
  void fire();

 private:
  int interval_ = 0;
  std::function<void()> onFire_;
};

TimerFactory qtTimers();

}  // namespace boxvane::screens
