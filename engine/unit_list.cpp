#include "engine/unit_list.h"

#include <algorithm>

namespace boxvane::engine {

void UnitList::append(std::size_t item, std::int64_t firstSeq, std::int64_t count) {
  if (count <= 0) return;
  size_ += count;
  if (!runs_.empty()) {
    UnitRun& last = runs_.back();
    if (last.item == item && last.firstSeq + last.count == firstSeq) {
      last.count += count;
      return;
    }
  }
  runs_.push_back({item, firstSeq, count});
}

std::int64_t UnitList::countOf(std::span<const PlanItem> items, std::string_view boxId) const {
  std::int64_t total = 0;
  for (const auto& run : runs_) {
    if (items[run.item].box().id() == boxId) total += run.count;
  }
  return total;
}

UnitList UnitList::withoutFirstOf(std::span<const PlanItem> items, std::string_view boxId,
                                  std::int64_t count) const {
  UnitList rest;
  for (const auto& run : runs_) {
    std::int64_t skip = 0;
    if (count > 0 && items[run.item].box().id() == boxId) {
      skip = std::min(count, run.count);
      count -= skip;
    }
    rest.append(run.item, run.firstSeq + skip, run.count - skip);
  }
  return rest;
}

}  // namespace boxvane::engine
