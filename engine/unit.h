#pragma once
// One box still to be placed. A unit names its cargo line by index, so a run
// of thousands of units never copies a box record.

#include <cstddef>

namespace boxvane::engine {

struct CargoUnit {
  std::size_t item = 0;  // index into the run's list of PlanItems
  int priority = 0;      // that item's priority
  int seq = 0;           // running number over all units of the run, in expansion order, from 0

  bool operator==(const CargoUnit&) const = default;
};

}  // namespace boxvane::engine
