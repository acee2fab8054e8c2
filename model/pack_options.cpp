/*
 * Builds, alters, stores and reloads the settings of a packing job. An existing object is never
 * edited: each change copies its Fields, adjusts the copy and wraps it in a new PackOptions. The
 * JSON writer and reader use the same keys, and the reader fills gaps key by key from the defaults
 * in Fields, not from initial().
 */
#include "model/pack_options.h"

namespace boxvane {

// Overrides just two of the per-key defaults. An object decoded from JSON without these keys gets
// multiCargo and bottomBackLeft instead, so the two starting points must not be swapped.
PackOptions PackOptions::initial() {
  Fields f;
  f.mode = PackingMode::singleCargo;
  f.placementPolicy = PlacementPolicy::backFirst;
  return PackOptions(f);
}

PackOptions PackOptions::copyWith(const Changes& c) const {
  // Starting from the full copy is what carries maxContainers and timeBudgetMs over, since Changes
  // has no member for either.
  Fields f = f_;
  // An empty optional keeps the current value, while one holding false or 0 replaces it: marginMm
  // set to 0 turns a margin of 5 into 0.
  f.mode = c.mode.value_or(f.mode);
  f.sortStrategy = c.sortStrategy.value_or(f.sortStrategy);
  f.loadPriority = c.loadPriority.value_or(f.loadPriority);
  f.placementPolicy = c.placementPolicy.value_or(f.placementPolicy);
  f.minSupportRatio = c.minSupportRatio.value_or(f.minSupportRatio);
  f.enableSupportCheck = c.enableSupportCheck.value_or(f.enableSupportCheck);
  f.enableStackClassCheck = c.enableStackClassCheck.value_or(f.enableStackClassCheck);
  f.enableWeightCheck = c.enableWeightCheck.value_or(f.enableWeightCheck);
  f.enableDoorCheck = c.enableDoorCheck.value_or(f.enableDoorCheck);
  f.marginMm = c.marginMm.value_or(f.marginMm);
  f.computeLevel = c.computeLevel.value_or(f.computeLevel);
  f.balanceCentreOfGravity = c.balanceCentreOfGravity.value_or(f.balanceCentreOfGravity);
  return PackOptions(f);
}

PackOptions PackOptions::withTimeBudgetMs(int timeBudgetMs) const {
  Fields f = f_;
  // Stored as given, with no range check, so zero or a negative number is kept too.
  f.timeBudgetMs = timeBudgetMs;
  return PackOptions(f);
}

Json toJson(const PackOptions& o) {
  Json j = Json::object();
  j["mode"] = memberName(o.mode());
  j["sortStrategy"] = memberName(o.sortStrategy());
  j["loadPriority"] = memberName(o.loadPriority());
  j["placementPolicy"] = memberName(o.placementPolicy());
  j["minSupportRatio"] = json::real(o.minSupportRatio());
  j["enableSupportCheck"] = o.enableSupportCheck();
  j["enableStackClassCheck"] = o.enableStackClassCheck();
  j["enableWeightCheck"] = o.enableWeightCheck();
  j["enableDoorCheck"] = o.enableDoorCheck();
  j["marginMm"] = json::real(o.marginMm());
  j["maxContainers"] = o.maxContainers();
  j["computeLevel"] = o.computeLevel();
  j["timeBudgetMs"] = o.timeBudgetMs();
  // An absent key reads back as false only because that is the default in Fields; with a default
  // of true, a setting saved as off would return as on.
  if (o.balanceCentreOfGravity()) j["balanceCentreOfGravity"] = true;
  return j;
}

PackOptions packOptionsFromJson(const Json& value) {
  const Json& obj = json::requireObject(value, "options");
  const PackOptions::Fields d;  // the per-key defaults
  PackOptions::Fields f;
  // Names match exactly; anything else takes the key's default.
  f.mode = packingModeFromName(json::readString(obj, "mode", "")).value_or(d.mode);
  f.sortStrategy =
      sortStrategyFromName(json::readString(obj, "sortStrategy", "")).value_or(d.sortStrategy);
  f.loadPriority =
      loadPriorityFromName(json::readString(obj, "loadPriority", "")).value_or(d.loadPriority);
  f.placementPolicy = placementPolicyFromName(json::readString(obj, "placementPolicy", ""))
                          .value_or(d.placementPolicy);
  // No range is enforced on the numbers from here on; a caller that needs limits has to apply them
  // itself.
  f.minSupportRatio = json::readReal(obj, "minSupportRatio", d.minSupportRatio);
  f.enableSupportCheck = json::readBool(obj, "enableSupportCheck", d.enableSupportCheck);
  f.enableStackClassCheck = json::readBool(obj, "enableStackClassCheck", d.enableStackClassCheck);
  f.enableWeightCheck = json::readBool(obj, "enableWeightCheck", d.enableWeightCheck);
  f.enableDoorCheck = json::readBool(obj, "enableDoorCheck", d.enableDoorCheck);
  f.marginMm = json::readReal(obj, "marginMm", d.marginMm);
  f.maxContainers = json::readInt(obj, "maxContainers", d.maxContainers);
  f.computeLevel = json::readInt(obj, "computeLevel", d.computeLevel);
  f.timeBudgetMs = json::readInt(obj, "timeBudgetMs", d.timeBudgetMs);
  f.balanceCentreOfGravity =
      json::readBool(obj, "balanceCentreOfGravity", d.balanceCentreOfGravity);
  return PackOptions(f);
}

}  // namespace boxvane
