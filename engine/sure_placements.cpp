#include "engine/sure_placements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/block_layers.h"
#include "engine/geometry.h"
#include "engine/nearest_whole.h"
#include "engine/orientations.h"

namespace boxvane::engine {
namespace {

// The one line with a positive quantity, if there is exactly one.
const PlanItem* onlyLine(std::span<const PlanItem> items) {
  const PlanItem* line = nullptr;
  for (const auto& item : items) {
    if (item.quantity() <= 0) continue;
    if (line != nullptr) return nullptr;
    line = &item;
  }
  return line;
}

// Whether the orientation fails at every position of the row, whatever the
// boxes beside it: too large for the container, the door or its own rule.
bool failsEverywhere(const OrientedSize& s, const OrientationRule& rule,
                     const ContainerSpec& c, const PackOptions& options) {
  if (s.dx > c.innerLengthMm() + kTolerance || s.dy > c.innerWidthMm() + kTolerance ||
      s.dz > c.innerHeightMm() + kTolerance) {
    return true;
  }
  if (options.enableDoorCheck()) {
    if (c.doorWidthMm() > 0 && s.dy > c.doorWidthMm() + kTolerance) return true;
    if (c.doorHeightMm() > 0 && s.dz > c.doorHeightMm() + kTolerance) return true;
  }
  return rule.maxPlaceVert < 1 || rule.maxPlaceDeep < 1;
}

// The orientation the placement tries first and that can stand at the far
// wall: the first of each whole-millimetre extent, as the placement walks
// them, that does not fail everywhere. Nothing when the first such one is
// not at least 1 mm along every axis (below that the tolerance lets boxes
// share space, and the row below no longer describes the fill).
std::optional<UsableOrientation> rowOrientation(const BoxType& box, const ContainerSpec& c,
                                                const PackOptions& options) {
  const UsableOrientationSet usable(box, options.marginMm());
  std::array<std::array<long long, 3>, 6> keys{};
  std::size_t seen = 0;
  for (const UsableOrientation& o : usable) {
    const std::array<long long, 3> key{nearestWhole(o.size.dx), nearestWhole(o.size.dy),
                                       nearestWhole(o.size.dz)};
    if (std::find(keys.begin(), keys.begin() + seen, key) != keys.begin() + seen) continue;
    keys[seen++] = key;
    if (failsEverywhere(o.size, box.rules().rule(o.id), c, options)) continue;
    if (!(o.size.dx >= 1 && o.size.dy >= 1 && o.size.dz >= 1)) return std::nullopt;
    return o;
  }
  return std::nullopt;
}

// floor(a / b) for a >= 0, b > 0, lowered while it overshoots, and capped.
std::int64_t timesWithin(double a, double b, std::int64_t cap) {
  const double q = std::floor(a / b);
  if (!(q >= 0)) return 0;
  auto n = q < static_cast<double>(cap) ? static_cast<std::int64_t>(q) : cap;
  while (n > 0 && static_cast<double>(n) * b > a) --n;
  return n;
}

}  // namespace

// Why the row holds (the fill starts from an empty state, as there is no
// block): the first candidate point is always the one just past the last box
// of the row, (0, y, 0), for the points at x = 0 and z = 0 before it lie
// inside the boxes placed and were dropped, and no other point comes before
// it in either policy's order or survives a prune ahead of it. A box tried
// there neither drops nor slides, stands on the floor, touches no box behind
// it and only the previous box of the row beside it, so its across index is
// its place in the row; the orientations before the row's one fail there as
// everywhere. Its score (y) is the lowest any point can give, and the scan
// stops at the next point (its x or z is at least 1 mm more).
std::int64_t surePlacedBoxes(const ContainerSpec& container, std::span<const PlanItem> items,
                             const PackOptions& options) {
  const PlacementPolicy policy = options.placementPolicy();
  if (policy != PlacementPolicy::bottomBackLeft && policy != PlacementPolicy::backFirst) return 0;
  const PlanItem* line = onlyLine(items);
  if (line == nullptr) return 0;
  const BoxType& box = line->box();
  // The block builder takes every container it can: its own count decides there.
  if (blockSpaceOf(container)) return 0;
  if (!(box.loadLengthMm() > 0 && box.loadWidthMm() > 0 && box.loadHeightMm() > 0)) return 0;
  const std::optional<UsableOrientation> o = rowOrientation(box, container, options);
  if (!o) return 0;

  std::int64_t row = line->quantity();
  row = std::min<std::int64_t>(row, box.rules().rule(o->id).maxPlaceHorz);
  row = timesWithin(container.innerWidthMm(), o->size.dy, row);
  const double weight = box.grossWeightKg();
  if (weight < 0) return 0;
  if (options.enableWeightCheck() && container.maxPayloadKg() > 0 && weight > 0) {
    row = timesWithin(container.maxPayloadKg(), weight, row);
  }
  // Each try first asks for the box's volume in what is still free.
  const double volume =
      std::max(box.loadVolumeMm3(), o->size.dx * o->size.dy * o->size.dz);
  row = timesWithin(container.innerVolumeMm3(), volume, row);
  return row;
}

}  // namespace boxvane::engine
