#pragma once
// Where the weight of one container load sits: the centre of gravity of the
// cargo and the shares of weight in the halves of the length and the width,
// with the limits beyond which a load counts as off balance. Boxes are taken
// as of even density, so a box across a middle line is shared by its extent.

#include <optional>
#include <string_view>

#include "model/packing_plan.h"

namespace boxvane {

// Common cargo-securing guidance for containers; the one place to change them.
// More than this share of the weight in one half of the length:
inline constexpr double kMaxLengthHalfShare = 0.60;
// The centre of gravity more than this share of the inner width off the
// centre line:
inline constexpr double kMaxCrossOffsetShare = 0.05;
// The centre of gravity higher than this share of the inner height:
inline constexpr double kMaxHeightShare = 0.50;

inline constexpr std::string_view kOffBalanceWarning = "重心偏移";

struct CentreOfGravity {
  // Millimetres in container coordinates: x along the length from the closed
  // end, y across from the low-y side, z up from the floor.
  double xMm = 0, yMm = 0, zMm = 0;
  // The same as percentages of the inner length, width and height (0 when
  // that size is not positive).
  double xPercent = 0, yPercent = 0, zPercent = 0;
};

struct WeightDistribution {
  double totalKg = 0;
  // None when the load carries no weight.
  std::optional<CentreOfGravity> centre;
  // Shares of the total, 0..1; all 0 without weight. Back: the closed-end
  // half (x below half the length); front: the door half. Left: y below
  // half the width.
  double backShare = 0, frontShare = 0;
  double leftShare = 0, rightShare = 0;

  // Which limit a load exceeds; all false without weight.
  bool lengthImbalance = false;  // one half of the length holds too much
  bool crossOffset = false;      // too far off the centre line
  bool tooHigh = false;          // centre above the height limit

  bool offBalance() const { return lengthImbalance || crossOffset || tooHigh; }
};

WeightDistribution weightDistribution(const ContainerLoad& load);

}  // namespace boxvane
