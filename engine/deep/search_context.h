#pragma once
// What every state of one container's deep search shares and never changes:
// the container, the cargo lines with how many of each may go in, the
// options, the blocks, and the tables of the evaluation.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/deep/deep_blocks.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/plan_item.h"

namespace boxvane::engine::deep {

// Weights of the block evaluation: box volume, minus the space the block
// leaves too narrow for the boxes left, plus the faces it lays against walls
// and boxes.
struct EvaluationWeights {
  double waste = 0.3;
  double contact = 0.0;
};

class SearchContext {
 public:
  // counts: how many boxes of each line the container is offered.
  SearchContext(ContainerSpec container, std::span<const PlanItem> items,
                std::vector<std::int64_t> counts, PackOptions options,
                EvaluationWeights weights = {});

  const ContainerSpec& container() const { return container_; }
  std::span<const PlanItem> items() const { return items_; }
  const std::vector<std::int64_t>& counts() const { return counts_; }
  const PackOptions& options() const { return options_; }
  const BlockSet& blocks() const { return blocks_; }
  const EvaluationWeights& weights() const { return weights_; }

  // The longest run of box edges (in the orientations allowed along that
  // axis) that fits in `room` millimetres along axis 0 (x), 1 (y), 2 (z).
  double usableLength(int axis, double room) const;
  // The shortest edge of any orientation of the line's boxes.
  double minEdge(std::size_t item) const { return minEdge_[item]; }

 private:
  ContainerSpec container_;
  std::vector<PlanItem> items_;
  std::vector<std::int64_t> counts_;
  PackOptions options_;
  BlockSet blocks_;
  EvaluationWeights weights_;
  std::array<std::vector<std::int32_t>, 3> reach_;  // per whole millimetre
  std::vector<double> minEdge_;
};

}  // namespace boxvane::engine::deep
