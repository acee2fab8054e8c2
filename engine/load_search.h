#pragma once
// The search for the best load of one container: a few fill runs over sort
// strategies, item orders and placement policies, the lowest load score
// kept, the earlier run winning ties.

#include <functional>
#include <span>

#include "engine/engine_tuning.h"
#include "engine/fill_run.h"
#include "engine/work_pool.h"
#include "model/clock.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

// The options and switches of one fill run of a search.
struct FillTrial {
  PackOptions options;
  FillSwitches switches;
};

// Called after each fill run with its trial and its load, on the thread that
// ran it; with threads, calls for different trials may overlap.
using TrialObserver = std::function<void(const FillTrial&, const ContainerLoad&)>;

// Priorities matter when the load priority is not maxUtilization or any item
// has a priority above 0.
bool isPrioritised(std::span<const PlanItem> items, const PackOptions& options);

// The three item orders of the unprioritised search, stable: by total load
// volume, by total gross weight, by quantity, each descending.
std::vector<std::vector<std::size_t>> searchItemOrders(std::span<const PlanItem> items);

// Fewer than 2 items: one run as given. Prioritised: six runs (backFirst,
// bottomBackLeft x groupedVolume, volumeDesc, baseAreaDesc) with the block
// from the first unit, maxUtilization read as custom. Otherwise four phases
// of runs; a phase ends after a run once `watch` shows more than
// timeBudgetMs, and each phase runs at least once. With threads, runs go
// side by side under the rule of trial_schedule.h: the same load while the
// budget holds.
ContainerLoad searchContainer(const ContainerSpec& container, std::span<const PlanItem> items,
                              const PackOptions& options, const Stopwatch& watch = Stopwatch(),
                              const TrialObserver& observer = {}, const EngineTuning& tuning = {});
// The same on a pool shared with other searches; `meter`, when given, counts
// the trials and boxes and may stop the search (SearchStopped).
ContainerLoad searchContainer(const ContainerSpec& container, std::span<const PlanItem> items,
                              const PackOptions& options, const Stopwatch& watch,
                              const TrialObserver& observer, GeometryKind geometry, WorkPool& pool,
                              SearchMeter* meter = nullptr);

// The number of trials searchContainer runs at most for these items and options.
std::size_t containerTrialCount(std::span<const PlanItem> items, const PackOptions& options);

}  // namespace boxvane::engine
