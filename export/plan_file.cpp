#include "export/plan_file.h"

#include <ostream>
#include <sstream>

#include "model/plan_json_writer.h"

namespace boxvane::exports {

std::string planFileText(const PackingPlan& plan) {
  std::ostringstream text;
  writePlanFile(text, plan);
  return std::move(text).str();
}

void writePlanFile(std::ostream& out, const PackingPlan& plan) {
  // Streamed rather than dumped from a tree: the tree would hold a copy of
  // every placed box's name.
  JsonStreamWriter writer(out, 2, Json::error_handler_t::replace);
  writePlanJson(writer, plan);
}

}  // namespace boxvane::exports
