/*
 * Sets a plan's two time figures to fixed values, in place on parsed JSON or on a rebuilt plan
 * object.
 */
#include "cli/answer_times.h"

#include <string>

namespace boxvane::cli {
namespace {

void normalizePlan(Json& plan) {
  if (!plan.is_object()) return;
  // Only keys already present are overwritten, so no field is added.
  if (plan.contains("createdAt")) plan["createdAt"] = std::string(kNormalCreatedAt);
  if (plan.contains("computeMs")) plan["computeMs"] = 0;
}

}  // namespace

void normalizeAnswerTimes(Json& answer) {
  if (!answer.is_object()) return;
  auto plan = answer.find("plan");
  // Without an object under "plan", the answer itself is taken for the plan.
  if (plan == answer.end() || !plan->is_object()) {
    normalizePlan(answer);
    return;
  }
  normalizePlan(*plan);
  if (auto alternatives = answer.find("alternatives");
      alternatives != answer.end() && alternatives->is_array()) {
    for (auto& alternative : *alternatives) normalizePlan(alternative);
  }
}

PackingPlan withNormalTimes(const PackingPlan& plan) {
  PackingPlan::Fields fields = plan.fields();
  fields.createdAt = LocalDateTime::parseIso(kNormalCreatedAt);
  fields.computeMs = 0;
  // The recursion also reaches alternatives nested within an alternative.
  for (auto& alternative : fields.alternatives) alternative = withNormalTimes(alternative);
  return PackingPlan(std::move(fields));
}

}  // namespace boxvane::cli
