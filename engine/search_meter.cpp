/*
 * Counts a computation's progress in atomics and hands snapshots to the sink. Planning and
 * settling a trial force a report, while placing boxes asks for one that may be skipped. Counting
 * takes no lock; the mutex only serialises the sink calls and the snapshots made for them.
 */
#include "engine/search_meter.h"

namespace boxvane::engine {

SearchMeter::SearchMeter() = default;

SearchMeter::SearchMeter(const SearchHooks& hooks)
    : sink_(hooks.progress),
      cancel_(hooks.cancel),
      intervalMicros_(
          std::chrono::duration_cast<std::chrono::microseconds>(hooks.progressInterval).count()) {}

SearchMeter::SearchMeter(const SearchHooks& hooks, const Stopwatch& watch, std::int64_t deadlineMs)
    : SearchMeter(hooks) {
  // A non-null pointer is what switches the deadline on. The meter keeps only the address, so
  // `watch` must outlive it.
  deadlineWatch_ = &watch;
  deadlineMs_.store(deadlineMs, std::memory_order_relaxed);
}

void SearchMeter::planTrials(int trials, int searches) {
  trialsPlanned_.store(trials, std::memory_order_relaxed);
  // Three trials over three searches are measured in boxes, nine over three in trials.
  byBoxes_.store(trials <= searches, std::memory_order_relaxed);
  report(true);
}

void SearchMeter::trialSettled() {
  trialsDone_.fetch_add(1, std::memory_order_relaxed);
  report(true);
}

void SearchMeter::placed(std::int64_t boxes) {
  // May throw, in which case the boxes of this call are not counted.
  checkStop();
  boxesPlaced_.fetch_add(boxes, std::memory_order_relaxed);
  if (sink_ != nullptr) report(false);
}

void SearchMeter::setBestUtilisation(double percent) {
  bestUtilisation_.store(percent, std::memory_order_relaxed);
}

void SearchMeter::setMsLeft(std::int64_t ms) { msLeft_.store(ms, std::memory_order_relaxed); }

SearchProgress SearchMeter::snapshot() const {
  SearchProgress progress;
  progress.measure = byBoxes_.load(std::memory_order_relaxed) ? SearchProgress::Measure::boxes
                                                              : SearchProgress::Measure::trials;
  progress.trialsDone = trialsDone_.load(std::memory_order_relaxed);
  progress.trialsPlanned = trialsPlanned_.load(std::memory_order_relaxed);
  progress.boxesPlaced = boxesPlaced_.load(std::memory_order_relaxed);
  // The initial -1 means no value was set; 0 is a real value and is reported.
  if (const double best = bestUtilisation_.load(std::memory_order_relaxed); best >= 0) {
    progress.bestUtilisation = best;
  }
  if (const std::int64_t ms = msLeft_.load(std::memory_order_relaxed); ms >= 0) {
    progress.msLeft = ms;
  }
  return progress;
}

void SearchMeter::report(bool always) {
  if (sink_ == nullptr) return;
  const std::int64_t now = watch_.elapsedMicros();
  if (!always) {
    // With an interval of 100 ms, a call at 120,000 microseconds after a report at 50,000 returns
    // here, as only 70,000 have passed.
    if (now - lastReportMicros_.load(std::memory_order_relaxed) < intervalMicros_) return;
    // Another thread reporting now makes this report needless.
    std::unique_lock lock(reporting_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    lastReportMicros_.store(now, std::memory_order_relaxed);
    sink_->onProgress(snapshot());
    return;
  }
  // Waits for its turn where the branch above gives up, so a trial's report is not lost. The
  // snapshot is taken under the lock and therefore shows the counts after the wait. The sink runs
  // with the lock held and must not call back into a reporting method.
  const std::lock_guard lock(reporting_);
  lastReportMicros_.store(now, std::memory_order_relaxed);
  sink_->onProgress(snapshot());
}

}  // namespace boxvane::engine
