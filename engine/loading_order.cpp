#include "engine/loading_order.h"

#include <algorithm>
#include <span>

#include "engine/box_relations.h"

namespace boxvane::engine {
namespace {

namespace rel = relations;

Cuboid spaceOf(const PlacedBox& b) { return Cuboid{b.x(), b.y(), b.z(), b.dx(), b.dy(), b.dz()}; }

// b lies in front of c (toward the door) across the way c comes in.
bool inPathOf(const Cuboid& b, const Cuboid& c) {
  return b.x >= c.x + c.dx - kTolerance && rel::overlaps(c.y, c.dy, b.y, b.dy) &&
         rel::overlaps(c.z, c.dz, b.z, b.dz);
}

// c's counters may depend on b.
bool leansOn(const Cuboid& b, const Cuboid& c) {
  return (c.z > kTolerance && rel::carries(b, c)) || rel::touchesBehind(b, c) ||
         rel::touchesBeside(b, c);
}

}  // namespace

LoadingOrder::LoadingOrder(const ContainerPackState& state, std::size_t seedCount,
                           std::span<const PlanItem> items)
    : items_(items), seedCount_(std::min(seedCount, state.placedCount())) {
  order_.resize(state.placedCount());
  position_.resize(state.placedCount());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = position_[i] = i;
}

const BoxType* LoadingOrder::typeOf(const std::string& boxId) const {
  if (typeById_.empty()) {
    typeById_.reserve(items_.size());
    for (const PlanItem& item : items_) typeById_.try_emplace(item.box().id(), &item.box());
  }
  const auto at = typeById_.find(boxId);
  return at == typeById_.end() ? nullptr : at->second;
}

LoadingOrder::Counters LoadingOrder::countersBefore(const ContainerPackState& state,
                                                    std::size_t index, std::size_t position,
                                                    const std::vector<Counters>& counters) const {
  const std::span<const GeometryBox> stored = state.geometry().boxes();
  const Cuboid& c = stored[index].space;
  Counters result;
  for (std::size_t q = 0; q < position; ++q) {
    const std::size_t j = order_[q];
    const Cuboid& b = stored[j].space;
    if (c.z > kTolerance && rel::carries(b, c)) {
      result.stackLevel = std::max(result.stackLevel, counters[j].stackLevel + 1);
    }
    if (rel::touchesBehind(b, c)) result.deepIndex = std::max(result.deepIndex, counters[j].deepIndex + 1);
    if (rel::touchesBeside(b, c)) result.horzIndex = std::max(result.horzIndex, counters[j].horzIndex + 1);
  }
  return result;
}

bool LoadingOrder::withinRule(const ContainerPackState& state, std::size_t index,
                              const Counters& c) const {
  const PlacedBox& b = state.placed()[index];
  const BoxType* type = typeOf(b.boxId());
  if (type == nullptr) return false;
  const OrientationRule& rule = type->rules().rule(b.orientation());
  return c.stackLevel < rule.maxPlaceVert && c.deepIndex < rule.maxPlaceDeep &&
         c.horzIndex < rule.maxPlaceHorz;
}

void LoadingOrder::add(ContainerPackState& state, const PlacedBox& box, int supportStackClass) {
  const std::size_t added = state.placedCount();
  const Cuboid space = spaceOf(box);
  // After the boxes it stands on or lies in the path of, before the first
  // box in its own path; where the fill's order allows no such place, the
  // boxes it stands on and blocks win.
  std::size_t after = 0;
  std::size_t before = order_.size();
  const std::span<const GeometryBox> stored = state.geometry().boxes();
  for (std::size_t i = 0; i < added; ++i) {
    const Cuboid& b = stored[i].space;
    // What it stands on, and what it would block the way to, goes first.
    if ((space.z > kTolerance && rel::carries(b, space)) || inPathOf(space, b)) {
      after = std::max(after, position_[i] + 1);
    }
    if (inPathOf(b, space)) before = std::min(before, position_[i]);
  }
  const std::size_t at = std::max(after, before);
  // The fill is done: no one reads the state's points again.
  state.storeWithoutPoints(box, supportStackClass);
  order_.push_back(added);
  position_.push_back(added);
  if (at == added) return;  // last: its counters are the check's

  // Try it at `at`: the boxes after it that lean on a box whose counters
  // changed get theirs anew, and every one must keep its rule.
  std::vector<std::size_t> order = order_;
  order.pop_back();
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), added);
  const std::vector<PlacedBox>& placed = state.placed();
  std::vector<Counters> counters(placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    counters[i] = {placed[i].stackLevel(), placed[i].deepIndex(), placed[i].horzIndex()};
  }
  std::swap(order, order_);
  bool kept = true;
  counters[added] = countersBefore(state, added, at, counters);
  std::vector<std::size_t> changed{added};
  const BoxType* addedType = typeOf(box.boxId());
  for (std::size_t q = at + 1; q < order_.size() && kept; ++q) {
    const std::size_t i = order_[q];
    const Cuboid c = spaceOf(placed[i]);
    const bool leans = std::any_of(changed.begin(), changed.end(), [&](std::size_t j) {
      return leansOn(spaceOf(placed[j]), c);
    });
    if (!leans) continue;
    if (state.options().enableStackClassCheck() && c.z > kTolerance &&
        rel::carries(space, c)) {
      const BoxType* type = typeOf(placed[i].boxId());
      kept = addedType != nullptr && type != nullptr && supportStackClass >= type->stackClass();
    }
    const Counters fresh = countersBefore(state, i, q, counters);
    if (fresh == counters[i]) continue;
    // A block numbers its own rows; those are never renumbered.
    kept = kept && i >= seedCount_;
    counters[i] = fresh;
    changed.push_back(i);
    kept = kept && withinRule(state, i, fresh);
  }
  if (!kept) {
    std::swap(order, order_);  // back to last
    ++addedLast_;
    return;
  }
  for (std::size_t q = 0; q < order_.size(); ++q) position_[order_[q]] = q;
  for (const std::size_t i : changed) {
    state.setCounters(i, counters[i].stackLevel, counters[i].deepIndex, counters[i].horzIndex);
  }
}

std::vector<PlacedBox> LoadingOrder::placed(const ContainerPackState& state) const {
  std::vector<PlacedBox> result;
  result.reserve(order_.size());
  for (std::size_t q = 0; q < order_.size(); ++q) {
    const PlacedBox& box = state.placed()[order_[q]];
    PlacedBox::Place place = box.place();
    place.sequence = static_cast<int>(q) + 1;
    result.push_back(box.withPlace(place));
  }
  return result;
}

}  // namespace boxvane::engine
