#pragma once
// The Bischoff–Ratcliff container loading instances (OR-Library text form)
// as plan items: lengths in centimetres become millimetres, and a box may
// stand in an orientation only when its vertical edge is flagged 1.

#include <string>
#include <string_view>
#include <vector>

#include "model/container_spec.h"
#include "model/plan_item.h"

namespace boxvane::bench {

struct BrInstance {
  int number = 0;
  ContainerSpec container;
  std::vector<PlanItem> items;
};

// All problems of one file's text; throws std::runtime_error on text that is
// not in the format, naming the problem.
std::vector<BrInstance> parseBrInstances(std::string_view text, const std::string& setName);

}  // namespace boxvane::bench
