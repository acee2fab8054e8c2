#pragma once
// Texts of a load's weight distribution, for the result panel and the report
// (UTF-8). Percentages are rounded to one decimal before they are shown.

#include <string>
#include <vector>

#include "model/weight_distribution.h"

namespace boxvane::views {

inline constexpr const char* kNoWeightText = "无重量数据";
inline constexpr const char* kBalancedText = "重心正常";

// "重心 长 30.0% · 宽 37.5% · 高 25.0%", or kNoWeightText.
std::string centreText(const WeightDistribution& d);
// "重心 3000 / 750 / 500 mm" (x / y / z), or kNoWeightText.
std::string centreMmText(const WeightDistribution& d);
// "柜里 75.0% · 柜门 25.0% · 左 75.0% · 右 25.0%", or "" without weight.
std::string sharesText(const WeightDistribution& d);
// One line per limit the load exceeds, e.g. "柜里一半重 75.0%，超过 60%".
std::vector<std::string> offBalanceReasons(const WeightDistribution& d);

}  // namespace boxvane::views
