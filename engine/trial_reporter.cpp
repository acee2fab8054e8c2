#include "engine/trial_reporter.h"

#include "engine/load_score.h"
#include "engine/plan_score.h"

namespace boxvane::engine {

void TrialReporter::begin(const ContainerSpec& container) {
  container_ = container.name();
  trial_ = 0;
  bestScore_.reset();
  best_ = {};
}

void TrialReporter::report(std::int64_t score, int containers, std::int64_t unplaced) {
  ++trial_;
  if (!bestScore_ || score < *bestScore_) {
    bestScore_ = score;
    best_.bestContainers = containers;
    best_.bestUnplaced = unplaced;
  }
  best_.container = container_;
  best_.trial = trial_;
  hooks_.onTrial(best_);
}

FleetObserver TrialReporter::fleetObserver(const ContainerSpec& container) {
  if (!hooks_.onTrial) return {};
  begin(container);
  return [this, &container](const FillTrial&, const PackingPlan& plan) {
    report(planScore(plan.containers(), container), static_cast<int>(plan.containers().size()),
           plan.unplacedCount());
  };
}

TrialObserver TrialReporter::loadObserver(const ContainerSpec& container) {
  if (!hooks_.onTrial) return {};
  begin(container);
  return [this](const FillTrial&, const ContainerLoad& load) {
    report(loadScore(load), 1, load.unplacedCount());
  };
}

}  // namespace boxvane::engine
