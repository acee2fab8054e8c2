#pragma once
// Replacing the two figures of an answer that depend on when and how fast it
// was computed, so that answers can be compared as text.

#include <string_view>

#include "model/json.h"
#include "model/packing_plan.h"

namespace boxvane::cli {

inline constexpr std::string_view kNormalCreatedAt = "2000-01-01T00:00:00.000";

// Sets "createdAt" to kNormalCreatedAt and "computeMs" to 0 in the answer's
// plan and in each alternative; a bare plan object is normalised itself.
void normalizeAnswerTimes(Json& answer);

// The plan and each alternative with those two figures replaced the same way.
PackingPlan withNormalTimes(const PackingPlan& plan);

}  // namespace boxvane::cli
