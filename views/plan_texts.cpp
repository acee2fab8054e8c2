#include "views/plan_texts.h"

#include "model/number_text.h"

namespace boxvane::views {

bool comparesContainerTypes(PackingMode mode) { return mode != PackingMode::multiCargo; }

std::string containerCountLabel(bool comparison) { return comparison ? "可选柜型" : "用柜"; }

std::string containerCountUnit(bool comparison) { return comparison ? "种" : "个"; }

std::string containerPagerText(int index, int count, const std::string& containerName,
                               bool comparison) {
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

}  // namespace boxvane::views
