#pragma once
// Packing all the cargo into as many containers of one type as it needs:
// one fill of a fleet, and the search over strategies, item orders and
// policies that keeps the fleet with the lowest plan score.

#include <functional>
#include <span>

#include "engine/engine_tuning.h"
#include "engine/fill_run.h"
#include "engine/load_search.h"
#include "engine/work_pool.h"
#include "model/clock.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

// Jobs with more boxes than this run a reduced trial list.
inline constexpr std::int64_t kLargeJobBoxes = 4000;

// Containers are filled one after another from the units the previous ones
// left, at most maxContainers of them. Leftovers are listed in the last
// load (or in a load of its own when nothing fits at all). computeMs is the
// stopwatch's reading at the end; the stopwatch keeps running.
// `meter`, when given, counts the boxes placed and may stop the fill.
PackingPlan fillFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                      const PackOptions& options, const FillSwitches& switches,
                      const Stopwatch& watch, GeometryKind geometry = kDefaultGeometry,
                      SearchMeter* meter = nullptr);

// Called after each trial of a fleet search with the trial and its fleet, on
// the thread that ran it; with threads, calls for different trials may
// overlap.
using FleetObserver = std::function<void(const FillTrial&, const PackingPlan&)>;

// Sum of the items' positive quantities above kLargeJobBoxes.
bool isLargeJob(std::span<const PlanItem> items);

// The number of trials searchFleet runs at most for these items and options.
std::size_t fleetTrialCount(std::span<const PlanItem> items, const PackOptions& options);

// The best fleet of one container type. Each loop of trials stops after a
// trial once the search has run longer than timeBudgetMs, so every loop
// runs at least once; the earlier trial wins equal scores. With threads,
// trials go side by side under the rule of trial_schedule.h: the same fleet
// while the budget holds (computeMs aside, which is a reading of the clock).
PackingPlan searchFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                        const PackOptions& options, const FleetObserver& observer = {},
                        const EngineTuning& tuning = {});
// The same on a pool shared with other searches; `meter`, when given, counts
// the trials and boxes and may stop the search (SearchStopped).
PackingPlan searchFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                        const PackOptions& options, const FleetObserver& observer,
                        GeometryKind geometry, WorkPool& pool, SearchMeter* meter = nullptr);

}  // namespace boxvane::engine
