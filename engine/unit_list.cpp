/*
 * Builds and cuts lists of units run by run, so the work grows with the number of runs, not of
 * units. Each cut walks the runs in order and rebuilds its results through append, which ignores
 * empty pieces, joins a run that continues the last one and keeps size_ equal to the sum of the
 * counts.
 */
#include "engine/unit_list.h"

#include <algorithm>
#include <cmath>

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

void UnitList::appendAll(const UnitList& other) {
  for (const auto& run : other.runs_) append(run.item, run.firstSeq, run.count);
}

UnitList::Split UnitList::splitAtVolume(std::span<const PlanItem> items, double volumeMm3) const {
  Split split;
  double sum = 0;
  for (const auto& run : runs_) {
    if (sum >= volumeMm3) {
      split.rest.append(run.item, run.firstSeq, run.count);
      continue;
    }
    const double each = items[run.item].box().loadVolumeMm3();
    std::int64_t taken = run.count;
    // A box without volume never moves the sum, so its whole run goes to the first part.
    if (each > 0) {
      // Whole units up to the one that reaches the volume.
      const double needed = std::ceil((volumeMm3 - sum) / each);
      // Compared as doubles first, so the cast only sees a number below run.count. With volumeMm3
      // 25, each 10 and a run of 5, needed is ceil(2.5) = 3: three units go to first, two to rest.
      if (needed < static_cast<double>(run.count)) taken = std::max<std::int64_t>(1, static_cast<std::int64_t>(needed));
    }
    split.first.append(run.item, run.firstSeq, taken);
    split.rest.append(run.item, run.firstSeq + taken, run.count - taken);
    sum += each * static_cast<double>(taken);
  }
  return split;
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
