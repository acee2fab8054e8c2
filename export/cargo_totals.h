#pragma once
// Placed boxes of one container summed per cargo type, the rows of both
// packing lists (CSV and xlsx).

#include <string>
#include <vector>

#include "model/packing_plan.h"

namespace boxvane::exports {

struct CargoTotals {
  std::string boxName;  // of the first box of the type
  int count = 0;
  double volumeMm3 = 0;
  double weightKg = 0;
};

// Cargo types (told apart by boxId) in the order their first box appears in
// the placed list.
std::vector<CargoTotals> totalsByType(const ContainerLoad& load);

}  // namespace boxvane::exports
