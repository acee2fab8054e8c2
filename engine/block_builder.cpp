/*
 * Builds a uniform block of one box type in two stages. The first turns the container and options
 * into a space, orientations, layers and one chosen stack, and depends on no box count, so its
 * result is kept for later builds. The second cuts the wanted count to the payload and then takes
 * the whole stack, the front of one repeated layer, or the stack's first cells. An empty vector
 * means that no block came out.
 */
#include "engine/block_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/block_cells.h"
#include "engine/block_layers.h"
#include "engine/block_stack.h"
#include "engine/block_support.h"

namespace boxvane::engine {
namespace {

// Fewer boxes than the container's payload allows, when that is checked.
std::int64_t wantedWithinPayload(const BoxType& box, const ContainerSpec& container,
                                 const PackOptions& options, std::int64_t wanted) {
  // A payload or box weight of zero or less counts as unknown and sets no limit.
  if (!options.enableWeightCheck() || container.maxPayloadKg() <= 0 || box.grossWeightKg() <= 0) {
    return wanted;
  }
  // A payload of 1000 kg and boxes of 30 kg give 33. The comparison is made in double, so a huge
  // quotient is never cast.
  const double fits = std::floor(container.maxPayloadKg() / box.grossWeightKg());
  return fits < static_cast<double>(wanted) ? static_cast<std::int64_t>(fits) : wanted;
}

// An empty stack yields the large starting value, which makes chooseStack give up instead of
// trying a cap.
int lowestVerticalLimit(std::span<const BlockLayer> layers, const LayerStack& stack) {
  int lowest = 1048576;
  for (std::size_t index : stack) {
    for (const auto& run : layers[index].runs) {
      lowest = std::min(lowest, run.orientation.rule.maxPlaceVert);
    }
  }
  return lowest;
}

// The layers stacked bottom to top whose cells all pass, or nothing.
std::optional<LayerStack> chooseStack(const BlockFrame& frame, const RestTable& rests) {
  const auto& layers = frame.layers;
  const int height = frame.space.height;
  LayerStack stack = tallestFirstIfStable(layers, rests, bestStack(layers, rests, height));
  if (!stack.empty() && stackCellsValid(frame, stack)) return stack;
  const int cap = lowestVerticalLimit(layers, stack);
  // A second search pays only if a limit lies below the failed stack's layer count: 5 layers with
  // a limit of 3 are retried with cap 3, while a limit of 5 could not have caused the failure.
  if (cap >= static_cast<int>(stack.size())) return std::nullopt;
  stack = tallestFirstIfStable(layers, rests, bestStackCapped(layers, rests, height, cap));
  if (!stack.empty() && stackCellsValid(frame, stack)) return stack;
  return std::nullopt;
}

// `wanted` boxes from copies of the fullest layer that rests on itself,
// nearest the far end first; empty when that does not work out.
std::vector<PlacedBox> partialBlock(const BlockFrame& frame, const RestTable& rests,
                                    std::int64_t wanted) {
  const auto& layers = frame.layers;
  std::optional<std::size_t> chosen;
  for (std::size_t t = 0; t < layers.size(); ++t) {
    if (!rests.rests(t, t)) continue;
    // The strict comparison keeps the earlier layer on ties, which is the taller one because
    // buildLayers sorts by height.
    if (!chosen || layers[t].boxCount() > layers[*chosen].boxCount()) chosen = t;
  }
  if (!chosen || layers[*chosen].boxCount() == 0) return {};
  const BlockLayer& layer = layers[*chosen];
  const std::int64_t perLayer = layer.boxCount();
  int possible = frame.space.height / layer.height;
  possible = std::min(possible, lowestVerticalLimit(layers, LayerStack{*chosen}));
  std::int64_t used = (wanted + perLayer - 1) / perLayer;
  // With 20 boxes per layer, 50 wanted boxes round up to 3 layers. 5 boxes need only 1 but get 2
  // where height and stacking limit allow, so they take up less depth.
  used = std::min<std::int64_t>(std::max<std::int64_t>(used, 2), possible);
  if (used <= 0) return {};
  const LayerStack repeated(static_cast<std::size_t>(used), *chosen);
  // If only 2 layers are possible, 40 places cannot hold 50 boxes, and build falls back to the
  // chosen stack.
  if (!stackCellsValid(frame, repeated) || used * perLayer < wanted) return {};
  return frontCellsOfRepeatedLayer(frame, *chosen, static_cast<int>(used), wanted);
}

}  // namespace

// Filled from top to bottom; a step that fails leaves the later members empty, so readers must
// test stack before using space or rests.
struct BlockPlanner::Plan {
  std::optional<BlockSpace> space;
  std::vector<BlockLayer> layers;
  std::optional<RestTable> rests;
  std::optional<LayerStack> stack;
  std::int64_t places = 0;
};

BlockPlanner::BlockPlanner(const BoxType& box, const ContainerSpec& container,
                           const PackOptions& options)
    : box_(box), container_(container), options_(options) {}

// Defined here because unique_ptr needs the complete Plan to delete it.
BlockPlanner::~BlockPlanner() = default;

const BlockPlanner::Plan& BlockPlanner::plan() {
  if (plan_) return *plan_;
  // Stored before the work starts, so an early return is remembered too and a type without a block
  // is not worked out again.
  plan_ = std::make_unique<Plan>();
  Plan& p = *plan_;
  p.space = blockSpaceOf(container_);
  if (!p.space) return p;
  const auto orientations = blockOrientations(box_, container_, *p.space, options_);
  if (orientations.empty()) return p;
  p.layers = buildLayers(orientations, p.space->width);
  if (p.layers.empty()) return p;
  p.rests.emplace(p.layers, box_.stackClass(), options_);
  p.stack = chooseStack(BlockFrame{box_, *p.space, options_, p.layers}, *p.rests);
  if (p.stack) p.places = stackBoxCount(p.layers, *p.stack);
  return p;
}

std::vector<PlacedBox> BlockPlanner::build(std::int64_t wanted, std::int64_t placedLimit) {
  if (wanted <= 0) return {};
  if (box_.loadLengthMm() <= 0 || box_.loadWidthMm() <= 0 || box_.loadHeightMm() <= 0) return {};
  if (!blockSpaceOf(container_)) return {};
  wanted = wantedWithinPayload(box_, container_, options_, wanted);
  if (wanted <= 0) return {};

  const Plan& p = plan();
  if (!p.stack || p.places <= 0) return {};
  const BlockFrame frame{box_, *p.space, options_, p.layers};
  // Known before a single cell exists: refuse a block past the limit.
  requireWithinPlacedLimit(std::min(wanted, p.places), placedLimit);
  // From here on the payload has already lowered wanted, so a large order may still end up as a
  // partial block.
  if (wanted >= p.places) return cellsInLoadingOrder(frame, *p.stack, p.places);
  std::vector<PlacedBox> partial = partialBlock(frame, *p.rests, wanted);
  if (!partial.empty()) return partial;
  return cellsInLoadingOrder(frame, *p.stack, wanted);
}

std::vector<PlacedBox> buildBlock(const BoxType& box, const ContainerSpec& container,
                                  const PackOptions& options, std::int64_t wanted,
                                  std::int64_t placedLimit) {
  return BlockPlanner(box, container, options).build(wanted, placedLimit);
}

}  // namespace boxvane::engine
