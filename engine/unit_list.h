#pragma once
// The units of a fill run, in order, kept as runs of consecutive units of one
// cargo line. A line of 9 999 999 boxes is one run of a few bytes, not
// millions of units.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/plan_item.h"

namespace boxvane::engine {

// Units seq firstSeq .. firstSeq + count - 1, all of the item at index `item`
// of the run's item list.
struct UnitRun {
  std::size_t item = 0;
  std::int64_t firstSeq = 0;
  std::int64_t count = 0;

  bool operator==(const UnitRun&) const = default;
};

class UnitList {
 public:
  UnitList() = default;

  // Appends units; they join the last run when they continue it.
  void append(std::size_t item, std::int64_t firstSeq, std::int64_t count = 1);

  const std::vector<UnitRun>& runs() const { return runs_; }
  std::int64_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Units of the box with this id.
  std::int64_t countOf(std::span<const PlanItem> items, std::string_view boxId) const;

  // The list without the first `count` units (in order) whose box has this id.
  UnitList withoutFirstOf(std::span<const PlanItem> items, std::string_view boxId,
                          std::int64_t count) const;

  // Appends every unit of `other`, in order.
  void appendAll(const UnitList& other);

  // The list cut in two: the first units up to and including the one whose
  // load volume brings their sum to `volumeMm3` (all when they never do),
  // and the rest.
  struct Split;
  Split splitAtVolume(std::span<const PlanItem> items, double volumeMm3) const;

  bool operator==(const UnitList&) const = default;

 private:
  std::vector<UnitRun> runs_;
  std::int64_t size_ = 0;
};

struct UnitList::Split {
  UnitList first;
  UnitList rest;
};

}  // namespace boxvane::engine
