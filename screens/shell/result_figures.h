#pragma once
// Figures and texts of the result panel, worked out from the plan records
// (plain C++, UTF-8 texts).

#include <string>
#include <vector>

#include "model/packing_plan.h"

namespace boxvane::screens {

struct LoadFigures {
  double usedVolumeMm3 = 0;
  double containerVolumeMm3 = 0;
  double utilisation = 0;  // percent, one decimal; 0 without a container volume
  double totalWeightKg = 0;
  double loadRatio = 0;    // percent of the payload, one decimal; 0 without a payload
  bool overweight = false;
  int leftOver = 0;        // sum of the unplaced remainders
  double volumeFill() const;  // utilisation / 100 within 0..1
  double weightFill() const;  // load ratio / 100 within 0..1
};

LoadFigures loadFigures(const ContainerLoad& load);

// "66.7%（0.00 / 76.35 m³）"
std::string volumeBarText(const ContainerLoad& load, const LoadFigures& figures);
// "1234 / 26000 kg"
std::string weightBarText(const ContainerLoad& load, const LoadFigures& figures);
// "第 2 / 3 柜 · 40尺高柜"
std::string pagerText(int index, int count, const std::string& containerName);
// "本柜余 5 件"
std::string leftOverText(int count);
// "未装入：A 3 件（空间不足）；B 1 件（尺寸超出集装箱）"
std::string unplacedText(const std::vector<UnplacedEntry>& unplaced);
// Whole millimetres, cut toward zero: "1200,0,400"
std::string positionText(const PlacedBox& box);

// The muted line that suggests computing level 4, and when it shows: some
// cargo of the plan was left out for "空间不足".
inline constexpr const char* kDeepLevelSuggestion =
    "部分货物因空间不足未装入，可在设置中将计算强度改为“深度”再试一次";
bool leavesCargoForRoom(const PackingPlan& plan);

// The placed boxes in loading order (by sequence, stable).
std::vector<PlacedBox> placedBySequence(const ContainerLoad& load);

}  // namespace boxvane::screens
