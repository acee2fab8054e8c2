#pragma once
// The level-3 searches level 4 starts from, held to the hard time limit.
// The level-3 budget rule ends such a search after its share of the time
// but lets the first trial of every loop run whatever the time; on a large
// job or a busy machine those trials alone can outlast the whole limit. A
// deadline on the fills (checked before every box) ends the search for good,
// with the best trial finished by then.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "engine/geometry_kind.h"
#include "engine/search_progress.h"
#include "engine/work_pool.h"
#include "model/clock.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine::deep {

struct Level3Limits {
  // None: no time limit (a fixed effort); every trial runs, so the result
  // is the same every time.
  const Stopwatch* watch = nullptr;
  // On `watch`: the level-3 budget rule's limit, and the deadline.
  std::int64_t budgetMs = 0;
  std::int64_t deadlineMs = 0;
  // Read before every box, with the deadline.
  CancelToken cancel{};
  // After every trial, from the pool's threads; may throw SearchStopped to
  // end the search.
  std::function<void()> onTrial{};
  // A timed fleet search whose first trials, at the pace its fills place
  // boxes, cannot end by the deadline is given up then, without a result,
  // so that its time goes to what follows. Off when nothing follows that
  // could use the time.
  bool paced = true;
};

// The best level-3 load of the container within the limits: the search's
// own answer, or when the deadline cut it short the best trial that ended
// (the lowest load score, the first on equal scores); nothing when none did.
// A stop throws SearchStopped.
std::optional<ContainerLoad> level3Load(const ContainerSpec& container,
                                        std::span<const PlanItem> items,
                                        const PackOptions& options, const Level3Limits& limits,
                                        GeometryKind geometry, WorkPool& pool);

// The same for the level-3 fleet of one type (the lowest plan score).
std::optional<PackingPlan> level3Fleet(const ContainerSpec& container,
                                       std::span<const PlanItem> items, const PackOptions& options,
                                       const Level3Limits& limits, GeometryKind geometry,
                                       WorkPool& pool);

}  // namespace boxvane::engine::deep
