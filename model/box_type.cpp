/*
 * Builds BoxType values and converts them to and from JSON. Sample, decoded and edited boxes all
 * pass through the one constructor, which fills in whatever Fields leaves unset, so a finished box
 * has no open values. fields() returns the complete set for editing, and a box rebuilt from it
 * keeps its id and time stamp unless the caller changes them.
 */
#include "model/box_type.h"

#include <atomic>

#include "model/clock.h"

namespace boxvane {

std::string newBoxTypeId() {
  // Ids made within one microsecond still differ by the sequence number.
  static std::atomic<std::uint64_t> sequence{1};
  // fetch_add returns the old value, so the first id ends in "_1". Relaxed order is enough because
  // the number only has to be unique and guards no other data.
  const std::uint64_t n = sequence.fetch_add(1, std::memory_order_relaxed);
  return "box_" + std::to_string(currentClock().epochMicros()) + "_" + std::to_string(n);
}

// Only an unset optional takes the fallback: a real length of 600 with no load length loads as
// 600, while an explicit load length of 0 stays 0. The strings are moved out of f one by one, and
// no initialiser reads a string that an earlier one has moved.
BoxType::BoxType(Fields f)
    : identity_(f.id.empty() ? newBoxTypeId() : std::move(f.id), std::move(f.name)),
      description_(std::move(f.description)),
      realLengthMm_(f.realLengthMm),
      realWidthMm_(f.realWidthMm),
      realHeightMm_(f.realHeightMm),
      loadLengthMm_(f.loadLengthMm.value_or(f.realLengthMm)),
      loadWidthMm_(f.loadWidthMm.value_or(f.realWidthMm)),
      loadHeightMm_(f.loadHeightMm.value_or(f.realHeightMm)),
      grossWeightKg_(f.grossWeightKg),
      netWeightKg_(f.netWeightKg.value_or(f.grossWeightKg)),
      price_(f.price),
      stackClass_(f.stackClass),
      colorValue_(f.colorValue),
      rules_(f.rules),
      lengthUnit_(f.lengthUnit),
      weightUnit_(f.weightUnit),
      updatedAt_(f.updatedAt ? *f.updatedAt : currentClock().nowLocal()) {}

// The optionals come back set, so they no longer follow the real values: changing realLengthMm
// from 600 to 500 in the result leaves loadLengthMm at 600. Reset an optional to have the
// constructor derive it again. The designated initialisers must keep the declaration order of
// Fields.
BoxType::Fields BoxType::fields() const {
  return Fields{
      .id = id(),
      .name = name(),
      .description = description_,
      .realLengthMm = realLengthMm_,
      .realWidthMm = realWidthMm_,
      .realHeightMm = realHeightMm_,
      .loadLengthMm = loadLengthMm_,
      .loadWidthMm = loadWidthMm_,
      .loadHeightMm = loadHeightMm_,
      .grossWeightKg = grossWeightKg_,
      .netWeightKg = netWeightKg_,
      .price = price_,
      .stackClass = stackClass_,
      .colorValue = colorValue_,
      .rules = rules_,
      .lengthUnit = lengthUnit_,
      .weightUnit = weightUnit_,
      .updatedAt = updatedAt_,
  };
}

double BoxType::loadDimension(BoxEdge edge) const {
  switch (edge) {
    case BoxEdge::length: return loadLengthMm_;
    case BoxEdge::width: return loadWidthMm_;
    case BoxEdge::height: return loadHeightMm_;
  }
  // Reached only by a value outside the three enumerators, such as one cast from an integer.
  return loadLengthMm_;
}

// Load sizes and net weight are left out, so they become 600, 400, 400 and 18. Each call makes a
// new id.
BoxType sampleBoxType() {
  return BoxType({
      .name = "标准纸箱 60×40×40",
      .description = "最常见的外销纸箱规格",
      .realLengthMm = 600,
      .realWidthMm = 400,
      .realHeightMm = 400,
      .grossWeightKg = 18.0,
      .stackClass = 80,
      .colorValue = 0xFFE53935,
  });
}

Json toJson(const BoxType& box) {
  Json j = Json::object();
  j["id"] = box.id();
  j["name"] = box.name();
  j["description"] = box.description();
  j["realLengthMm"] = json::real(box.realLengthMm());
  j["realWidthMm"] = json::real(box.realWidthMm());
  j["realHeightMm"] = json::real(box.realHeightMm());
  j["loadLengthMm"] = json::real(box.loadLengthMm());
  j["loadWidthMm"] = json::real(box.loadWidthMm());
  j["loadHeightMm"] = json::real(box.loadHeightMm());
  j["grossWeightKg"] = json::real(box.grossWeightKg());
  j["netWeightKg"] = json::real(box.netWeightKg());
  j["price"] = json::real(box.price());
  j["stackClass"] = box.stackClass();
  j["colorValue"] = box.colorValue();
  j["rules"] = toJson(box.rules());
  // Units are stored by symbol, the form boxTypeFromJson looks up again.
  j["lengthUnit"] = info(box.lengthUnit()).symbol;
  j["weightUnit"] = info(box.weightUnit()).symbol;
  j["updatedAt"] = box.updatedAt().toIso();
  return j;
}

BoxType boxTypeFromJson(const Json& value) {
  const Json& obj = json::requireObject(value, "box");
  BoxType::Fields f;
  f.id = json::readString(obj, "id", "");  // empty: the constructor makes a new id
  f.name = json::readString(obj, "name", "未命名");
  f.description = json::readString(obj, "description", "");
  f.realLengthMm = json::readReal(obj, "realLengthMm", 0);
  f.realWidthMm = json::readReal(obj, "realWidthMm", 0);
  f.realHeightMm = json::readReal(obj, "realHeightMm", 0);
  // The real sizes have to be read before this point because they are the fallbacks: a record with
  // realLengthMm 600 and no loadLengthMm loads as 600. Net weight depends on gross in the same
  // way.
  f.loadLengthMm = json::readReal(obj, "loadLengthMm", f.realLengthMm);
  f.loadWidthMm = json::readReal(obj, "loadWidthMm", f.realWidthMm);
  f.loadHeightMm = json::readReal(obj, "loadHeightMm", f.realHeightMm);
  f.grossWeightKg = json::readReal(obj, "grossWeightKg", 0);
  f.netWeightKg = json::readReal(obj, "netWeightKg", f.grossWeightKg);
  f.price = json::readReal(obj, "price", 0);
  f.stackClass = json::readInt(obj, "stackClass", kDefaultStackClass);
  f.colorValue = json::readArgb(obj, "colorValue", kDefaultBoxColor);
  // Without a "rules" entry the default rule set of Fields stays in place.
  if (const Json* rules = json::find(obj, "rules")) f.rules = orientationRulesFromJson(*rules);
  // A missing unit and an unknown symbol both end as centimetres, so an odd unit does not reject
  // the box.
  f.lengthUnit = lengthUnitFromSymbol(json::readString(obj, "lengthUnit", "cm"))
                     .value_or(LengthUnit::cm);
  f.weightUnit = weightUnitFromSymbol(json::readString(obj, "weightUnit", "kg"))
                     .value_or(WeightUnit::kg);
  // Unreadable time stamps read as now (the constructor fills an empty one).
  f.updatedAt = LocalDateTime::parseIso(json::readString(obj, "updatedAt", ""));
  return BoxType(std::move(f));
}

}  // namespace boxvane
