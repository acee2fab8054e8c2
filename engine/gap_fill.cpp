#include "engine/gap_fill.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/empty_spaces.h"
#include "engine/gap_search.h"
#include "engine/loading_order.h"
#include "engine/shape_failures.h"
#include "engine/try_key.h"

namespace boxvane::engine {
namespace {

constexpr double kVolumeSlack = 1;  // mm3, as the fill's own precheck

// The shortest edge of any orientation the search may try for a unit left.
double shortestEdge(const UnitList& left, std::span<const PlanItem> items, double marginMm) {
  double shortest = std::numeric_limits<double>::infinity();
  for (const UnitRun& run : left.runs()) {
    for (const UsableOrientation& o : UsableOrientationSet(items[run.item].box(), marginMm)) {
      shortest = std::min({shortest, o.size.dx, o.size.dy, o.size.dz});
    }
  }
  return shortest;
}

// Whether the empty room could hold the box in one of the orientations the
// search tries, on some place of a space's floor; when not, the search would
// find nothing. Finer than the bounds the search takes from the room, so it
// spares the walks of a unit that fits no floor.
bool mayFit(const EmptySpaces& room, const BoxType& box, double marginMm) {
  const UsableOrientationSet usable(box, marginMm);
  return std::any_of(usable.begin(), usable.end(),
                     [&](const UsableOrientation& o) { return room.roomFor(o.size); });
}

// When the pass last found no place for a box asking the same of the
// search. A search asks of a box only the extents of its orientations with
// their rules' limits, its stack class, its load volume and whether its
// weight would overload the container; so a box of another line, or the
// same carton turned, with all of these alike finds no place either while
// the state holds as many boxes. Thousands of one-box lines come in far
// fewer cartons.
class AskedFailures {
 public:
  static std::string keyOf(const ContainerPackState& state, const BoxType& box) {
    using Asked = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, int, int, int>;
    std::vector<Asked> asked;
    for (const UsableOrientation& o : UsableOrientationSet(box, state.options().marginMm())) {
      const OrientationRule& rule = box.rules().rule(o.id);
      asked.emplace_back(std::bit_cast<std::uint64_t>(o.size.dx),
                         std::bit_cast<std::uint64_t>(o.size.dy),
                         std::bit_cast<std::uint64_t>(o.size.dz), rule.maxPlaceVert,
                         rule.maxPlaceDeep, rule.maxPlaceHorz);
    }
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    std::string key;
    for (const Asked& a : asked) {
      std::apply([&](const auto&... field) { (appendKeyBytes(key, field), ...); }, a);
    }
    appendBoxFacts(key, state, box);
    return key;
  }
  bool failedNow(const std::string& key, std::size_t placed) const {
    const auto at = failedAt_.find(key);
    return at != failedAt_.end() && at->second == placed;
  }
  void note(std::string key, std::size_t placed) { failedAt_[std::move(key)] = placed; }

 private:
  std::unordered_map<std::string, std::size_t> failedAt_;
};

}  // namespace

namespace {

// One pass over one state: the units it tries and the memories that let it
// skip the searches known to fail.
class GapPass {
 public:
  GapPass(ContainerPackState& state, std::size_t seedCount, std::span<const PlanItem> items,
          double shortestEdgeMm, std::int64_t placedLimit, SearchMeter* meter)
      : state_(state),
        items_(items),
        placedLimit_(placedLimit),
        meter_(meter),
        order_(state, seedCount, items),
        failedAt_(items.size(), -1),
        finder_(items.size()),
        room_(state.container(), state.geometry().boxes(), shortestEdgeMm,
              state.options().enableSupportCheck() ? state.options().minSupportRatio() : 0) {}

  // Tries the run's units in order until one finds no place; that one and
  // the rest of the run go to `failed`. Whether it added a box.
  bool tryRun(const UnitRun& run, UnitList& failed) {
    const BoxType& box = items_[run.item].box();
    const double marginMm = state_.options().marginMm();
    bool added = false;
    for (std::int64_t k = 0; k < run.count; ++k) {
      const auto count = static_cast<std::int64_t>(state_.placedCount());
      std::optional<PlacementChoice> choice;
      std::string key;
      if (failedAt_[run.item] != count && !shapes_.failedNow(box, state_.placedCount()) &&
          box.loadVolumeMm3() <= state_.freeVolume() + kVolumeSlack &&
          mayFit(room_, box, marginMm)) {
        // Worked out only for the units the cheap tests let through.
        key = AskedFailures::keyOf(state_, box);
        if (!asked_.failedNow(key, state_.placedCount())) {
          if (meter_ != nullptr) meter_->checkStop();
          choice = finder_.best(state_, run.item, box, &room_);
          // Between boxes, a place may open only flush against a near face
          // or a top's edge: where no face position takes the unit, the
          // corners of the room's spaces are tried too.
          if (!choice) choice = GapFinder::bestAtRoomCorners(state_, box, room_);
        }
      }
      if (!choice) {
        failedAt_[run.item] = count;
        shapes_.note(box, state_.placedCount());
        if (!key.empty()) asked_.note(std::move(key), state_.placedCount());
        failed.append(run.item, run.firstSeq + k, run.count - k);
        break;
      }
      order_.add(state_, choice->box, choice->supportStackClass);
      room_.carve(state_.geometry().boxes().back().space);
      requireWithinPlacedLimit(static_cast<std::int64_t>(state_.placedCount()), placedLimit_);
      added = true;
      if (meter_ != nullptr) meter_->placed(1);
    }
    return added;
  }

  // Rounds over the units until a round adds nothing; the units left.
  UnitList untilNoneFits(UnitList remaining) {
    bool added = true;
    while (added && !remaining.empty()) {
      added = false;
      UnitList next;
      for (const UnitRun& run : remaining.runs()) added = tryRun(run, next) || added;
      remaining = std::move(next);
    }
    return remaining;
  }

  std::vector<PlacedBox> placed() const { return order_.placed(state_); }

 private:
  ContainerPackState& state_;
  std::span<const PlanItem> items_;
  std::int64_t placedLimit_;
  SearchMeter* meter_;
  LoadingOrder order_;
  // A unit that found no place while the state held this many boxes finds
  // none again until another box is added: the state is the same.
  std::vector<std::int64_t> failedAt_;
  // So does a unit of another line with the same shape.
  ShapeFailures shapes_;
  // And a box that asks the search the same.
  AskedFailures asked_;
  GapFinder finder_;
  // The empty room, kept up to date box by box, turns away the units no
  // space could hold (most of them in a container packed full) and bounds
  // each search to the depths and heights where a space could hold the box.
  EmptySpaces room_;
};

}  // namespace

GapFillResult fillGaps(ContainerPackState& state, std::size_t seedCount, const UnitList& left,
                       std::span<const PlanItem> items, std::int64_t placedLimit,
                       SearchMeter* meter) {
  if (left.empty()) return {state.placed(), left};
  GapPass pass(state, seedCount, items, shortestEdge(left, items, state.options().marginMm()),
               placedLimit, meter);
  UnitList remaining = pass.untilNoneFits(left);
  return {pass.placed(), std::move(remaining)};
}

GapFillResult fillGaps(ContainerPackState& state, std::size_t seedCount, const UnitList& left,
                       const UnitList& later, double chunkVolumeMm3,
                       std::span<const PlanItem> items, std::int64_t placedLimit,
                       SearchMeter* meter) {
  if (later.empty()) return fillGaps(state, seedCount, left, items, placedLimit, meter);
  const double marginMm = state.options().marginMm();
  GapPass pass(state, seedCount, items,
               std::min(shortestEdge(left, items, marginMm), shortestEdge(later, items, marginMm)),
               placedLimit, meter);
  UnitList remaining = pass.untilNoneFits(left);
  UnitList rest = later;
  while (!rest.empty()) {
    UnitList::Split chunk = rest.splitAtVolume(items, chunkVolumeMm3);
    rest = std::move(chunk.rest);
    bool added = false;
    for (const UnitRun& run : chunk.first.runs()) added = pass.tryRun(run, remaining) || added;
    if (!added) break;
  }
  remaining.appendAll(rest);
  return {pass.placed(), std::move(remaining)};
}

}  // namespace boxvane::engine
