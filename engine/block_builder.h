#pragma once
// The uniform block ("整批成块") of one box type laid into an empty container:
// full-depth rows side by side across the width, stacked in layers.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine_limits.h"
#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"

namespace boxvane::engine {

// At most `wanted` placements of `box` in loading order, sequence from 1;
// empty when there is no block. Throws CapacityError when the block would
// hold more than `placedLimit` boxes, before any of them is laid out.
std::vector<PlacedBox> buildBlock(const BoxType& box, const ContainerSpec& container,
                                  const PackOptions& options, std::int64_t wanted,
                                  std::int64_t placedLimit = kMaxPlacedBoxes);

// The blocks of one box type in one container under one set of options. Its
// layers and stack do not depend on how many boxes are wanted, so they are
// worked out once, at the first build, and every later build reuses them:
// the containers of a fleet ask for the same type's block again and again.
// The box, container and options must outlive it.
class BlockPlanner {
 public:
  BlockPlanner(const BoxType& box, const ContainerSpec& container, const PackOptions& options);
  ~BlockPlanner();
  BlockPlanner(const BlockPlanner&) = delete;
  BlockPlanner& operator=(const BlockPlanner&) = delete;

  // buildBlock(box, container, options, wanted, placedLimit).
  std::vector<PlacedBox> build(std::int64_t wanted, std::int64_t placedLimit = kMaxPlacedBoxes);

 private:
  struct Plan;
  const Plan& plan();

  const BoxType& box_;
  const ContainerSpec& container_;
  const PackOptions& options_;
  std::unique_ptr<Plan> plan_;
};

}  // namespace boxvane::engine
