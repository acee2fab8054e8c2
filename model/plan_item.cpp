/*
 * Converts one cargo line to and from JSON, nesting the box type as its own object.
 */
#include "model/plan_item.h"

namespace boxvane {

Json toJson(const PlanItem& item) {
  Json j = Json::object();
  j["box"] = toJson(item.box());
  j["quantity"] = item.quantity();
  j["priority"] = item.priority();
  j["volumeRatio"] = item.volumeRatio();
  return j;
}

PlanItem planItemFromJson(const Json& value) {
  const Json& obj = json::requireObject(value, "item");
  BoxType box = json::readRequired(obj, "box", [](const Json& v) { return boxTypeFromJson(v); });
  // Only the box must be present; a line without the other keys means one piece, priority 0 and
  // ratio 1.
  return PlanItem(std::move(box), json::readInt(obj, "quantity", 1),
                  json::readInt(obj, "priority", 0), json::readInt(obj, "volumeRatio", 1));
}

}  // namespace boxvane
