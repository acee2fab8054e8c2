/*
 * Packs box count, empty share and depth into separate decimal ranges of one integer, taking the
 * empty share from the fill percentage.
 */
#include "engine/load_score.h"

#include <algorithm>

#include "model/rounding.h"

namespace boxvane::engine {

double fillPercent(const ContainerLoad& load) {
  const double volume = load.container().innerVolumeMm3();
  // Written as a negation so that a NaN volume also gives 0.
  if (!(volume > 0)) return 0;
  double used = 0;
  for (const auto& b : load.placed()) used += b.dx() * b.dy() * b.dz();
  return roundPercent(used / volume * 100);
}

std::int64_t loadScore(const ContainerLoad& load) {
  double maxX = 0;
  for (const auto& b : load.placed()) maxX = std::max(maxX, b.x() + b.dx());
  const double length = load.container().innerLengthMm();
  // A container without length has no depth to compare.
  const double depth = length > 0 ? roundHalfAway(maxX / length * 999) : 0;
  const auto depthScore = static_cast<std::int64_t>(std::clamp(depth, 0.0, 999.0));
  const auto placed = static_cast<std::int64_t>(load.placed().size());
  const auto emptiness = static_cast<std::int64_t>(roundHalfAway(100 - fillPercent(load)));
  // 10 boxes, 72.4 % full and reaching half the length, give -10,000,000 + 28 * 1000 + 500 =
  // -9,971,500.
  return -placed * 1'000'000 + emptiness * 1000 + depthScore;
}

}  // namespace boxvane::engine
