/*
 * Writes a plan piece by piece to a JsonStreamWriter, going from plan to loads to boxes and
 * leftover entries. Each function opens its own object and closes it before returning, so the
 * calls nest correctly. Memory use does not grow with a tree of all boxes.
 */
#include "model/plan_json_writer.h"

namespace boxvane {
namespace {

// Key for key as toJson(const PlacedBox&).
void writePlacedBox(JsonStreamWriter& out, const PlacedBox& box) {
  // Every key call is followed by exactly one value, in the order toJson assigns them; changing
  // either side alone breaks the match between the two forms.
  out.beginObject();
  out.key("boxId");
  out.string(box.boxId());
  out.key("boxName");
  out.string(box.boxName());
  out.key("x");
  out.real(box.x());
  out.key("y");
  out.real(box.y());
  out.key("z");
  out.real(box.z());
  out.key("dx");
  out.real(box.dx());
  out.key("dy");
  out.real(box.dy());
  out.key("dz");
  out.real(box.dz());
  out.key("orientation");
  out.string(memberName(box.orientation()));
  out.key("colorValue");
  out.integer(box.colorValue());
  out.key("weightKg");
  out.real(box.weightKg());
  out.key("sequence");
  out.integer(box.sequence());
  out.key("stackLevel");
  out.integer(box.stackLevel());
  out.key("deepIndex");
  out.integer(box.deepIndex());
  out.key("horzIndex");
  out.integer(box.horzIndex());
  out.end();
}

// As toJson(const UnplacedEntry&).
void writeUnplaced(JsonStreamWriter& out, const UnplacedEntry& entry) {
  out.beginObject();
  out.key("boxId");
  out.string(entry.boxId());
  out.key("boxName");
  out.string(entry.boxName());
  out.key("requested");
  out.integer(entry.requested());
  out.key("remainder");
  out.integer(entry.remainder());
  out.key("reason");
  out.string(entry.reason());
  out.end();
}

// As toJson(const ContainerLoad&); the container is one small record.
void writeLoad(JsonStreamWriter& out, const ContainerLoad& load) {
  out.beginObject();
  out.key("container");
  // A tree is acceptable here since its size does not depend on the number of boxes, and it keeps
  // the container's keys defined in one place.
  out.value(toJson(load.container()));
  out.key("placed");
  out.beginArray();
  for (const auto& box : load.placed()) writePlacedBox(out, box);
  out.end();
  out.key("unplaced");
  out.beginArray();
  for (const auto& entry : load.unplaced()) writeUnplaced(out, entry);
  // end() closes whatever was opened last: this one the unplaced array, the next one the load
  // object.
  out.end();
  out.end();
}

}  // namespace

void writePlanJson(JsonStreamWriter& out, const PackingPlan& plan) {
  out.beginObject();
  out.key("name");
  out.string(plan.name());
  out.key("createdAt");
  out.string(plan.createdAt().toIso());
  out.key("computeMs");
  out.integer(plan.computeMs());
  out.key("containers");
  out.beginArray();
  // Each load is written out completely before the next is visited.
  for (const auto& load : plan.containers()) writeLoad(out, load);
  out.end();
  out.end();
}

}  // namespace boxvane
