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
  if (!options.enableWeightCheck() || container.maxPayloadKg() <= 0 || box.grossWeightKg() <= 0) {
    return wanted;
  }
  const double fits = std::floor(container.maxPayloadKg() / box.grossWeightKg());
  return fits < static_cast<double>(wanted) ? static_cast<std::int64_t>(fits) : wanted;
}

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
    if (!chosen || layers[t].boxCount() > layers[*chosen].boxCount()) chosen = t;
  }
  if (!chosen || layers[*chosen].boxCount() == 0) return {};
  const BlockLayer& layer = layers[*chosen];
  const std::int64_t perLayer = layer.boxCount();
  int possible = frame.space.height / layer.height;
  possible = std::min(possible, lowestVerticalLimit(layers, LayerStack{*chosen}));
  std::int64_t used = (wanted + perLayer - 1) / perLayer;
  used = std::min<std::int64_t>(std::max<std::int64_t>(used, 2), possible);
  if (used <= 0) return {};
  const LayerStack repeated(static_cast<std::size_t>(used), *chosen);
  if (!stackCellsValid(frame, repeated) || used * perLayer < wanted) return {};
  return frontCellsOfRepeatedLayer(frame, *chosen, static_cast<int>(used), wanted);
}

}  // namespace

std::vector<PlacedBox> buildBlock(const BoxType& box, const ContainerSpec& container,
                                  const PackOptions& options, std::int64_t wanted,
                                  std::int64_t placedLimit) {
  if (wanted <= 0) return {};
  if (box.loadLengthMm() <= 0 || box.loadWidthMm() <= 0 || box.loadHeightMm() <= 0) return {};
  const std::optional<BlockSpace> space = blockSpaceOf(container);
  if (!space) return {};
  wanted = wantedWithinPayload(box, container, options, wanted);
  if (wanted <= 0) return {};

  const auto orientations = blockOrientations(box, container, *space, options);
  if (orientations.empty()) return {};
  const auto layers = buildLayers(orientations, space->width);
  if (layers.empty()) return {};
  const RestTable rests(layers, box.stackClass(), options);
  const BlockFrame frame{box, *space, options, layers};

  const std::optional<LayerStack> stack = chooseStack(frame, rests);
  if (!stack) return {};
  const std::int64_t places = stackBoxCount(layers, *stack);
  if (places <= 0) return {};
  // Known before a single cell exists: refuse a block past the limit.
  requireWithinPlacedLimit(std::min(wanted, places), placedLimit);
  if (wanted >= places) return cellsInLoadingOrder(frame, *stack, places);
  std::vector<PlacedBox> partial = partialBlock(frame, rests, wanted);
  if (!partial.empty()) return partial;
  return cellsInLoadingOrder(frame, *stack, wanted);
}

}  // namespace boxvane::engine
