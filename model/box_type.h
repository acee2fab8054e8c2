#pragma once
// A cargo type: real and loading dimensions, weights, stack class, colour and
// its six orientation rules.

#include <cstdint>
#include <optional>
#include <string>

#include "model/box_identity.h"
#include "model/date_time.h"
#include "model/json.h"
#include "model/orientation_rule.h"
#include "model/units.h"

namespace boxvane {

inline constexpr std::uint32_t kDefaultBoxColor = 0xFF4A90D9;

// "box_<epoch microseconds>_<process-wide sequence>"; thread-safe.
std::string newBoxTypeId();

class BoxType {
 public:
  // Named values for construction; unset optionals are filled in.
  struct Fields {
    std::string id{};  // empty: a new id
    std::string name{};
    std::string description{};
    double realLengthMm = 0;
    double realWidthMm = 0;
    double realHeightMm = 0;
    std::optional<double> loadLengthMm{};  // default: the real dimension
    std::optional<double> loadWidthMm{};
    std::optional<double> loadHeightMm{};
    double grossWeightKg = 0;
    std::optional<double> netWeightKg{};  // default: gross
    double price = 0;
    int stackClass = kDefaultStackClass;
    std::uint32_t colorValue = kDefaultBoxColor;
    OrientationRules rules{};  // default rule set
    LengthUnit lengthUnit = LengthUnit::cm;
    WeightUnit weightUnit = WeightUnit::kg;
    std::optional<LocalDateTime> updatedAt{};  // default: now
  };

  explicit BoxType(Fields fields);

  // Every field set, for "copy with": take fields(), change some, construct.
  Fields fields() const;

  const std::string& id() const { return identity_.id(); }
  const std::string& name() const { return identity_.name(); }
  // Id and name as the placed boxes of this type share them.
  const BoxIdentity& identity() const { return identity_; }
  const std::string& description() const { return description_; }
  double realLengthMm() const { return realLengthMm_; }
  double realWidthMm() const { return realWidthMm_; }
  double realHeightMm() const { return realHeightMm_; }
  double loadLengthMm() const { return loadLengthMm_; }
  double loadWidthMm() const { return loadWidthMm_; }
  double loadHeightMm() const { return loadHeightMm_; }
  double grossWeightKg() const { return grossWeightKg_; }
  double netWeightKg() const { return netWeightKg_; }
  double price() const { return price_; }
  int stackClass() const { return stackClass_; }
  std::uint32_t colorValue() const { return colorValue_; }
  const OrientationRules& rules() const { return rules_; }
  LengthUnit lengthUnit() const { return lengthUnit_; }
  WeightUnit weightUnit() const { return weightUnit_; }
  const LocalDateTime& updatedAt() const { return updatedAt_; }

  // Load dimension of an edge.
  double loadDimension(BoxEdge edge) const;
  // loadLength x loadWidth x loadHeight, cubic millimetres.
  double loadVolumeMm3() const { return loadLengthMm_ * loadWidthMm_ * loadHeightMm_; }
  double loadVolumeM3() const { return loadVolumeMm3() / 1e9; }
  bool hasRestrictedRule() const { return rules_.anyRestricted(); }

  bool operator==(const BoxType&) const = default;

 private:
  BoxIdentity identity_;
  std::string description_;
  double realLengthMm_, realWidthMm_, realHeightMm_;
  double loadLengthMm_, loadWidthMm_, loadHeightMm_;
  double grossWeightKg_, netWeightKg_, price_;
  int stackClass_;
  std::uint32_t colorValue_;
  OrientationRules rules_;
  LengthUnit lengthUnit_;
  WeightUnit weightUnit_;
  LocalDateTime updatedAt_;
};

// "标准纸箱 60×40×40", fresh id, updatedAt now.
BoxType sampleBoxType();

Json toJson(const BoxType& box);
// Throws DecodeError on a value of the wrong JSON type.
BoxType boxTypeFromJson(const Json& value);

}  // namespace boxvane
