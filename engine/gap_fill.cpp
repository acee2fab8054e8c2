#include "engine/gap_fill.h"

#include <optional>

#include "engine/gap_search.h"
#include "engine/loading_order.h"
#include "engine/shape_failures.h"

namespace boxvane::engine {
namespace {

constexpr double kVolumeSlack = 1;  // mm3, as the fill's own precheck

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
            box.loadVolumeMm3() <= state.freeVolume() + kVolumeSlack) {
          if (meter != nullptr) meter->checkStop();
          choice = finder.best(state, run.item, box);
        }
        if (!choice) {
          failedAt[run.item] = count;
          shapes.note(box, state.placedCount());
          next.append(run.item, run.firstSeq + k, run.count - k);
          break;
        }
        order.add(state, choice->box, choice->supportStackClass);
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
