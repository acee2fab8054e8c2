/*
 * Holds the calculations and the JSON form of a packing result. Totals run upward: placed boxes
 * are summed per ContainerLoad, and PackingPlan sums its loads. Decoding runs downward from plan
 * to load to box, with one PlacedBoxDecoder handed through all levels, so the caller decides how
 * boxes are built. The overloads without a decoder wrap a BoxIdentityPool in one, and those
 * without a pool create one that lasts for the single call.
 */
#include "model/packing_plan.h"

#include "model/clock.h"
#include "model/rounding.h"

namespace boxvane {
namespace {

// Both arguments must be in the same unit. Writing the test as !(total > 0) also turns a NaN total
// into 0, which total <= 0 would let through. For example, 33.5 used of 67 gives 50.
double percentOf(double used, double total) {
  if (!(total > 0)) return 0;
  return roundPercent(used / total * 100);
}

}  // namespace

// The strings are moved out of f first because identity_ is declared before p_. That leaves the
// numeric members of f untouched, so p_ can still read them.
PlacedBox::PlacedBox(Fields f)
    : identity_(std::move(f.boxId), std::move(f.boxName)),
      p_{.x = f.x,
         .y = f.y,
         .z = f.z,
         .dx = f.dx,
         .dy = f.dy,
         .dz = f.dz,
         .orientation = f.orientation,
         .colorValue = f.colorValue,
         .weightKg = f.weightKg,
         .sequence = f.sequence,
         .stackLevel = f.stackLevel,
         .deepIndex = f.deepIndex,
         .horzIndex = f.horzIndex} {}

// The id and name come out as copies, so a box rebuilt from this record no longer shares its
// identity with others of its type; withPlace keeps the sharing.
PlacedBox::Fields PlacedBox::fields() const {
  return Fields{.boxId = boxId(),
                .boxName = boxName(),
                .x = p_.x,
                .y = p_.y,
                .z = p_.z,
                .dx = p_.dx,
                .dy = p_.dy,
                .dz = p_.dz,
                .orientation = p_.orientation,
                .colorValue = p_.colorValue,
                .weightKg = p_.weightKg,
                .sequence = p_.sequence,
                .stackLevel = p_.stackLevel,
                .deepIndex = p_.deepIndex,
                .horzIndex = p_.horzIndex};
}

// Sums in cubic millimetres and converts once, 1 m3 being 1e9 mm3: a box of 1200 x 1000 x 800 adds
// 0.96. The extents include the clearance, so clearance counts as used space.
double ContainerLoad::usedVolumeM3() const {
  double mm3 = 0;
  for (const auto& box : placed_) mm3 += box.volumeMm3();
  return mm3 / 1e9;
}

double ContainerLoad::utilization() const {
  return percentOf(usedVolumeM3(), container_.innerVolumeM3());
}

double ContainerLoad::totalWeightKg() const {
  double kg = 0;
  for (const auto& box : placed_) kg += box.weightKg();
  return kg;
}

// Adds up the pieces left over, not the entries: two entries with remainders 3 and 4 give 7.
int ContainerLoad::unplacedCount() const {
  int count = 0;
  for (const auto& entry : unplaced_) count += entry.remainder();
  return count;
}

// The clock is read only when createdAt is empty. Plans built without a date therefore take the
// moment of construction, and two otherwise alike can compare unequal.
PackingPlan::PackingPlan(Fields f)
    : name_(std::move(f.name)),
      createdAt_(f.createdAt ? *f.createdAt : currentClock().nowLocal()),
      computeMs_(f.computeMs),
      containers_(std::move(f.containers)),
      alternatives_(std::move(f.alternatives)) {}

PackingPlan::Fields PackingPlan::fields() const {
  return Fields{.name = name_,
                .createdAt = createdAt_,
                .computeMs = computeMs_,
                .containers = containers_,
                .alternatives = alternatives_};
}

// Divides the summed volumes rather than averaging the percentages of the loads, so large
// containers weigh more. With 54 of 60 m3 and 3 of 30 m3 used, the result is 57 / 90 = 63.3, where
// the mean of 90 and 10 would be 50. A plan without containers gives 0.
double PackingPlan::utilization() const {
  double used = 0;
  double inner = 0;
  for (const auto& load : containers_) {
    used += load.usedVolumeM3();
    inner += load.container().innerVolumeM3();
  }
  return percentOf(used, inner);
}

int PackingPlan::unplacedCount() const {
  int count = 0;
  for (const auto& load : containers_) count += load.unplacedCount();
  return count;
}

int PackingPlan::placedCount() const {
  int count = 0;
  for (const auto& load : containers_) count += static_cast<int>(load.placed().size());
  return count;
}

double PackingPlan::totalWeightKg() const {
  double kg = 0;
  for (const auto& load : containers_) kg += load.totalWeightKg();
  return kg;
}

// The streaming writer in plan_json_writer.cpp repeats these keys by hand and must yield the same
// bytes, so a key added or renamed here has to change there as well.
Json toJson(const PlacedBox& box) {
  Json j = Json::object();
  j["boxId"] = box.boxId();
  j["boxName"] = box.boxName();
  j["x"] = json::real(box.x());
  j["y"] = json::real(box.y());
  j["z"] = json::real(box.z());
  j["dx"] = json::real(box.dx());
  j["dy"] = json::real(box.dy());
  j["dz"] = json::real(box.dz());
  j["orientation"] = memberName(box.orientation());
  j["colorValue"] = box.colorValue();
  j["weightKg"] = json::real(box.weightKg());
  j["sequence"] = box.sequence();
  j["stackLevel"] = box.stackLevel();
  j["deepIndex"] = box.deepIndex();
  j["horzIndex"] = box.horzIndex();
  return j;
}

// Takes the identity from the pool, so boxes of one type refer to the same id and name. Missing
// numeric keys become 0, which means an object without extents still decodes, to a box of zero
// volume.
PlacedBox placedBoxFromJson(const Json& value, BoxIdentityPool& identities) {
  const Json& obj = json::requireObject(value, "placed box");
  PlacedBox::Place f;
  BoxIdentity identity =
      identities.get(json::readString(obj, "boxId", ""), json::readString(obj, "boxName", ""));
  f.x = json::readReal(obj, "x", 0);
  f.y = json::readReal(obj, "y", 0);
  f.z = json::readReal(obj, "z", 0);
  f.dx = json::readReal(obj, "dx", 0);
  f.dy = json::readReal(obj, "dy", 0);
  f.dz = json::readReal(obj, "dz", 0);
  // Two fallbacks lead to A: a missing key reads as "A", and a name that matches no orientation
  // gives an empty optional.
  f.orientation =
      orientationFromName(json::readString(obj, "orientation", "A")).value_or(OrientationId::A);
  f.colorValue = json::readArgb(obj, "colorValue", 0xFF4A90D9);
  f.weightKg = json::readReal(obj, "weightKg", 0);
  f.sequence = json::readInt(obj, "sequence", 0);
  f.stackLevel = json::readInt(obj, "stackLevel", 0);
  f.deepIndex = json::readInt(obj, "deepIndex", 0);
  f.horzIndex = json::readInt(obj, "horzIndex", 0);
  return PlacedBox(std::move(identity), f);
}

// The pool ends with this call, so boxes decoded one by one this way do not share identities with
// each other.
PlacedBox placedBoxFromJson(const Json& value) {
  BoxIdentityPool identities;
  return placedBoxFromJson(value, identities);
}

Json toJson(const UnplacedEntry& entry) {
  Json j = Json::object();
  j["boxId"] = entry.boxId();
  j["boxName"] = entry.boxName();
  j["requested"] = entry.requested();
  j["remainder"] = entry.remainder();
  j["reason"] = entry.reason();
  return j;
}

UnplacedEntry unplacedEntryFromJson(const Json& value) {
  const Json& obj = json::requireObject(value, "unplaced entry");
  return UnplacedEntry(json::readString(obj, "boxId", ""), json::readString(obj, "boxName", ""),
                       json::readInt(obj, "requested", 0), json::readInt(obj, "remainder", 0),
                       json::readString(obj, "reason", ""));
}

Json toJson(const ContainerLoad& load) {
  Json placed = Json::array();
  for (const auto& box : load.placed()) placed.push_back(toJson(box));
  Json unplaced = Json::array();
  for (const auto& entry : load.unplaced()) unplaced.push_back(toJson(entry));
  Json j = Json::object();
  j["container"] = toJson(load.container());
  j["placed"] = std::move(placed);
  j["unplaced"] = std::move(unplaced);
  return j;
}

ContainerLoad containerLoadFromJson(const Json& value, const PlacedBoxDecoder& decodePlaced) {
  const Json& obj = json::requireObject(value, "load");
  // The container has no default, unlike the scalar fields of boxes and entries. It is decoded
  // ahead of both lists, so a problem in it surfaces before any box is built.
  ContainerSpec container =
      json::readRequired(obj, "container", [](const Json& v) { return containerSpecFromJson(v); });
  auto placed = json::readObjectList(obj, "placed", decodePlaced);
  auto unplaced =
      json::readObjectList(obj, "unplaced", [](const Json& v) { return unplacedEntryFromJson(v); });
  return ContainerLoad(std::move(container), std::move(placed), std::move(unplaced));
}

// The lambda refers to the caller's pool, which is fine because the decoder is used only until
// this call returns.
ContainerLoad containerLoadFromJson(const Json& value, BoxIdentityPool& identities) {
  return containerLoadFromJson(
      value, PlacedBoxDecoder([&](const Json& v) { return placedBoxFromJson(v, identities); }));
}

ContainerLoad containerLoadFromJson(const Json& value) {
  BoxIdentityPool identities;
  return containerLoadFromJson(value, identities);
}

// Because alternatives are left out, a plan that has some does not compare equal to itself after
// being written and read back.
Json toJson(const PackingPlan& plan) {
  Json containers = Json::array();
  for (const auto& load : plan.containers()) containers.push_back(toJson(load));
  Json j = Json::object();
  j["name"] = plan.name();
  j["createdAt"] = plan.createdAt().toIso();
  j["computeMs"] = plan.computeMs();
  j["containers"] = std::move(containers);
  return j;
}

PackingPlan packingPlanFromJson(const Json& value, const PlacedBoxDecoder& decodePlaced) {
  const Json& obj = json::requireObject(value, "plan");
  PackingPlan::Fields f;
  f.name = json::readString(obj, "name", "装柜方案");
  // When parsing yields no date, createdAt stays empty and the PackingPlan constructor fills in
  // the current time, so decoding the same object twice can give different dates.
  f.createdAt = LocalDateTime::parseIso(json::readString(obj, "createdAt", ""));
  f.computeMs = json::readInt64(obj, "computeMs", 0);
  // Every load gets the same decoder, so a pool behind it is shared across all containers of the
  // plan.
  auto decodeLoad = [&](const Json& v) { return containerLoadFromJson(v, decodePlaced); };
  f.containers = json::readObjectList(obj, "containers", decodeLoad);
  return PackingPlan(std::move(f));
}

PackingPlan packingPlanFromJson(const Json& value, BoxIdentityPool& identities) {
  return packingPlanFromJson(
      value, PlacedBoxDecoder([&](const Json& v) { return placedBoxFromJson(v, identities); }));
}

PackingPlan packingPlanFromJson(const Json& value) {
  BoxIdentityPool identities;
  return packingPlanFromJson(value, identities);
}

}  // namespace boxvane
