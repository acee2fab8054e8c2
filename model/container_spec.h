/*
 * Declares the container model and the table that ties each transport type to its stored name,
 * label and colour. A ContainerSpec wraps one Fields value and offers no setters: to change a
 * spec, take fields(), edit the copy and construct a new one. Presets and decoded JSON enter
 * through that same constructor.
 */
#pragma once
// A container type: inner size, door opening, payload, tare and freight cost.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/enum_table.h"
#include "model/json.h"

namespace boxvane {

// A new member also needs a row in kContainerTypes and a larger array size there.
enum class ContainerType { sea, truck, rail, air, custom };

struct ContainerTypeInfo {
  ContainerType member;
  // Written to JSON and matched on reading. Renaming one breaks saved data: an old "sea" would no
  // longer be found and would load as custom.
  std::string_view name;
  std::string_view label;
  std::uint32_t color;
};

inline constexpr std::array<ContainerTypeInfo, 5> kContainerTypes{{
    {ContainerType::sea, "sea", "海运集装箱", 0xFF2E7DD1},
    {ContainerType::truck, "truck", "卡车", 0xFF43A047},
    {ContainerType::rail, "rail", "火车车厢", 0xFF8E24AA},
    {ContainerType::air, "air", "航空集装箱", 0xFFFB8C00},
    {ContainerType::custom, "custom", "自定义", 0xFF757575},
}};

constexpr const ContainerTypeInfo& info(ContainerType t) { return rowOf(kContainerTypes, t); }
constexpr std::string_view memberName(ContainerType t) { return info(t).name; }
// Optional, so that the caller picks the fallback for an unknown name.
constexpr std::optional<ContainerType> containerTypeFromName(std::string_view name) {
  return memberByName(kContainerTypes, name);
}

// "ctn_<epoch microseconds>".
std::string newContainerId();

class ContainerSpec {
 public:
  // Callers use designated initialisers, which must follow this order; moving a member breaks
  // their code.
  struct Fields {
    // Empty only on the way in; a constructed spec has an id.
    std::string id{};  // empty: a new id
    std::string name{};
    double innerLengthMm = 0;
    double innerWidthMm = 0;
    double innerHeightMm = 0;
    double doorWidthMm = 0;   // 0: no door limit
    double doorHeightMm = 0;  // 0: no door limit
    double maxPayloadKg = 0;  // 0: no limit
    double tareWeightKg = 0;
    double freightCost = 0;   // 0: unknown
    ContainerType type = ContainerType::custom;
    // The preset table sets this to true; otherwise it stays false unless the caller or the JSON
    // says so.
    bool builtIn = false;
    std::string note{};

    // Compares doubles exactly, so sizes that differ only by rounding count as different.
    bool operator==(const Fields&) const = default;
  };

  explicit ContainerSpec(Fields fields);
  Fields fields() const;

  // Strings are returned by reference and stay valid only as long as this spec does.
  const std::string& id() const { return f_.id; }
  const std::string& name() const { return f_.name; }
  double innerLengthMm() const { return f_.innerLengthMm; }
  double innerWidthMm() const { return f_.innerWidthMm; }
  double innerHeightMm() const { return f_.innerHeightMm; }
  double doorWidthMm() const { return f_.doorWidthMm; }
  double doorHeightMm() const { return f_.doorHeightMm; }
  double maxPayloadKg() const { return f_.maxPayloadKg; }
  double tareWeightKg() const { return f_.tareWeightKg; }
  double freightCost() const { return f_.freightCost; }
  ContainerType type() const { return f_.type; }
  bool builtIn() const { return f_.builtIn; }
  const std::string& note() const { return f_.note; }

  // Cubic millimetres.
  double innerVolumeMm3() const { return f_.innerLengthMm * f_.innerWidthMm * f_.innerHeightMm; }
  // (L/1000)(W/1000)(H/1000), cubic metres.
  double innerVolumeM3() const;

  // Rests on the comparison of Fields, so the id counts too: two specs of equal size with
  // different ids are not equal.
  bool operator==(const ContainerSpec&) const = default;

 private:
  Fields f_;
};

// The seventeen built-in types, built fresh on each call, in their fixed order.
std::vector<ContainerSpec> builtInPresets();
// Empty when no built-in type has this id.
std::optional<ContainerSpec> presetById(std::string_view id);

Json toJson(const ContainerSpec& spec);
ContainerSpec containerSpecFromJson(const Json& value);

}  // namespace boxvane
