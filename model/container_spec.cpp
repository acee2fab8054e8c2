/*
 * Implements construction, volume and JSON conversion for ContainerSpec. Decoding collects values
 * in a Fields, with a fallback for each missing key, and hands it to the constructor, which
 * supplies an id if none was given.
 */
#include "model/container_spec.h"

#include "model/clock.h"

namespace boxvane {

std::string newContainerId() { return "ctn_" + std::to_string(currentClock().epochMicros()); }

ContainerSpec::ContainerSpec(Fields fields) : f_(std::move(fields)) {
  // The new id is stored in f_, so copies and later fields() calls carry the same one.
  if (f_.id.empty()) f_.id = newContainerId();
}

ContainerSpec::Fields ContainerSpec::fields() const { return f_; }

double ContainerSpec::innerVolumeM3() const {
  // Each edge is turned into metres first: 5898 by 2352 by 2393 gives 5.898 * 2.352 * 2.393, about
  // 33.2.
  return (f_.innerLengthMm / 1000) * (f_.innerWidthMm / 1000) * (f_.innerHeightMm / 1000);
}

Json toJson(const ContainerSpec& spec) {
  Json j = Json::object();
  j["id"] = spec.id();
  j["name"] = spec.name();
  j["innerLengthMm"] = json::real(spec.innerLengthMm());
  j["innerWidthMm"] = json::real(spec.innerWidthMm());
  j["innerHeightMm"] = json::real(spec.innerHeightMm());
  j["doorWidthMm"] = json::real(spec.doorWidthMm());
  j["doorHeightMm"] = json::real(spec.doorHeightMm());
  j["maxPayloadKg"] = json::real(spec.maxPayloadKg());
  j["tareWeightKg"] = json::real(spec.tareWeightKg());
  j["freightCost"] = json::real(spec.freightCost());
  // Written by name, so reordering the enum leaves saved data readable.
  j["type"] = memberName(spec.type());
  j["builtIn"] = spec.builtIn();
  j["note"] = spec.note();
  return j;
}

ContainerSpec containerSpecFromJson(const Json& value) {
  const Json& obj = json::requireObject(value, "container");
  ContainerSpec::Fields f;
  f.id = json::readString(obj, "id", "");  // empty: the constructor makes a new id
  f.name = json::readString(obj, "name", "未命名");
  f.innerLengthMm = json::readReal(obj, "innerLengthMm", 0);
  f.innerWidthMm = json::readReal(obj, "innerWidthMm", 0);
  f.innerHeightMm = json::readReal(obj, "innerHeightMm", 0);
  f.doorWidthMm = json::readReal(obj, "doorWidthMm", 0);
  f.doorHeightMm = json::readReal(obj, "doorHeightMm", 0);
  f.maxPayloadKg = json::readReal(obj, "maxPayloadKg", 0);
  f.tareWeightKg = json::readReal(obj, "tareWeightKg", 0);
  f.freightCost = json::readReal(obj, "freightCost", 0);
  // A missing type and an unknown name both become custom.
  f.type = containerTypeFromName(json::readString(obj, "type", "custom"))
               .value_or(ContainerType::custom);
  // Data without this key counts as user-made.
  f.builtIn = json::readBool(obj, "builtIn", false);
  f.note = json::readString(obj, "note", "");
  return ContainerSpec(std::move(f));
}

}  // namespace boxvane
