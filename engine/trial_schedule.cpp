#include "engine/trial_schedule.h"

#include <mutex>
#include <vector>

namespace boxvane::engine {
namespace {

enum class Phase { waiting, refused, running, finished };

class Schedule {
 public:
  Schedule(std::span<const TrialGate> gates, const TrialBudget& budget, const TrialActions& actions,
           bool parallel, SearchMeter* meter)
      : gates_(gates),
        budget_(budget),
        actions_(actions),
        meter_(meter),
        parallel_(parallel),
        phase_(gates.size(), Phase::waiting),
        passed_(gates.size(), false),
        counted_(gates.size(), false) {}

  void runTrial(std::size_t i) {
    if (meter_ != nullptr) meter_->checkStop();
    if (!admit(i)) {
      if (meter_ != nullptr) meter_->trialSettled();
      return;
    }
    try {
      actions_.run(i);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      cancelled_ = true;
      phase_[i] = Phase::refused;  // no result to keep or drop
      throw;
    }
    // The check a one-by-one search makes after each trial.
    const bool passed = !overBudget();
    {
      const std::lock_guard lock(mutex_);
      phase_[i] = Phase::finished;
      passed_[i] = passed;
      settle();
    }
    if (meter_ != nullptr) meter_->trialSettled();
  }

 private:
  bool overBudget() const { return budget_.watch.elapsedMs() > budget_.budgetMs; }

  bool admit(std::size_t i) {
    const std::lock_guard lock(mutex_);
    const bool start = !cancelled_ && (gates_[i] == TrialGate::opensLoop || mayFollow(i));
    phase_[i] = start ? Phase::running : Phase::refused;
    if (!start) settle();
    return start;
  }

  // Whether a trial that follows a check may start. One by one, every
  // earlier trial has ended and this is exactly the check; in parallel the
  // links still running are taken as passing, and the clock decides.
  bool mayFollow(std::size_t i) const {
    for (std::size_t j = i; j-- > 0;) {
      if (phase_[j] == Phase::refused) return false;
      if (phase_[j] == Phase::finished && !passed_[j]) return false;
      if (gates_[j] == TrialGate::opensLoop) break;
    }
    return !parallel_ || !overBudget();
  }

  // Hands over, in trial order, every trial whose fate is known.
  void settle() {
    while (next_ < phase_.size() &&
           (phase_[next_] == Phase::finished || phase_[next_] == Phase::refused)) {
      const std::size_t k = next_++;
      if (phase_[k] != Phase::finished) continue;
      counted_[k] =
          gates_[k] == TrialGate::opensLoop || (k > 0 && counted_[k - 1] && passed_[k - 1]);
      if (counted_[k]) {
        actions_.keep(k);
      } else {
        actions_.drop(k);
      }
    }
  }

  std::span<const TrialGate> gates_;
  const TrialBudget& budget_;
  const TrialActions& actions_;
  SearchMeter* meter_;
  const bool parallel_;
  std::mutex mutex_;
  std::vector<Phase> phase_;
  std::vector<bool> passed_;
  std::vector<bool> counted_;
  std::size_t next_ = 0;  // the first trial not handed over yet
  bool cancelled_ = false;
};

}  // namespace

void runTrials(WorkPool& pool, std::span<const TrialGate> gates, const TrialBudget& budget,
               const TrialActions& actions, SearchMeter* meter) {
  Schedule schedule(gates, budget, actions, pool.threads() > 1, meter);
  pool.forEach(gates.size(), [&](std::size_t i) { schedule.runTrial(i); });
}

}  // namespace boxvane::engine
