#pragma once
// How the engine runs, as opposed to what it computes: none of this changes a
// plan of levels 1-3, so it stays out of PackOptions and the job's JSON. At
// level 4 the thread count changes only the speed too; deepEffort replaces
// the time limit by a fixed amount of work.

#include <cstdint>

#include "engine/geometry_kind.h"

namespace boxvane::engine {

// The most threads an automatic count asks for: a search has at most twenty
// trials, and past this the memory of the trials in flight grows faster
// than the speed.
inline constexpr int kMaxAutoThreads = 16;
// The most threads any count gives.
inline constexpr int kMaxThreads = 64;

struct EngineTuning {
  // Passed to every ContainerPackState the run makes.
  GeometryKind geometry = kDefaultGeometry;
  // Threads for independent trials: 1 runs them in turn (the default); 0 or
  // less means one per hardware thread, up to kMaxAutoThreads.
  int threads = 1;
  // Level 4 only: above 0, a fixed amount of search (beam widths up to
  // 2^(deepEffort - 1)) instead of the time limit, so that the plan is the
  // same on every run and machine.
  int deepEffort = 0;
  // Level 4 only: milliseconds of the time limit already spent before the
  // plan was asked for (reading the job), taken off the limit.
  std::int64_t deepSpentMs = 0;
};

// The threads a run with this tuning uses: at least 1, at most kMaxThreads.
int threadCount(const EngineTuning& tuning);

}  // namespace boxvane::engine
