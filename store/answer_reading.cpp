#include "store/answer_reading.h"

#include <optional>
#include <utility>
#include <vector>

#include "model/json_text.h"

namespace boxvane::store {
namespace {

// The key of the stand-in left where a placed box was read. Every object at
// a placed box's place is replaced, so no box of the text is taken for one.
constexpr std::string_view kSlotKey = "slot";

// A placed box read early: the box, or the object itself when it does not
// decode, so that it fails again where the whole-value reader fails.
struct Slot {
  std::optional<PlacedBox> box;
  Json undecoded;
};

// True for an object at `containers[i].placed[j]`, the place of a load's box.
bool isPlacedBox(std::span<const json::PathStep> path) {
  const std::size_t n = path.size();
  return n >= 4 && path[n - 1].inArray && !path[n - 2].inArray && path[n - 2].key == "placed" &&
         path[n - 3].inArray && !path[n - 4].inArray && path[n - 4].key == "containers";
}

}  // namespace

engine::PlanAnswer readAnswerLean(std::string_view answerText) {
  // One pool for the plan and its alternatives, as engine::readAnswer keeps.
  BoxIdentityPool identities;
  std::vector<Slot> slots;
  const json::ClosedObject takeBox = [&](Json& object, std::span<const json::PathStep> path) {
    if (!isPlacedBox(path)) return;
    Slot slot;
    try {
      slot.box = placedBoxFromJson(object, identities);
    } catch (const DecodeError&) {
      slot.undecoded = std::move(object);
    }
    Json standIn = Json::object();
    standIn[std::string(kSlotKey)] = slots.size();
    object = std::move(standIn);
    slots.push_back(std::move(slot));
  };
  const Json answer = json::parseText(answerText, "answer", takeBox);

  const PlacedBoxDecoder placed = [&](const Json& standIn) -> PlacedBox {
    const Slot& slot = slots.at(standIn.at(std::string(kSlotKey)).get<std::size_t>());
    if (slot.box) return *slot.box;
    return placedBoxFromJson(slot.undecoded, identities);  // throws as it did when read
  };
  return engine::planAnswerOf(answer, [&](const Json& v) { return packingPlanFromJson(v, placed); });
}

}  // namespace boxvane::store
