#include "model/weight_distribution.h"

#include <algorithm>
#include <cmath>

namespace boxvane {
namespace {

// A share that equals a limit up to binary noise is not beyond it.
constexpr double kLimitSlack = 1e-9;

// The part of [low, low + extent] below `middle`, as a share of the extent.
// A box of no extent sits wholly on the side of its position.
double shareBelow(double low, double extent, double middle) {
  if (extent <= 0) return low < middle ? 1.0 : 0.0;
  return std::clamp((middle - low) / extent, 0.0, 1.0);
}

double percentOf(double value, double size) { return size > 0 ? value * 100.0 / size : 0.0; }

}  // namespace

WeightDistribution weightDistribution(const ContainerLoad& load) {
  const ContainerSpec& c = load.container();
  const double halfLength = c.innerLengthMm() / 2;
  const double halfWidth = c.innerWidthMm() / 2;

  WeightDistribution d;
  double momentX = 0, momentY = 0, momentZ = 0;
  double backKg = 0, leftKg = 0;
  for (const PlacedBox& box : load.placed()) {
    const double kg = box.weightKg();
    d.totalKg += kg;
    momentX += kg * (box.x() + box.dx() / 2);
    momentY += kg * (box.y() + box.dy() / 2);
    momentZ += kg * (box.z() + box.dz() / 2);
    backKg += kg * shareBelow(box.x(), box.dx(), halfLength);
    leftKg += kg * shareBelow(box.y(), box.dy(), halfWidth);
  }
  if (!(d.totalKg > 0)) return WeightDistribution{};

  CentreOfGravity g;
  g.xMm = momentX / d.totalKg;
  g.yMm = momentY / d.totalKg;
  g.zMm = momentZ / d.totalKg;
  g.xPercent = percentOf(g.xMm, c.innerLengthMm());
  g.yPercent = percentOf(g.yMm, c.innerWidthMm());
  g.zPercent = percentOf(g.zMm, c.innerHeightMm());
  d.centre = g;

  d.backShare = backKg / d.totalKg;
  d.frontShare = 1.0 - d.backShare;
  d.leftShare = leftKg / d.totalKg;
  d.rightShare = 1.0 - d.leftShare;

  d.lengthImbalance = std::max(d.backShare, d.frontShare) > kMaxLengthHalfShare + kLimitSlack;
  d.crossOffset = c.innerWidthMm() > 0 && std::abs(g.yMm - halfWidth) / c.innerWidthMm() >
                                              kMaxCrossOffsetShare + kLimitSlack;
  d.tooHigh =
      c.innerHeightMm() > 0 && g.zMm / c.innerHeightMm() > kMaxHeightShare + kLimitSlack;
  return d;
}

}  // namespace boxvane
