#include "engine/deep/deep_container.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <string>

#include "engine/container_pack_state.h"
#include "engine/deep/beam_search.h"
#include "engine/deep/level3_start.h"
#include "engine/deep/loading_sequence.h"
#include "engine/engine_limits.h"
#include "engine/fill_run.h"
#include "engine/fill_steps.h"
#include "engine/load_search.h"
#include "engine/orientations.h"
#include "engine/search_progress.h"
#include "engine/unit_list.h"

namespace boxvane::engine::deep {
namespace {

// The share of a container's time after which the level-3 start begins no
// further loop of trials (its budget rule), and the share after which it
// ends for good, so that the deep search always has time.
constexpr double kLevel3Share = 0.15;
constexpr double kLevel3HardShare = 0.5;
// Kept back from a search's deadline per box offered, for what follows the
// beam: the loading sequence and the replay through the packing state's
// test (about 7 microseconds a box on a 3,500-box load).
constexpr double kAfterSearchMsPerBox = 0.01;

// No more boxes of a line than its volume lets into the container, plus one.
std::vector<std::int64_t> offeredCounts(const ContainerSpec& container,
                                        std::span<const PlanItem> items) {
  std::vector<std::int64_t> counts;
  for (const PlanItem& item : items) {
    std::int64_t n = std::max(0, item.quantity());
    const double volume = item.box().loadVolumeMm3();
    if (volume > 0) {
      const double most = std::floor(container.innerVolumeMm3() / volume) + 1;
      if (most < static_cast<double>(n)) n = static_cast<std::int64_t>(most);
    }
    counts.push_back(std::min<std::int64_t>(n, kMaxPlacedBoxes));
  }
  return counts;
}

PlacedBox placedBox(const BoxType& type, const Cuboid& at, OrientationId o, int sequence,
                    const PlacementCheck& check) {
  PlacedBox::Place f;
  f.x = at.x;
  f.y = at.y;
  f.z = at.z;
  f.dx = at.dx;
  f.dy = at.dy;
  f.dz = at.dz;
  f.orientation = o;
  f.colorValue = type.colorValue();
  f.weightKg = type.grossWeightKg();
  f.sequence = sequence;
  f.stackLevel = check.stackLevel;
  f.deepIndex = check.deepIndex;
  f.horzIndex = check.horzIndex;
  return PlacedBox(type.identity(), f);
}

// The boxes in the given order, each checked by the packing state's
// feasibility test, which also gives its stack level and row indexes;
// nothing when one fails it. The state's grid index answers as the plain
// scan does, and its candidate points are never read here, so neither is
// kept up: a load of thousands of boxes is checked in milliseconds.
std::optional<std::vector<PlacedBox>> replay(const ContainerSpec& container,
                                             std::span<const PlanItem> items,
                                             const PackOptions& options,
                                             const std::vector<DeepBox>& boxes,
                                             const std::vector<std::size_t>& order) {
  ContainerPackState check(container, options, GeometryKind::index);
  std::vector<PlacedBox> placed;
  placed.reserve(boxes.size());
  for (std::size_t index : order) {
    const DeepBox& d = boxes[index];
    const BoxType& type = items[d.item].box();
    const auto size = orientedSize(type, d.orientation, options.marginMm());
    const Cuboid& c = d.box.space;
    if (!size || std::fabs(size->dx - c.dx) > 1e-9 || std::fabs(size->dy - c.dy) > 1e-9 ||
        std::fabs(size->dz - c.dz) > 1e-9) {
      return std::nullopt;
    }
    const PlacementCheck ok =
        check.check(type, type.rules().rule(d.orientation), Point3{c.x, c.y, c.z}, *size);
    if (!ok.ok) return std::nullopt;
    PlacedBox box = placedBox(type, c, d.orientation, static_cast<int>(placed.size()) + 1, ok);
    check.storeWithoutPoints(box, supportClassOf(type, d.orientation));
    placed.push_back(std::move(box));
  }
  return placed;
}

// A search's load as an ordinary load: in the loading sequence from the
// back wall to the door; should it break a row limit, in the order the
// search placed the boxes (which it tested).
std::optional<ContainerLoad> asLoad(const ContainerSpec& container,
                                    std::span<const PlanItem> items, const PackOptions& options,
                                    const DeepState& best) {
  if (auto placed = replay(container, items, options, best.placed(),
                           loadingSequence(best.placed()))) {
    return ContainerLoad(container, std::move(*placed), {});
  }
  std::vector<std::size_t> searchOrder(best.placed().size());
  std::iota(searchOrder.begin(), searchOrder.end(), std::size_t{0});
  if (auto placed = replay(container, items, options, best.placed(), searchOrder)) {
    return ContainerLoad(container, std::move(*placed), {});
  }
  return std::nullopt;
}

}  // namespace

UnitList leftOver(std::span<const PlanItem> items, std::span<const PlacedBox> placed) {
  std::map<std::string, std::int64_t> loaded;
  for (const PlacedBox& b : placed) ++loaded[b.boxId()];
  UnitList units;
  std::int64_t seq = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::int64_t quantity = std::max(0, items[i].quantity());
    std::int64_t& taken = loaded[items[i].box().id()];
    const std::int64_t used = std::min(taken, quantity);
    taken -= used;
    if (quantity > used) units.append(i, seq + used, quantity - used);
    seq += quantity;
  }
  return units;
}

std::vector<PlanItem> itemsLeft(std::span<const PlanItem> items,
                                std::span<const PlacedBox> placed) {
  std::vector<std::int64_t> left(items.size(), 0);
  const UnitList rest = leftOver(items, placed);
  for (const UnitRun& run : rest.runs()) left[run.item] += run.count;
  std::vector<PlanItem> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    out.emplace_back(items[i].box(), static_cast<int>(left[i]), items[i].priority(),
                     items[i].volumeRatio());
  }
  return out;
}

double cargoVolume(std::span<const PlanItem> items) {
  double v = 0;
  for (const PlanItem& item : items) {
    v += item.box().loadVolumeMm3() * std::max(0, item.quantity());
  }
  return v;
}

double loadVolume(const ContainerLoad& load) {
  double v = 0;
  for (const PlacedBox& b : load.placed()) v += b.volumeMm3();
  return v;
}

std::optional<ContainerLoad> searchDeepLoad(const ContainerSpec& container,
                                            std::span<const PlanItem> items,
                                            const PackOptions& options, const DeepBudget& budget,
                                            WorkPool& pool, const EvaluationWeights& weights) {
  const SearchContext context(container, items, offeredCounts(container, items), options,
                              weights);
  const double inner = container.innerVolumeMm3();
  double offered = 0;
  for (const std::int64_t n : context.counts()) offered += static_cast<double>(n);
  const std::int64_t deadlineMs =
      budget.deadlineMs - static_cast<std::int64_t>(offered * kAfterSearchMsPerBox);
  SearchLimits limits{.watch = budget.watch,
                      .limitMs = deadlineMs,
                      .effort = budget.effort,
                      .stop = budget.stop,
                      .onBetter = {},
                      .onStep = budget.onStep};
  if (budget.onBetter && inner > 0) {
    limits.onBetter = [&](double volume) { budget.onBetter(volume / inner * 100); };
  }
  // Priority classes one after another, each with a share of the time by
  // its cargo volume, each going on from the best load of the classes above.
  const std::vector<int>& classes = context.classOrder();
  std::vector<double> classVolume(classes.size(), 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto at = std::find(classes.begin(), classes.end(), context.priorityClass(i));
    if (at == classes.end()) continue;
    classVolume[static_cast<std::size_t>(at - classes.begin())] +=
        items[i].box().loadVolumeMm3() * static_cast<double>(context.counts()[i]);
  }
  DeepState best(context);
  for (std::size_t k = 0; k < classes.size(); ++k) {
    best.offerDownTo(classes[k]);
    SearchLimits phase = limits;
    if (budget.watch != nullptr && budget.effort == 0 && k + 1 < classes.size()) {
      double rest = 0;
      for (std::size_t j = k; j < classes.size(); ++j) rest += classVolume[j];
      const std::int64_t now = budget.watch->elapsedMs();
      const double share = rest > 0 ? classVolume[k] / rest : 1.0 / double(classes.size() - k);
      phase.limitMs =
          now + static_cast<std::int64_t>(
                    static_cast<double>(std::max<std::int64_t>(deadlineMs - now, 0)) *
                    share);
    }
    best = beamSearch(best, phase, pool);
  }

  return asLoad(container, items, options, best);
}

std::optional<ContainerLoad> greedyDeepLoad(const ContainerSpec& container,
                                            std::span<const PlanItem> items,
                                            const PackOptions& options) {
  const SearchContext context(container, items, offeredCounts(container, items), options, {});
  DeepState load(context);
  for (const int priorityClass : context.classOrder()) {
    load.offerDownTo(priorityClass);
    load = completeGreedily(std::move(load));
  }
  return asLoad(container, items, options, load);
}

ContainerLoad deepSearchContainer(const ContainerSpec& container, std::span<const PlanItem> items,
                                  const PackOptions& options, const DeepBudget& budget,
                                  GeometryKind geometry, WorkPool& pool, bool startFromLevel3) {
  // The level-3 start: with an effort it runs every trial, so the result
  // does not hang on the clock; otherwise its budget rule ends it after a
  // share of the time, and a deadline after a larger one.
  const bool timed = budget.effort == 0 && budget.watch != nullptr;
  PackOptions::Fields level3 = options.fields();
  level3.computeLevel = 3;
  std::optional<ContainerLoad> incumbent;
  if (startFromLevel3) {
    Level3Limits limits{.cancel = budget.cancel};
    if (timed) {
      const std::int64_t now = budget.watch->elapsedMs();
      const auto left = static_cast<double>(std::max<std::int64_t>(budget.deadlineMs - now, 0));
      limits.watch = budget.watch;
      limits.budgetMs = now + static_cast<std::int64_t>(left * kLevel3Share);
      limits.deadlineMs = now + static_cast<std::int64_t>(left * kLevel3HardShare);
    }
    // After a stop the start ends at its next trial or box, without a result.
    limits.onTrial = [&budget] {
      if (budget.onStep) budget.onStep();
      if (budget.stop != nullptr && budget.stop->load(std::memory_order_relaxed)) {
        throw SearchStopped();
      }
    };
    incumbent = level3Load(container, items, options, limits, geometry, pool);
    if (incumbent && budget.onBetter) budget.onBetter(incumbent->utilization());
    // No time left for a search of its own.
    if (incumbent && timed && budget.watch->elapsedMs() >= budget.deadlineMs) {
      return *std::move(incumbent);
    }
  }

  const std::optional<ContainerLoad> found =
      searchDeepLoad(container, items, options, budget, pool);
  if (found && (!incumbent || loadVolume(*found) > loadVolume(*incumbent) + 1e-6)) {
    return ContainerLoad(container, found->placed(),
                         unplacedEntries(leftOver(items, found->placed()), items, container));
  }
  if (incumbent) return *std::move(incumbent);
  // The search has no load of its own (a box of it failed the packing
  // state's test): one level-3 fill run instead.
  level3.timeBudgetMs = INT_MAX;
  return fillContainer(container, items, PackOptions(level3), {}, geometry);
}

}  // namespace boxvane::engine::deep
