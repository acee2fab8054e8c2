/*
 * Streams an answer as one JSON object, so the order of the calls fixes the order of its members.
 * answerText runs the same code into a string.
 */
#include "engine/answer_writer.h"

#include <sstream>

#include "model/plan_json_writer.h"

namespace boxvane::engine {

void writeAnswer(std::ostream& out, const PackingPlan& plan, const AnswerLayout& layout) {
  JsonStreamWriter writer(out, layout.indent);
  writer.beginObject();
  writer.key("plan");
  writePlanJson(writer, plan);
  writer.key("alternatives");
  writer.beginArray();
  // Without alternatives the key still gets an empty array.
  for (const auto& alternative : plan.alternatives()) writePlanJson(writer, alternative);
  writer.end();
  for (const auto& [key, value] : layout.extra) {
    writer.key(key);
    writer.value(value);
  }
  writer.end();
}

std::string answerText(const PackingPlan& plan) {
  std::ostringstream out;
  writeAnswer(out, plan);
  return std::move(out).str();
}

}  // namespace boxvane::engine
