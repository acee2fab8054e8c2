#include "engine/deep/beam_search.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

#include "engine/deep/load_rework.h"

namespace boxvane::engine::deep {
namespace {

// Widths past this bring little for their cost; the search then stops.
constexpr std::size_t kMaxWidth = 1024;

// Node children are kept as their parent and the block that makes them, and
// made only when completed or kept, so a wide beam holds few whole loads.
struct Child {
  std::size_t parent = 0;
  BlockPlacement block;
};

// The blocks of a node's children: up to `branch` blocks in the space it
// fills next. Spaces that take no block are dropped from the node first; a
// node left without spaces has no children.
std::vector<BlockPlacement> expand(DeepState& node, std::size_t branch) {
  while (!node.spaces().empty() || node.reopenSpaces()) {
    const std::size_t space = node.chooseSpace();
    std::vector<BlockPlacement> found =
        node.context().weights().perShape > 0
            ? node.diverseBlocks(space, branch, node.context().weights().perShape)
            : node.bestBlocks(space, branch);
    if (!found.empty()) return found;
    node.dropBarrenSpace(space);
  }
  return {};
}

// What a completed load is rated by (see DeepState::betterThan).
struct Rating {
  double volume = 0;
  double moment = 0;
};

bool better(const Rating& a, const Rating& b, bool heavyLow) {
  if (a.volume > b.volume + 1) return true;
  if (a.volume < b.volume - 1 || !heavyLow) return false;
  return a.moment < b.moment - 1e-6;
}

DeepState childOf(const std::vector<DeepState>& beam, const Child& child) {
  DeepState state = beam[child.parent];
  state.place(child.block);
  return state;
}

}  // namespace

std::size_t widestBeam(const SearchLimits& limits) {
  return limits.effort > 0 ? std::size_t{1} << std::min(limits.effort - 1, 10) : kMaxWidth;
}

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
      state.dropBarrenSpace(space);
      continue;
    }
    state.place(found.front());
  }
  return state;
}

DeepState beamSearch(const SearchContext& context, const SearchLimits& limits, WorkPool& pool) {
  return beamSearch(DeepState(context), limits, pool);
}

namespace {

// Keeps `state` in `best` when it is better (or `best` is empty).
void offer(DeepState state, const SearchLimits& limits, std::optional<DeepState>& best) {
  if (best && !state.betterThan(*best)) return;
  best = std::move(state);
  if (limits.onBetter) limits.onBetter(best->volume());
}

}  // namespace

void searchInStyles(const std::vector<DeepState>& roots, const SearchLimits& limits,
                    WorkPool& pool, std::optional<DeepState>& best, std::size_t widest) {
  std::mutex stepMutex;
  auto step = [&] {
    if (!limits.onStep) return;
    const std::lock_guard lock(stepMutex);
    limits.onStep();
  };
  if (roots.empty()) return;
  const SearchContext& context = roots.front().context();
  for (const DeepState& root : roots) offer(completeGreedily(root, limits), limits, best);
  const std::size_t maxWidth = std::min(widest, widestBeam(limits));
  for (std::size_t width = 1; width <= maxWidth && !limits.timeUp(); width *= 2) {
    for (const DeepState& root : roots) {
      const std::size_t branch =
          std::max<std::size_t>(2, std::min(width, context.weights().branchCap));
      std::vector<DeepState> beam{root};
      while (!beam.empty() && !limits.timeUp()) {
        std::vector<Child> children;
        for (std::size_t n = 0; n < beam.size(); ++n) {
          // A wide beam takes long to expand, one node after another: the
          // time may run out in it.
          if (limits.timeUp()) break;
          std::vector<BlockPlacement> blocks = expand(beam[n], branch);
          if (blocks.empty() && beam[n].betterThan(*best)) {
            *best = beam[n];
            if (limits.onBetter) limits.onBetter(best->volume());
          }
          for (BlockPlacement& p : blocks) children.push_back(Child{n, std::move(p)});
        }
        const std::vector<std::optional<Rating>> done =
            mapOnPool(pool, children.size(), [&](std::size_t i) -> std::optional<Rating> {
              if (limits.timeUp()) return std::nullopt;
              const DeepState complete = completeGreedily(childOf(beam, children[i]), limits);
              step();
              return Rating{complete.volume(), complete.weightMoment()};
            });
        // The best completion, the earliest on equal ratings, is made again
        // rather than every completion kept; under the same limits, so that
        // it too ends with the time (with an effort it is the whole
        // completion).
        Rating top{best->volume(), best->weightMoment()};
        std::optional<std::size_t> winner;
        std::vector<std::pair<double, std::size_t>> rated;
        for (std::size_t i = 0; i < done.size(); ++i) {
          if (!done[i]) continue;
          rated.emplace_back(-done[i]->volume, i);
          if (better(*done[i], top, context.heavyLow())) {
            top = *done[i];
            winner = i;
          }
        }
        if (winner) {
          DeepState complete = completeGreedily(childOf(beam, children[*winner]), limits);
          if (complete.betterThan(*best)) {
            *best = std::move(complete);
            if (limits.onBetter) limits.onBetter(best->volume());
          }
        }
        // The next beam's states are copies: not made when no step follows.
        if (limits.timeUp()) break;
        std::stable_sort(rated.begin(), rated.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::size_t keep = std::max<std::size_t>(1, width / context.weights().keepDivisor);
        // Children whose completions load the same volume mostly reach one load
        // by different roads: one of them is kept, so the beam holds different
        // loads.
        {
          std::vector<std::pair<double, std::size_t>> distinct;
          for (const auto& r : rated) {
            if (!distinct.empty() && std::fabs(distinct.back().first - r.first) <= 1) continue;
            distinct.push_back(r);
          }
          rated = std::move(distinct);
        }
        if (rated.size() > keep) rated.resize(keep);
        std::vector<DeepState> next;
        next.reserve(rated.size());
        for (const auto& r : rated) next.push_back(childOf(beam, children[r.second]));
        beam = std::move(next);
      }
    }
  }
}

DeepState beamSearch(const DeepState& start, const SearchLimits& limits, WorkPool& pool) {
  const std::vector<SearchStyle>& styles = start.context().weights().styles;
  const std::size_t together = std::max<std::size_t>(
      1, std::min(start.context().weights().interleaved, styles.size()));
  auto rootIn = [&](const SearchStyle& style) {
    DeepState root = start;
    root.setStyle(style);
    return root;
  };
  std::vector<DeepState> roots;
  if (styles.empty()) {
    roots.push_back(rootIn(SearchStyle{}));
  } else {
    for (std::size_t i = 0; i < together; ++i) roots.push_back(rootIn(styles[i]));
  }
  std::optional<DeepState> best;
  searchInStyles(roots, limits, pool, best, start.context().weights().widest);
  // With time left after the widest beam, the same search in the other
  // styles, one after another: their loads differ, and the fullest of all
  // is kept.
  // Before them, the rework of the best load: its back part kept, the
  // rest searched again (see Rework), which on BR1 finds fuller loads more
  // often than a search from the start in another style; after a style
  // whose load is fuller, that load is reworked in turn. With an effort,
  // the rework's rounds alone.
  Rework rework(start, limits, pool);
  while (rework.round(best)) {
  }
  if (start.context().weights().laterStyles && limits.effort == 0 && limits.watch != nullptr) {
    for (std::size_t i = together; i < styles.size() && !limits.timeUp(); ++i) {
      const double before = best->volume();
      searchInStyles({rootIn(styles[i])}, limits, pool, best);
      if (best->volume() <= before + 1) continue;
      rework.restart();
      while (rework.round(best)) {
      }
    }
  }
  return *std::move(best);
}

}  // namespace boxvane::engine::deep
