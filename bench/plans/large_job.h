#pragma once
// A seeded multiCargo job of about 6000 boxes of 8 types for the 20'GP,
// 40'GP and 40'HQ.

#include <vector>

#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/plan_item.h"

namespace boxvane::bench {

struct BenchJob {
  std::vector<ContainerSpec> candidates;
  std::vector<PlanItem> items;
  PackOptions options;
};

BenchJob largeMultiCargoJob(unsigned seed = 20240601);

}  // namespace boxvane::bench
