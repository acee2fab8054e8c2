#pragma once
// What the result panel calls a plan's containers. In the comparison modes
// (singleCargo, volumeRatio, maxLoad) each container is one alternative of
// one type, not part of a fleet to book, and the texts say so.

#include <string>
#include <vector>

#include "model/job_enums.h"

namespace boxvane::views {

bool comparesContainerTypes(PackingMode mode);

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

}  // namespace boxvane::views
