#pragma once
// Level 4 for one container: the deep search started from the best level-3
// load, which it keeps when it finds nothing fuller.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/deep/search_context.h"
#include "engine/geometry_kind.h"
#include "engine/search_progress.h"
#include "engine/unit_list.h"
#include "engine/work_pool.h"
#include "model/clock.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine::deep {

// How long one container's search may run: until `deadlineMs` on `watch`
// (the level-3 start included), or a fixed amount of work with `effort`.
struct DeepBudget {
  const Stopwatch* watch = nullptr;
  std::int64_t deadlineMs = 0;
  int effort = 0;
  // Once set, the deep search ends with its best load, and the level-3
  // start at its next trial by throwing SearchStopped.
  const std::atomic<bool>* stop = nullptr;
  // The computation's stop, read by the level-3 start before every box.
  CancelToken cancel{};
  // Told of each fuller load found, with its utilisation in percent.
  std::function<void(double)> onBetter{};
  // After every completion of the search and every level-3 trial, from the
  // pool's threads, possibly on two at once; may throw to stop the
  // computation.
  std::function<void()> onStep{};
};

// The units of the items that are not among the placed boxes (matched by
// box id, taken from the items in order).
UnitList leftOver(std::span<const PlanItem> items, std::span<const PlacedBox> placed);

// The items with the quantities the placed boxes leave (by box id, taken
// from the items in order); every line is kept, with 0 when none is left.
std::vector<PlanItem> itemsLeft(std::span<const PlanItem> items,
                                std::span<const PlacedBox> placed);

// The load volume of the items' boxes, cubic millimetres.
double cargoVolume(std::span<const PlanItem> items);

// The box volume of a load, cubic millimetres.
double loadVolume(const ContainerLoad& load);

// The deep search's best load as an ordinary load: the boxes in loading
// sequence (back to door, bottom to top, see loadingSequence), each checked
// again by the packing state's feasibility test, which also gives its stack
// level and row indexes. Nothing when a box fails that test (the search
// then has no answer of its own).
std::optional<ContainerLoad> searchDeepLoad(const ContainerSpec& container,
                                            std::span<const PlanItem> items,
                                            const PackOptions& options, const DeepBudget& budget,
                                            WorkPool& pool, const EvaluationWeights& weights = {});

// One greedy completion from the empty container, priority class after
// class, as an ordinary load (as searchDeepLoad): the quickest load the
// deep search makes, which does not read the clock.
std::optional<ContainerLoad> greedyDeepLoad(const ContainerSpec& container,
                                            std::span<const PlanItem> items,
                                            const PackOptions& options);

// Level 4 for one container: the level-3 search for a first share of the
// time (held to at most half of it, see level3_start.h), then the deep
// search for the rest; the fuller of the two (level 3 on a tie), with the
// cargo left over listed as unplaced. When the level-3 start has used all
// the time, its load without a deep search. Without the
// level-3 start (the containers of a fleet, whose level-3 fleet is compared
// as a whole) the deep search's load alone.
ContainerLoad deepSearchContainer(const ContainerSpec& container, std::span<const PlanItem> items,
                                  const PackOptions& options, const DeepBudget& budget,
                                  GeometryKind geometry, WorkPool& pool,
                                  bool startFromLevel3 = true);

}  // namespace boxvane::engine::deep
