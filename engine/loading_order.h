#pragma once
// The loading order of one container while the gap-filling pass adds boxes
// to it. A box added into a gap goes where a loader can really put it: after
// every box it stands on or lies in the way of, and before the first box
// that lies in front of it (toward the door) across its path. The stack level and row indexes of the
// boxes after it are then worked out again from the boxes before each one,
// as the plan records define them.

#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/container_pack_state.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

class LoadingOrder {
 public:
  // The boxes already in the state, loaded in the order they were stored;
  // the first `seedCount` of them are a block, which numbers its own rows:
  // a box is never put where a block box would have to be renumbered.
  LoadingOrder(const ContainerPackState& state, std::size_t seedCount,
               std::span<const PlanItem> items);

  // Stores `box` (feasible in the state as it stands, its counters those of
  // the state's check) and files it in the loading order. Where putting it
  // before a box in its path would break a rule of a box after it, it goes
  // last instead.
  void add(ContainerPackState& state, const PlacedBox& box, int supportStackClass);

  // The state's boxes in loading order, sequence numbered from 1.
  std::vector<PlacedBox> placed(const ContainerPackState& state) const;

  // Boxes that went last because no earlier place kept every rule.
  std::size_t addedLast() const { return addedLast_; }

 private:
  struct Counters {
    int stackLevel = 0, deepIndex = 0, horzIndex = 0;
    bool operator==(const Counters&) const = default;
  };
  // Counters of the box stored at `index` from the boxes loaded before
  // position `position`, reading `counters` for them.
  Counters countersBefore(const ContainerPackState& state, std::size_t index,
                          std::size_t position, const std::vector<Counters>& counters) const;
  // Whether the stored box `index` keeps its rule with these counters.
  bool withinRule(const ContainerPackState& state, std::size_t index, const Counters& c) const;
  // The box of the first item with the id.
  const BoxType* typeOf(const std::string& boxId) const;

  std::span<const PlanItem> items_;
  // The first item's box by id, made on the first question: a job of
  // thousands of one-box lines has as many ids as items.
  mutable std::unordered_map<std::string_view, const BoxType*> typeById_;
  std::size_t seedCount_ = 0;
  std::vector<std::size_t> order_;     // stored indexes in loading order
  std::vector<std::size_t> position_;  // stored index -> position in order_
  std::size_t addedLast_ = 0;
};

}  // namespace boxvane::engine
