#include "engine/fill_steps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/nearest_whole.h"
#include "engine/orientations.h"
#include "engine/placement.h"
#include "engine/shape_failures.h"
#include "engine/try_key.h"

namespace boxvane::engine {
namespace {

bool sameType(const BoxType& a, const BoxType& b) {
  return a.id() == b.id() && a.loadLengthMm() == b.loadLengthMm() &&
         a.loadWidthMm() == b.loadWidthMm() && a.loadHeightMm() == b.loadHeightMm() &&
         a.grossWeightKg() == b.grossWeightKg();
}

// Units per box id, in order of first appearance.
struct IdCount {
  std::size_t firstItem;
  std::int64_t count;
};

std::vector<IdCount> countsById(const UnitList& units, std::span<const PlanItem> items) {
  // By id through a hash map: a job of thousands of one-box lines has as
  // many ids as units.
  std::vector<IdCount> counts;
  std::unordered_map<std::string_view, std::size_t> slotOf;
  for (const auto& run : units.runs()) {
    const auto [slot, added] = slotOf.try_emplace(items[run.item].box().id(), counts.size());
    if (added) {
      counts.push_back({run.item, run.count});
    } else {
      counts[slot->second].count += run.count;
    }
  }
  return counts;
}

// How many of the units have each box shape, by the load dimensions
// largest first: units of one shape settle with the same extents.
class ShapeCounts {
 public:
  using Key = std::array<double, 3>;
  static Key keyOf(const BoxType& box) {
    // + 0.0: -0.0 and 0.0 are one size.
    const double a = box.loadLengthMm() + 0.0, b = box.loadWidthMm() + 0.0,
                 c = box.loadHeightMm() + 0.0;
    return {std::max({a, b, c}), std::max(std::min(a, b), std::min(std::max(a, b), c)),
            std::min({a, b, c})};
  }
  explicit ShapeCounts(const UnitList& units, std::span<const PlanItem> items) {
    for (const UnitRun& run : units.runs()) counts_[keyOf(items[run.item].box())] += run.count;
  }
  std::size_t shapeCount() const { return counts_.size(); }
  std::int64_t countOf(const Key& key) const {
    const auto at = counts_.find(key);
    return at == counts_.end() ? 0 : at->second;
  }

 private:
  struct Hash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = 0;
      for (const double v : k) h = h * 1000003u ^ std::hash<double>{}(v);
      return h;
    }
  };
  std::unordered_map<Key, std::int64_t, Hash> counts_;
};

// When the fill last failed to place a box of each set of tried extents.
// A try asks of the box only the extents of its orientations (the first of
// each in whole millimetres) with their rules' limits, its stack class, its
// load volume and whether its weight would overload the container; and a
// try that places nothing tries every extent at every point. So a box of
// another line, or the same carton turned, with all of these alike, fails
// too while the state holds as many boxes. Distinct cargo lines often come
// in the same carton.
class TriedExtentFailures {
 public:
  // Nothing when a box's orientations would be picked differently in whole
  // millimetres from another's with the same extents: then none is alike.
  static std::optional<std::string> keyOf(const ContainerPackState& state, const BoxType& box) {
    struct Tried {
      std::array<long long, 3> whole;
      std::array<std::uint64_t, 3> bits;
      std::array<int, 3> limits;
    };
    std::vector<Tried> tried;
    for (const UsableOrientation& o : UsableOrientationSet(box, state.options().marginMm())) {
      const OrientationRule& rule = box.rules().rule(o.id);
      Tried t{{nearestWhole(o.size.dx), nearestWhole(o.size.dy), nearestWhole(o.size.dz)},
              {std::bit_cast<std::uint64_t>(o.size.dx), std::bit_cast<std::uint64_t>(o.size.dy),
               std::bit_cast<std::uint64_t>(o.size.dz)},
              {rule.maxPlaceVert, rule.maxPlaceDeep, rule.maxPlaceHorz}};
      const auto same = std::find_if(tried.begin(), tried.end(),
                                     [&](const Tried& u) { return u.whole == t.whole; });
      if (same == tried.end()) {
        tried.push_back(t);
      } else if (same->bits != t.bits || same->limits != t.limits) {
        return std::nullopt;
      }
    }
    std::sort(tried.begin(), tried.end(), [](const Tried& a, const Tried& b) {
      return std::tie(a.bits, a.limits) < std::tie(b.bits, b.limits);
    });
    std::string key;
    for (const Tried& t : tried) {
      appendKeyBytes(key, t.bits);
      appendKeyBytes(key, t.limits);
    }
    appendBoxFacts(key, state, box);
    return key;
  }
  bool failedNow(const std::optional<std::string>& key, std::size_t placed) const {
    if (!key) return false;
    const auto at = failedAt_.find(*key);
    return at != failedAt_.end() && at->second == placed;
  }
  void note(std::optional<std::string> key, std::size_t placed) {
    if (key) failedAt_[std::move(*key)] = placed;
  }

 private:
  std::unordered_map<std::string, std::size_t> failedAt_;
};

int saturatedInt(std::int64_t value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

}  // namespace

std::size_t shapeCount(const UnitList& units, std::span<const PlanItem> items) {
  return ShapeCounts(units, items).shapeCount();
}

std::optional<std::size_t> singleTypeItem(const UnitList& units, std::span<const PlanItem> items) {
  if (units.empty()) return std::nullopt;
  const std::size_t first = units.runs().front().item;
  for (const auto& run : units.runs()) {
    if (!sameType(items[run.item].box(), items[first].box())) return std::nullopt;
  }
  return first;
}

std::optional<BlockPick> pickBlockType(const UnitList& units, std::span<const PlanItem> items,
                                       bool fromFirstUnit) {
  if (units.empty()) return std::nullopt;
  if (fromFirstUnit) {
    const std::size_t first = units.runs().front().item;
    const std::int64_t count = units.countOf(items, items[first].box().id());
    if (count < 2) return std::nullopt;
    return BlockPick{first, count};
  }
  const std::vector<IdCount> counts = countsById(units, items);
  if (units.size() < 4 || counts.size() < 2) return std::nullopt;
  const IdCount* best = &counts.front();
  for (const auto& c : counts) {
    if (c.count > best->count) best = &c;
  }
  if (best->count < 2) return std::nullopt;
  return BlockPick{best->firstItem, best->count};
}

UnitList placeUnits(ContainerPackState& state, const UnitList& units,
                    std::span<const PlanItem> items, std::int64_t placedLimit, SearchMeter* meter) {
  UnitList aside;
  const std::string* failedId = nullptr;
  ShapeFailures failures;
  TriedExtentFailures extentFailures;
  // A box whose shape no other unit has settles afresh at every point: what
  // its settles asked would be kept for nothing. A job of one-box lines of
  // many sizes keeps none.
  const ShapeCounts shapes(units, items);
  const bool mayStop = units.size() > kManyUnits && shapes.shapeCount() > kManyShapes;
  int failedInARow = 0;  // tries, not units put aside untried
  for (const UnitRun& run : units.runs()) {
    const BoxType& box = items[run.item].box();
    const bool sharedShape = shapes.countOf(ShapeCounts::keyOf(box)) > 1;
    for (std::int64_t k = 0; k < run.count; ++k) {
      if (failedInARow == kFailureRun) {
        aside.append(run.item, run.firstSeq + k, run.count - k);
        break;
      }
      if (failedId != nullptr && *failedId == box.id()) {
        // The rest of the run shares the failed id: all of it goes aside.
        aside.append(run.item, run.firstSeq + k, run.count - k);
        break;
      }
      if (meter != nullptr) meter->checkStop();
      std::optional<std::string> tried;
      bool skipped = failures.failedNow(box, state.placedCount());
      if (!skipped) {
        tried = TriedExtentFailures::keyOf(state, box);
        skipped = extentFailures.failedNow(tried, state.placedCount());
      }
      if (!skipped && tryPlaceUnit(state, box, sharedShape)) {
        failedInARow = 0;
        failedId = nullptr;
        requireWithinPlacedLimit(static_cast<std::int64_t>(state.placedCount()), placedLimit);
        if (meter != nullptr) meter->placed(1);
      } else {
        if (!skipped && mayStop) ++failedInARow;
        failures.note(box, state.placedCount());
        extentFailures.note(std::move(tried), state.placedCount());
        aside.append(run.item, run.firstSeq + k);
        failedId = &box.id();
      }
    }
  }
  return aside;
}

std::vector<UnplacedEntry> unplacedEntries(const UnitList& units, std::span<const PlanItem> items,
                                           const ContainerSpec& container) {
  std::vector<UnplacedEntry> entries;
  const std::vector<IdCount> groups = countsById(units, items);
  if (groups.empty()) return entries;
  // The first item of each id, for its quantity.
  std::unordered_map<std::string_view, std::size_t> firstItemOf;
  firstItemOf.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) firstItemOf.try_emplace(items[i].box().id(), i);
  for (const auto& group : groups) {
    const BoxType& box = items[group.firstItem].box();
    const int requested = items[firstItemOf.at(box.id())].quantity();
    entries.emplace_back(box.id(), box.name(), requested, saturatedInt(group.count),
                         std::string(unplaceableReason(box, container)));
  }
  return entries;
}

}  // namespace boxvane::engine
