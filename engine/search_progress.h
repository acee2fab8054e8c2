#pragma once
// How a caller watches and stops a computation: the seam between the engine
// and whoever runs it (the app's worker, the command line, tests).
//
// - Progress: a ProgressSink is told a SearchProgress record after every
//   trial and, at most once per `progressInterval`, while boxes are being
//   placed. Trial searches (levels 1 to 3) fill the counts; a search that
//   keeps a best plan and a hard time limit (the deep search) also fills
//   bestUtilisation and msLeft through SearchMeter.
// - Stop: a CancelToken is read at the start of every trial and before
//   every box a fill tries to place. Once it is set, the search throws
//   SearchStopped at its next check; the exception reaches the caller of
//   Plan. SearchStopped may carry the best plan found so far (a search that
//   keeps one fills it); the trial searches carry none.
// - Neither changes a plan: the checks only read, so a run that is not
//   stopped gives the same plan with or without them.
//
// Threads: the engine calls the sink and the trial hook on its own threads,
// one call at a time. The token's StopFlag or stop_source may be set from
// any thread, and a StopFlag from a signal handler (it is one lock-free
// atomic flag).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <string_view>
#include <utility>

#include "model/packing_plan.h"

namespace boxvane::engine {

// What a computation reports of how far it has got.
struct SearchProgress {
  enum class Measure {
    // Several trials per container type: "trials done of trials planned".
    trials,
    // One trial per container type, whose length is the boxes it places.
    boxes,
  };
  Measure measure = Measure::trials;
  int trialsDone = 0;            // run, or left out by the time budget
  int trialsPlanned = 0;         // of the whole computation
  std::int64_t boxesPlaced = 0;  // by every fill of the computation so far
  // For a search that keeps a best plan: its utilisation in percent.
  std::optional<double> bestUtilisation{};
  // For a search under a hard time limit: the milliseconds left.
  std::optional<std::int64_t> msLeft{};

  bool operator==(const SearchProgress&) const = default;
};

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void onProgress(const SearchProgress& progress) = 0;
};

// Set by whoever may stop a computation; read by the engine. Lives at least
// as long as the computation it stops.
class StopFlag {
 public:
  void request() noexcept { requested_.store(true, std::memory_order_relaxed); }
  bool requested() const noexcept { return requested_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> requested_{false};
  static_assert(std::atomic<bool>::is_always_lock_free);
};

// The engine's view of a StopFlag or of a std::stop_token; empty means the
// run cannot be stopped.
//
// A stop_token is read here, never forwarded to a flag by a
// std::stop_callback: with libstdc++ 12 on Windows (no futex) the callback's
// destructor, run by the worker as it ends while the stopping thread is still
// inside the callback, waits on a semaphore that can miss its wake-up, and
// the worker then never ends. The same holds for the stop_token waits of
// std::condition_variable_any, which register such a callback.
class CancelToken {
 public:
  CancelToken() = default;
  explicit CancelToken(const StopFlag& flag) : flag_(&flag) {}
  explicit CancelToken(std::stop_token token) : token_(std::move(token)) {}
  bool stopRequested() const noexcept {
    return (flag_ != nullptr && flag_->requested()) || token_.stop_requested();
  }

 private:
  const StopFlag* flag_ = nullptr;
  std::stop_token token_;
};

// The computation ended at a check after a stop was requested.
class SearchStopped : public std::exception {
 public:
  SearchStopped() = default;
  explicit SearchStopped(PackingPlan best) : best_(std::move(best)) {}
  const char* what() const noexcept override { return "计算已中止"; }
  // The best plan found before the stop, when the search keeps one.
  const std::optional<PackingPlan>& best() const { return best_; }

 private:
  std::optional<PackingPlan> best_;
};

// One trial's report to the trial hook, per container type.
struct TrialReport {
  std::string_view container;  // name of the container type being searched
  int trial = 0;               // trials finished for this container type, from 1
  // The best trial so far for this container type.
  int bestContainers = 0;
  std::int64_t bestUnplaced = 0;
};

struct SearchHooks {
  // After every trial. A hook may also throw to end the computation: the
  // search it reported for starts no further trial, the others end at their
  // next report, and the exception reaches the caller of Plan. With threads
  // a trial that ran past the time budget may be reported though the plan
  // does not use it, and reports of different container types interleave.
  std::function<void(const TrialReport&)> onTrial{};
  ProgressSink* progress = nullptr;
  CancelToken cancel{};
  // Least time between two reports while boxes are placed.
  std::chrono::milliseconds progressInterval{100};
};

}  // namespace boxvane::engine
