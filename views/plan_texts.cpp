/*
 * Builds the texts that describe a plan's containers and works out freight. The comparison flag,
 * which can come from the packing mode or be guessed from the container types, switches the
 * wording between alternatives and parts of one fleet. Freight uses 0 for unknown, and the text
 * functions turn that 0 into no freight text at all.
 */
#include "views/plan_texts.h"

#include <cmath>
#include <set>

#include "model/number_text.h"

namespace boxvane::views {

bool comparesContainerTypes(PackingMode mode) { return mode != PackingMode::multiCargo; }

bool looksLikeTypeComparison(const PackingPlan& plan) {
  const auto& loads = plan.containers();
  if (loads.size() < 2) return false;
  std::set<std::string> types;
  // insert() reports false for a repeated id: types A, B, C are a comparison, A, B, A are not.
  for (const ContainerLoad& load : loads) {
    if (!types.insert(load.container().id()).second) return false;
  }
  return true;
}

std::string openedPlanTitle(const std::string& fileName) { return "已打开方案：" + fileName; }

std::string containerCountLabel(bool comparison) { return comparison ? "可选柜型" : "用柜"; }

std::string containerCountUnit(bool comparison) { return comparison ? "种" : "个"; }

std::string containerPagerText(int index, int count, const std::string& containerName,
                               bool comparison) {
  // index counts from 0, so index 1 of 3 reads "2 / 3".
  const std::string position = std::to_string(index + 1) + " / " + std::to_string(count);
  return (comparison ? "方案 " + position : "第 " + position + " 柜") + " · " + containerName;
}

std::string comparisonChipText(const std::string& containerName, double utilisationPercent) {
  return containerName + " · " + fixedText(utilisationPercent, 1) + "%";
}

std::string modeNoteText(PackingMode mode, const std::vector<std::string>& selectedCargoNames) {
  if (mode == PackingMode::singleCargo && selectedCargoNames.size() >= 2) {
    return "只计算第一种货物：" + selectedCargoNames.front();
  }
  if (mode == PackingMode::volumeRatio) return "各货物数量按所设体积比例计算";
  return {};
}

double loadFreight(const ContainerLoad& load) {
  const double cost = load.container().freightCost();
  // NaN, infinity, zero and negative costs all become 0, so callers need only one test.
  return std::isfinite(cost) && cost > 0 ? cost : 0;
}

double planFreight(const PackingPlan& plan) {
  double total = 0;
  for (const ContainerLoad& load : plan.containers()) {
    const double cost = loadFreight(load);
    if (cost <= 0) return 0;
    total += cost;
  }
  return total;
}

std::string freightText(double cost) {
  if (!std::isfinite(cost) || cost <= 0) return {};
  const std::string digits = std::to_string(static_cast<long long>(std::llround(cost)));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the number of digits left is a multiple of three: for 9000 that is at
    // i = 1, giving 9,000; i > 0 keeps 900 from becoming ,900.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return "运费 ¥" + grouped;
}

std::string withFreight(const std::string& text, double cost) {
  const std::string freight = freightText(cost);
  if (freight.empty()) return text;
  return text.empty() ? freight : text + " · " + freight;
}

}  // namespace boxvane::views
