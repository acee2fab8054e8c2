#pragma once
// What the result panel calls a plan's containers. In the comparison modes
// (singleCargo, volumeRatio, maxLoad) each container is one alternative of
// one type, not part of a fleet to book, and the texts say so.

#include <string>
#include <vector>

#include "model/job_enums.h"
#include "model/packing_plan.h"

namespace boxvane::views {

bool comparesContainerTypes(PackingMode mode);

// For a plan read from a file, whose mode is not written: a fleet is always
// of one container type, so two or more containers of different types each
// are a comparison of alternatives.
bool looksLikeTypeComparison(const PackingPlan& plan);

// The title over a plan opened from a file: "已打开方案：装柜方案_20260307.json".
std::string openedPlanTitle(const std::string& fileName);

// The first summary card: "用柜" / "个", or "可选柜型" / "种" when comparing.
std::string containerCountLabel(bool comparison);
std::string containerCountUnit(bool comparison);

// "第 2 / 3 柜 · 40尺高柜", or "方案 2 / 3 · 40尺高柜" when comparing.
std::string containerPagerText(int index, int count, const std::string& containerName,
                               bool comparison);

// A comparison chip: "40尺高柜 · 78.5%" (utilisation in percent, one decimal).
std::string comparisonChipText(const std::string& containerName, double utilisationPercent);

// What the mode does with the job that the figures do not show: which cargo
// singleCargo packs when several are selected, and where volumeRatio takes
// its quantities from. Empty when there is nothing to say.
std::string modeNoteText(PackingMode mode, const std::vector<std::string>& selectedCargoNames);

// The freight of the plan's containers, or 0 when any of them has no
// freight cost (a partial sum would pass for the whole).
double planFreight(const PackingPlan& plan);
// One container's freight, 0 when unknown.
double loadFreight(const ContainerLoad& load);
// "运费 ¥9,000": whole yuan, rounded, with thousands separators; empty for
// 0 (unknown) and below.
std::string freightText(double cost);
// Text and a " · " before the freight text, or the text alone without one.
std::string withFreight(const std::string& text, double cost);

}  // namespace boxvane::views
