#include "export/plan_file.h"

namespace boxvane::exports {

std::string planFileText(const PackingPlan& plan) {
  return toJson(plan).dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace boxvane::exports
