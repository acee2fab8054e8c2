#pragma once
// The engine's side of the progress and stop seam (search_progress.h): one
// per computation, handed down to the searches and fills. Counting and the
// stop check are a few relaxed atomic operations, cheap enough for every
// placement; the sink is called at most once per interval while boxes are
// placed, and after every trial.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/search_progress.h"
#include "model/clock.h"

namespace boxvane::engine {

class SearchMeter {
 public:
  // Neither reports nor stops.
  SearchMeter();
  explicit SearchMeter(const SearchHooks& hooks);
  // Also stops once `watch` reads `deadlineMs` or more: a hard time limit on
  // the trials and fills that check the meter (before every box they place).
  SearchMeter(const SearchHooks& hooks, const Stopwatch& watch, std::int64_t deadlineMs);
  SearchMeter(const SearchMeter&) = delete;
  SearchMeter& operator=(const SearchMeter&) = delete;

  // Throws SearchStopped once a stop has been requested or the deadline, if
  // any, has passed.
  void checkStop() const {
    if (cancel_.stopRequested() || pastDeadline()) throw SearchStopped();
  }
  bool stopRequested() const { return cancel_.stopRequested(); }
  bool pastDeadline() const {
    return deadlineWatch_ != nullptr &&
           deadlineWatch_->elapsedMs() >= deadlineMs_.load(std::memory_order_relaxed);
  }
  // Brings the deadline, if any, forward to `ms` (never later); from any
  // thread.
  void bringDeadlineTo(std::int64_t ms) {
    std::int64_t at = deadlineMs_.load(std::memory_order_relaxed);
    while (ms < at && !deadlineMs_.compare_exchange_weak(at, ms, std::memory_order_relaxed)) {
    }
  }

  // Before the searches start: how many trials the computation has, over
  // how many searches (one per container type).
  void planTrials(int trials, int searches);
  // A trial ran, or the time budget left it out.
  void trialSettled();
  // A fill placed `boxes` more; checks the stop first.
  void placed(std::int64_t boxes);
  // For a search that keeps a best plan under a hard time limit.
  void setBestUtilisation(double percent);
  void setMsLeft(std::int64_t ms);

  SearchProgress snapshot() const;

 private:
  // `always`: report even if the last report is recent.
  void report(bool always);

  ProgressSink* sink_ = nullptr;
  CancelToken cancel_;
  std::int64_t intervalMicros_ = 0;
  Stopwatch watch_;
  const Stopwatch* deadlineWatch_ = nullptr;
  std::atomic<std::int64_t> deadlineMs_{0};

  std::atomic<int> trialsDone_{0};
  std::atomic<int> trialsPlanned_{0};
  std::atomic<bool> byBoxes_{false};
  std::atomic<std::int64_t> boxesPlaced_{0};
  std::atomic<double> bestUtilisation_{-1};  // below 0: none
  std::atomic<std::int64_t> msLeft_{-1};     // below 0: none
  std::atomic<std::int64_t> lastReportMicros_{0};
  std::mutex reporting_;  // one sink call at a time
};

}  // namespace boxvane::engine
