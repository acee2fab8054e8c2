/*
 * Turns a weight distribution into display texts: the centre of gravity in percent and
 * millimetres, the shares of the halves, and the reasons for an imbalance. Each public function
 * first checks for a centre, since without one the other figures have no meaning.
 */
#include "views/weight_texts.h"

#include <cmath>

#include "model/number_text.h"
#include "model/rounding.h"

namespace boxvane::views {
namespace {

std::string percent(double value) { return fixedText(roundPercent(value), 1) + "%"; }
// Shares are fractions, whereas the centre's coordinates already are percentages: 0.625 becomes
// 62.5%.
std::string share(double value) { return percent(value * 100); }

}  // namespace

std::string centreText(const WeightDistribution& d) {
  if (!d.centre) return kNoWeightText;
  const CentreOfGravity& g = *d.centre;
  return "重心 长 " + percent(g.xPercent) + " · 宽 " + percent(g.yPercent) + " · 高 " +
         percent(g.zPercent);
}

std::string centreMmText(const WeightDistribution& d) {
  if (!d.centre) return kNoWeightText;
  const CentreOfGravity& g = *d.centre;
  return "重心 " + fixedText(g.xMm, 0) + " / " + fixedText(g.yMm, 0) + " / " +
         fixedText(g.zMm, 0) + " mm";
}

std::string sharesText(const WeightDistribution& d) {
  if (!d.centre) return {};
  return "柜里 " + share(d.backShare) + " · 柜门 " + share(d.frontShare) + " · 左 " +
         share(d.leftShare) + " · 右 " + share(d.rightShare);
}

std::vector<std::string> offBalanceReasons(const WeightDistribution& d) {
  std::vector<std::string> reasons;
  if (!d.centre) return reasons;
  const CentreOfGravity& g = *d.centre;
  if (d.lengthImbalance) {
    // Names the heavier half; equal shares count as the back.
    const bool back = d.backShare >= d.frontShare;
    reasons.push_back(std::string(back ? "柜里" : "柜门") + "一半重 " +
                      share(back ? d.backShare : d.frontShare) + "，超过 " +
                      percent(kMaxLengthHalfShare * 100));
  }
  if (d.crossOffset) {
    // The middle of the width is 50 percent, so a centre at 44 or 56 is reported as 6.0% off.
    reasons.push_back("重心偏离中线 " + percent(std::abs(g.yPercent - 50)) + " 宽度，超过 " +
                      percent(kMaxCrossOffsetShare * 100));
  }
  if (d.tooHigh) {
    reasons.push_back("重心高 " + percent(g.zPercent) + " 内高，超过 " +
                      percent(kMaxHeightShare * 100));
  }
  return reasons;
}

}  // namespace boxvane::views
