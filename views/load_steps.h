#pragma once
// Loading steps: runs of consecutive placed boxes of one type in one
// orientation. The steps view and the step table export both use these.

#include <cstdint>
#include <string>
#include <vector>

#include "model/orientation.h"
#include "model/packing_plan.h"

namespace boxvane::views {

struct LoadStep {
  int number = 0;  // from 1
  std::string boxName;
  OrientationId orientation = OrientationId::A;
  double dx = 0, dy = 0, dz = 0;  // placed size of the first box
  int countX = 0;  // distinct x positions, compared after rounding to whole mm
  int countY = 0;
  int countZ = 0;
  int count = 0;
  int cumulativeCount = 0;
  std::vector<PlacedBox> stepBoxes;  // in sequence order
  std::uint32_t colorValue = 0;
  double weightKg = 0;
};

std::vector<LoadStep> buildLoadSteps(const ContainerLoad& load);

// One step of the boxes `group` (not empty, in sequence order), with its
// counts and weight worked out.
LoadStep makeStep(int number, int cumulativeCount, std::vector<PlacedBox> group);

}  // namespace boxvane::views
