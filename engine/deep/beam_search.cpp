#include "engine/deep/beam_search.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace boxvane::engine::deep {
namespace {

// Widths past this bring little for their cost; the search then stops.
constexpr std::size_t kMaxWidth = 1024;

// The children of a node: up to `branch` blocks in the space it fills next.
// Spaces that take no block are dropped from the node first; a node left
// without spaces has no children.
std::vector<DeepState> expand(DeepState& node, std::size_t branch) {
  std::vector<DeepState> children;
  while (!node.spaces().empty() || node.reopenSpaces()) {
    const std::size_t space = node.chooseSpace();
    std::vector<BlockPlacement> found = node.bestBlocks(space, branch);
    if (found.empty()) {
      node.dropSpace(space);
      continue;
    }
    for (const BlockPlacement& p : found) {
      DeepState child = node;
      child.place(p);
      children.push_back(std::move(child));
    }
    break;
  }
  return children;
}

}  // namespace

bool SearchLimits::timeUp() const {
  if (stop != nullptr && stop->load(std::memory_order_relaxed)) return true;
  if (effort > 0 || watch == nullptr) return false;
  return watch->elapsedMs() >= limitMs;
}

DeepState completeGreedily(DeepState state, const SearchLimits& limits) {
  int steps = 0;
  while (!state.spaces().empty() || state.reopenSpaces()) {
    // Reading the clock costs little against a step, but need not be done
    // at every one.
    if (++steps % 8 == 0 && limits.timeUp()) break;
    const std::size_t space = state.chooseSpace();
    std::vector<BlockPlacement> found = state.bestBlocks(space, 1);
    if (found.empty()) {
      state.dropSpace(space);
      continue;
    }
    state.place(found.front());
  }
  return state;
}

DeepState beamSearch(const SearchContext& context, const SearchLimits& limits, WorkPool& pool) {
  return beamSearch(DeepState(context), limits, pool);
}

DeepState beamSearch(const DeepState& start, const SearchLimits& limits, WorkPool& pool) {
  std::mutex stepMutex;
  auto step = [&] {
    if (!limits.onStep) return;
    const std::lock_guard lock(stepMutex);
    limits.onStep();
  };
  const DeepState& root = start;
  const SearchContext& context = start.context();
  DeepState best = completeGreedily(root, limits);
  if (limits.onBetter) limits.onBetter(best.volume());
  const std::size_t maxWidth =
      limits.effort > 0 ? std::size_t{1} << std::min(limits.effort - 1, 10) : kMaxWidth;
  for (std::size_t width = 1; width <= maxWidth && !limits.timeUp(); width *= 2) {
    const std::size_t branch =
        std::max<std::size_t>(2, std::min(width, context.weights().branchCap));
    std::vector<DeepState> beam{root};
    while (!beam.empty() && !limits.timeUp()) {
      std::vector<DeepState> children;
      for (DeepState& node : beam) {
        std::vector<DeepState> more = expand(node, branch);
        if (more.empty() && node.betterThan(best)) {
          best = node;
          if (limits.onBetter) limits.onBetter(best.volume());
        }
        for (DeepState& c : more) children.push_back(std::move(c));
      }
      std::vector<std::optional<DeepState>> done =
          mapOnPool(pool, children.size(), [&](std::size_t i) -> std::optional<DeepState> {
            if (limits.timeUp()) return std::nullopt;
            DeepState done = completeGreedily(children[i], limits);
            step();
            return done;
          });
      std::vector<std::pair<double, std::size_t>> rated;
      for (std::size_t i = 0; i < done.size(); ++i) {
        if (!done[i]) continue;
        rated.emplace_back(-done[i]->volume(), i);
        if (done[i]->betterThan(best)) {
          best = std::move(*done[i]);
          if (limits.onBetter) limits.onBetter(best.volume());
        }
      }
      std::stable_sort(rated.begin(), rated.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      const std::size_t keep = std::max<std::size_t>(1, width / context.weights().keepDivisor);
      if (rated.size() > keep) rated.resize(keep);
      std::vector<DeepState> next;
      next.reserve(rated.size());
      for (const auto& r : rated) next.push_back(std::move(children[r.second]));
      beam = std::move(next);
    }
  }
  return best;
}

}  // namespace boxvane::engine::deep
