/*
 * Turns finished trials into progress reports for a hook. Each observer is tied to one Progress
 * entry made by begin; it scores the trial it is given and passes the result to report, which
 * updates that entry and calls the hook under the shared mutex.
 */
#include "engine/trial_reporter.h"

#include "engine/load_score.h"
#include "engine/plan_score.h"

namespace boxvane::engine {

TrialReporter::Progress& TrialReporter::begin(const ContainerSpec& container) {
  const std::lock_guard lock(mutex_);
  // Observers keep this reference while later calls append entries, so progress_ must not move its
  // elements as it grows.
  Progress& progress = progress_.emplace_back();
  progress.container = container.name();
  return progress;
}

void TrialReporter::report(Progress& progress, std::int64_t score, int containers,
                           std::int64_t unplaced) {
  // Held through the hook, so that it never runs twice at once; a hook that
  // throws (to stop the computation) lets go of it on the way out.
  const std::lock_guard lock(mutex_);
  ++progress.trials;
  // Lower is better, and a tie keeps the earlier trial's counts: scores 90, 90, 80 update the best
  // on trials 1 and 3.
  if (!progress.bestScore || score < *progress.bestScore) {
    progress.bestScore = score;
    progress.best.bestContainers = containers;
    progress.best.bestUnplaced = unplaced;
  }
  progress.best.container = progress.container;
  progress.best.trial = progress.trials;
  hooks_.onTrial(progress.best);
}

FleetObserver TrialReporter::fleetObserver(const ContainerSpec& container) {
  if (!hooks_.onTrial) return {};
  Progress& progress = begin(container);
  // The container is captured by reference and must outlive the observer.
  return [this, &progress, &container](const FillTrial&, const PackingPlan& plan) {
    report(progress, planScore(plan.containers(), container),
           static_cast<int>(plan.containers().size()), plan.unplacedCount());
  };
}

TrialObserver TrialReporter::loadObserver(const ContainerSpec& container) {
  if (!hooks_.onTrial) return {};
  Progress& progress = begin(container);
  return [this, &progress](const FillTrial&, const ContainerLoad& load) {
    report(progress, loadScore(load), 1, load.unplacedCount());
  };
}

}  // namespace boxvane::engine
