#pragma once
// The worker's answer {"plan", "alternatives"} written straight to a stream,
// byte for byte as dumping answerJson(plan) gives it, so that an answer of
// hundreds of megabytes (long names on thousands of boxes) is never held
// whole as a tree or a text.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/json.h"
#include "model/packing_plan.h"

namespace boxvane::engine {

struct AnswerLayout {
  int indent = -1;  // compact; otherwise spaces per level, as Json::dump
  // Members written after "alternatives", in this order.
  std::vector<std::pair<std::string, Json>> extra{};
};

// Throws as Json::dump does on text that is not valid UTF-8; what was
// written before stays on the stream.
void writeAnswer(std::ostream& out, const PackingPlan& plan, const AnswerLayout& layout = {});

// The compact answer as one text.
std::string answerText(const PackingPlan& plan);

}  // namespace boxvane::engine
