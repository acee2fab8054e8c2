#pragma once
// How the engine runs, as opposed to what it computes: none of this changes a
// plan, so it stays out of PackOptions and the job's JSON.

#include "engine/geometry_kind.h"

namespace boxvane::engine {

struct EngineTuning {
  // Passed to every ContainerPackState the run makes.
  GeometryKind geometry = kDefaultGeometry;
  // Worker threads for independent trials; 1 runs them in turn, 0 means one
  // per hardware thread.
  int threads = 1;
};

}  // namespace boxvane::engine
