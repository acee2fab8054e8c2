#include "engine/deep/level3_start.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>

#include "engine/load_score.h"
#include "engine/load_search.h"
#include "engine/multi_container.h"
#include "engine/plan_score.h"
#include "engine/search_meter.h"

namespace boxvane::engine::deep {
namespace {

// The pace is not judged before this share of the time until the deadline
// has gone (the first blocks of a fill place many boxes at once), nor after
// this later share (the time freed would be too short for anything else);
// and the search is given up only when its first trial would end this much
// later than the deadline allows: a trial that would just end in time is
// worth more than the time it frees.
constexpr double kPaceFirstLook = 0.1;
constexpr double kPaceLastLook = 0.5;
constexpr double kPaceMargin = 1.25;
// A fill slows down as its container fills (each box is tried against
// more): on the scale jobs the time to place a share f of the cargo grew
// as f to this power.
constexpr double kPaceSlowing = 1.5;

// Gives a timed fleet search up early when its first trials, at the pace
// their fills place boxes, cannot end by the deadline, so that the time
// goes on to what follows instead of to trials that would be cut anyway.
// Trials run `lanes` at a time; each places the whole cargo (`boxes`).
class PaceWatch final : public ProgressSink {
 public:
  PaceWatch(const Level3Limits& limits, double boxes, int lanes)
      : watch_(*limits.watch),
        startMs_(limits.watch->elapsedMs()),
        deadlineMs_(limits.deadlineMs),
        boxes_(boxes),
        lanes_(std::max(lanes, 1)) {}
  void attach(SearchMeter& meter) { meter_ = &meter; }
  void trialEnded() { trialEnded_.store(true, std::memory_order_relaxed); }

  void onProgress(const SearchProgress& progress) override {
    if (meter_ == nullptr || trialEnded_.load(std::memory_order_relaxed) ||
        progress.boxesPlaced <= 0 || !(boxes_ > 0)) {
      return;
    }
    const std::int64_t now = watch_.elapsedMs();
    const auto window = static_cast<double>(deadlineMs_ - startMs_);
    const auto spent = static_cast<double>(now - startMs_);
    if (window <= 0 || spent < window * kPaceFirstLook || spent > window * kPaceLastLook) return;
    const double share =
        std::min(static_cast<double>(progress.boxesPlaced) / lanes_ / boxes_, 1.0);
    const double projected = spent / std::pow(share, kPaceSlowing);
    if (projected > window * kPaceMargin) meter_->bringDeadlineTo(now);
  }

 private:
  const Stopwatch& watch_;
  std::int64_t startMs_;
  std::int64_t deadlineMs_;
  double boxes_;
  int lanes_;
  SearchMeter* meter_ = nullptr;
  std::atomic<bool> trialEnded_{false};
};

// Runs `search` (given the observer's `seen` and a meter) under the limits;
// with `pace`, a timed search is given up once it cannot keep its deadline.
template <class Result, class Search, class Score>
std::optional<Result> bounded(const Level3Limits& limits, Search search, Score score,
                              PaceWatch* pace = nullptr) {
  std::mutex mutex;
  std::optional<Result> best;
  std::int64_t bestScore = 0;
  const auto seen = [&](const Result& result) {
    if (limits.watch == nullptr) return;  // never cut short: the search's answer stands
    if (pace != nullptr) pace->trialEnded();
    const std::int64_t s = score(result);
    const std::lock_guard lock(mutex);
    if (!best || s < bestScore) {
      best = result;
      bestScore = s;
    }
  };
  SearchHooks hooks{.cancel = limits.cancel};
  std::optional<SearchMeter> meter;
  if (limits.watch != nullptr) {
    if (pace != nullptr) hooks.progress = pace;
    meter.emplace(hooks, *limits.watch, limits.deadlineMs);
    if (pace != nullptr) pace->attach(*meter);
  } else {
    meter.emplace(hooks);
  }
  try {
    return search(seen, &*meter);
  } catch (const SearchStopped&) {
    if (meter->stopRequested() || !meter->pastDeadline()) {
      // A stop: told at the next step, so that the computation keeps it.
      if (limits.onTrial) {
        try {
          limits.onTrial();
        } catch (const SearchStopped&) {
        }
      }
      throw;
    }
  }
  const std::lock_guard lock(mutex);
  return best;
}

// The level-3 budget rule's limit, in milliseconds after `fromMs`.
int budgetAfter(const Level3Limits& limits, std::int64_t fromMs) {
  if (limits.watch == nullptr) return INT_MAX;
  return static_cast<int>(std::clamp<std::int64_t>(limits.budgetMs - fromMs, 0, INT_MAX));
}

}  // namespace

std::optional<ContainerLoad> level3Load(const ContainerSpec& container,
                                        std::span<const PlanItem> items,
                                        const PackOptions& options, const Level3Limits& limits,
                                        GeometryKind geometry, WorkPool& pool) {
  PackOptions::Fields level3 = options.fields();
  level3.computeLevel = 3;
  // The search reads its budget on the watch it is given.
  level3.timeBudgetMs = budgetAfter(limits, 0);
  const Stopwatch ownWatch;
  const Stopwatch& watch = limits.watch != nullptr ? *limits.watch : ownWatch;
  return bounded<ContainerLoad>(
      limits,
      [&](const auto& seen, SearchMeter* meter) {
        const TrialObserver observer = [&](const FillTrial&, const ContainerLoad& load) {
          seen(load);
          if (limits.onTrial) limits.onTrial();
        };
        return searchContainer(container, items, PackOptions(level3), watch, observer, geometry,
                               pool, meter);
      },
      [](const ContainerLoad& load) { return loadScore(load); });
}

std::optional<PackingPlan> level3Fleet(const ContainerSpec& container,
                                       std::span<const PlanItem> items, const PackOptions& options,
                                       const Level3Limits& limits, GeometryKind geometry,
                                       WorkPool& pool) {
  PackOptions::Fields level3 = options.fields();
  level3.computeLevel = 3;
  // The fleet search reads its budget on its own watch, started now.
  level3.timeBudgetMs =
      budgetAfter(limits, limits.watch != nullptr ? limits.watch->elapsedMs() : 0);
  std::optional<PaceWatch> pace;
  if (limits.watch != nullptr && limits.paced) {
    double boxes = 0;
    for (const PlanItem& item : items) boxes += std::max(0, item.quantity());
    const auto trials = static_cast<int>(std::min<std::size_t>(
        fleetTrialCount(items, PackOptions(level3)), static_cast<std::size_t>(INT_MAX)));
    pace.emplace(limits, boxes, std::min(pool.threads(), trials));
  }
  return bounded<PackingPlan>(
      limits,
      [&](const auto& seen, SearchMeter* meter) {
        const FleetObserver observer = [&](const FillTrial&, const PackingPlan& plan) {
          seen(plan);
          if (limits.onTrial) limits.onTrial();
        };
        return searchFleet(container, items, PackOptions(level3), observer, geometry, pool,
                           meter);
      },
      [&container](const PackingPlan& plan) { return planScore(plan.containers(), container); },
      pace ? &*pace : nullptr);
}

}  // namespace boxvane::engine::deep
