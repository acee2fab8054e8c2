#pragma once
// Reading a plan file back (what "保存方案" wrote) to show it again. The
// file's form is the writer's (plan_file.h) and is not changed by reading;
// a file is taken only whole: it must be the plan object, every value must
// have its JSON type, and no value may be one no load has (a box outside
// its container or of no size, a negative weight, more left over than was
// asked for). Each refusal is one Chinese sentence naming what is wrong.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/packing_plan.h"

namespace boxvane::exports {

// Plans of many containers run to tens of megabytes; past this it is no plan.
inline constexpr std::uintmax_t kMaxPlanFileBytes = 256ull * 1024 * 1024;

struct PlanReading {
  std::optional<PackingPlan> plan;
  std::string problem;  // when there is no plan
};

PlanReading planFromFileText(std::string_view text);
PlanReading readPlanFile(const std::string& utf8Path);

}  // namespace boxvane::exports
