#pragma once
// The packing modes at level 4 ("深度"): every container fill is a deep
// search, and the computation's time limit is a hard one, shared out over
// the candidate types and the containers of a fleet.

#include <span>

#include "engine/engine_tuning.h"
#include "engine/search_meter.h"
#include "engine/search_progress.h"
#include "engine/work_pool.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine::deep {

inline constexpr int kDeepLevel = 4;

// Kept back from the time limit for what follows the last search: making the
// plan and its answer; and for each box offered, since the answer grows with
// the boxes placed.
inline constexpr int kAnswerReserveMs = 150;
inline constexpr double kAnswerReserveMsPerBox = 0.02;

// The plan of any mode at level 4; the same names, order and alternatives as
// at the other levels. Candidates and items are not empty. The meter is
// told the fullest load so far of the container being searched and the
// time left, and reports them at its pace after search steps. A stop is
// noticed at such a step: the searches end early with their best, the
// pieces not begun are left out, and SearchStopped carries the plan of what
// was found (none when the stop came before any load or fleet was).
PackingPlan planDeep(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                     const PackOptions& options, const SearchHooks& hooks,
                     const EngineTuning& tuning, WorkPool& pool, SearchMeter& meter);

}  // namespace boxvane::engine::deep
