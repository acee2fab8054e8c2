#pragma once
// The packing list as an Excel workbook: a summary sheet with one row per
// container (figures, weight distribution) and totals, then one sheet per
// container with one row per cargo type and totals. Numbers are cells of
// numbers, not texts.

#include <string>

#include "model/packing_plan.h"

namespace boxvane::exports {

inline constexpr const char* kSummarySheetName = "汇总";

// The name of container `index` (from 0)'s sheet: "1 40HQ" and so on.
std::string containerSheetName(std::size_t index, const ContainerLoad& load);

// The file's bytes. Throws std::runtime_error when the workbook cannot be made.
std::string packingListXlsx(const PackingPlan& plan);

}  // namespace boxvane::exports
