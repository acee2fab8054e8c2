#include "engine/deep/level3_start.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "engine/load_score.h"
#include "engine/load_search.h"
#include "engine/multi_container.h"
#include "engine/plan_score.h"
#include "engine/search_meter.h"

namespace boxvane::engine::deep {
namespace {

// Runs `search` (given the observer's `seen` and a meter) under the limits.
template <class Result, class Search, class Score>
std::optional<Result> bounded(const Level3Limits& limits, Search search, Score score) {
  std::mutex mutex;
  std::optional<Result> best;
  std::int64_t bestScore = 0;
  const auto seen = [&](const Result& result) {
    if (limits.watch == nullptr) return;  // never cut short: the search's answer stands
    const std::int64_t s = score(result);
    const std::lock_guard lock(mutex);
    if (!best || s < bestScore) {
      best = result;
      bestScore = s;
    }
  };
  const SearchHooks hooks{.cancel = limits.cancel};
  std::optional<SearchMeter> meter;
  if (limits.watch != nullptr) {
    meter.emplace(hooks, *limits.watch, limits.deadlineMs);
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
      [&container](const PackingPlan& plan) { return planScore(plan.containers(), container); });
}

}  // namespace boxvane::engine::deep
