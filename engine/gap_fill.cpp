#include "engine/gap_fill.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/empty_spaces.h"
#include "engine/gap_search.h"
#include "engine/loading_order.h"
#include "engine/shape_failures.h"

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

}  // namespace

GapFillResult fillGaps(ContainerPackState& state, std::size_t seedCount, const UnitList& left,
                       std::span<const PlanItem> items, std::int64_t placedLimit,
                       SearchMeter* meter) {
  if (left.empty()) return {state.placed(), left};
  LoadingOrder order(state, seedCount, items);
  // A unit that found no place while the state held this many boxes finds
  // none again until another box is added: the state is the same.
  std::vector<std::int64_t> failedAt(items.size(), -1);
  // So does a unit of another line with the same shape.
  ShapeFailures shapes;
  UnitList remaining = left;
  GapFinder finder(items.size());
  // The empty room, kept up to date box by box, turns away the units no
  // space could hold (most of them in a container packed full) and bounds
  // each search to the depths and heights where a space could hold the box.
  const PackOptions& options = state.options();
  const double marginMm = options.marginMm();
  EmptySpaces room(state.container(), state.geometry().boxes(), shortestEdge(left, items, marginMm),
                   options.enableSupportCheck() ? options.minSupportRatio() : 0);
  bool added = true;
  while (added && !remaining.empty()) {
    added = false;
    UnitList next;
    for (const UnitRun& run : remaining.runs()) {
      const BoxType& box = items[run.item].box();
      for (std::int64_t k = 0; k < run.count; ++k) {
        const auto count = static_cast<std::int64_t>(state.placedCount());
        std::optional<PlacementChoice> choice;
        if (failedAt[run.item] != count && !shapes.failedNow(box, state.placedCount()) &&
            box.loadVolumeMm3() <= state.freeVolume() + kVolumeSlack &&
            mayFit(room, box, marginMm)) {
          if (meter != nullptr) meter->checkStop();
          choice = finder.best(state, run.item, box, &room);
          // Between boxes, a place may open only flush against a near face
          // or a top's edge: where no face position takes the unit, the
          // corners of the room's spaces are tried too.
          if (!choice) choice = GapFinder::bestAtRoomCorners(state, box, room);
        }
        if (!choice) {
          failedAt[run.item] = count;
          shapes.note(box, state.placedCount());
          next.append(run.item, run.firstSeq + k, run.count - k);
          break;
        }
        order.add(state, choice->box, choice->supportStackClass);
        room.carve(state.geometry().boxes().back().space);
        requireWithinPlacedLimit(static_cast<std::int64_t>(state.placedCount()), placedLimit);
        added = true;
        if (meter != nullptr) meter->placed(1);
      }
    }
    remaining = std::move(next);
  }
  return {order.placed(state), std::move(remaining)};
}

}  // namespace boxvane::engine
