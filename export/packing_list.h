#pragma once
// The packing list: one CSV row per cargo type per container, then (after
// those rows, so readers of them are not disturbed) the totals and, after a
// blank line, the cargo that was not loaded with its reason.

#include <string>

#include "model/packing_plan.h"

namespace boxvane::exports {

// What the plan's containers are: one fleet to book, or alternatives of one
// type each (the comparison modes), which must not be added up.
enum class PlanContainers { fleet, alternatives };

// The whole file, byte-order mark included.
//
// After the rows per cargo type:
//   fleet:         "合计","共 N 柜","","<count>","","","<m³>","<kg>"
//   alternatives:  one "方案 i 合计","<type>","","<count>","","","<m³>","<kg>" per container
// and, when some cargo was not loaded, a blank line, the header
//   "柜号","柜型","未装入货物","数量","原因"
// and one row per unplaced entry of each container in plan order. Totals are
// the sums of the figures written in the rows above, so they add up in a
// spreadsheet to the last digit.
std::string packingListCsv(const PackingPlan& plan,
                           PlanContainers containers = PlanContainers::fleet);

}  // namespace boxvane::exports
