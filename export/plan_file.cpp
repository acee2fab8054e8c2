#include "export/plan_file.h"

#include <sstream>

#include "model/plan_json_writer.h"

namespace boxvane::exports {

std::string planFileText(const PackingPlan& plan) {
  // Streamed rather than dumped from a tree: the tree would hold a copy of
  // every placed box's name.
  std::ostringstream text;
  JsonStreamWriter writer(text, 2, Json::error_handler_t::replace);
  writePlanJson(writer, plan);
  return std::move(text).str();
}

}  // namespace boxvane::exports
