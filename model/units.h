/*
 * Each unit's enum value, stored name, Chinese label, symbol and factor to the base unit sit
 * together in one constexpr table row. info() goes from enum value to row, and the two FromSymbol
 * functions go back from symbol to enum by scanning the same tables. A new unit therefore needs an
 * enumerator, a row and a larger array size.
 */
#pragma once
// Length and weight units kept on records for display. Inside the program
// lengths are millimetres and masses kilograms.

#include <array>
#include <optional>
#include <string_view>

#include "model/enum_table.h"

namespace boxvane {

enum class LengthUnit { mm, cm, m, inch, ft };

struct LengthUnitInfo {
  LengthUnit member;
  std::string_view name;
  std::string_view label;
  std::string_view symbol;
  // Multiply by this to get millimetres, divide to go back: 2 ft is 2 × 304.8 = 609.6 mm.
  double mmPerUnit;
};

inline constexpr std::array<LengthUnitInfo, 5> kLengthUnits{{
    {LengthUnit::mm, "mm", "毫米", "mm", 1.0},
    {LengthUnit::cm, "cm", "厘米", "cm", 10.0},
    {LengthUnit::m, "m", "米", "m", 1000.0},
    {LengthUnit::inch, "inch", "英寸", "in", 25.4},
    {LengthUnit::ft, "ft", "英尺", "ft", 304.8},
}};

enum class WeightUnit { g, kg, t, lb };

struct WeightUnitInfo {
  WeightUnit member;
  std::string_view name;
  std::string_view label;
  std::string_view symbol;
  double kgPerUnit;
};

inline constexpr std::array<WeightUnitInfo, 4> kWeightUnits{{
    {WeightUnit::g, "g", "克", "g", 0.001},
    {WeightUnit::kg, "kg", "千克", "kg", 1.0},
    {WeightUnit::t, "t", "吨", "t", 1000.0},
    {WeightUnit::lb, "lb", "磅", "lb", 0.45359237},
}};

constexpr const LengthUnitInfo& info(LengthUnit u) { return rowOf(kLengthUnits, u); }
constexpr const WeightUnitInfo& info(WeightUnit u) { return rowOf(kWeightUnits, u); }

// Units are stored by symbol: "in" is inch, "inch" matches nothing.
constexpr std::optional<LengthUnit> lengthUnitFromSymbol(std::string_view symbol) {
  for (const auto& row : kLengthUnits) {
    if (row.symbol == symbol) return row.member;
  }
  // The match is exact and case-sensitive, so "MM" or an empty text ends here and the caller has
  // to choose a fallback.
  return std::nullopt;
}
constexpr std::optional<WeightUnit> weightUnitFromSymbol(std::string_view symbol) {
  for (const auto& row : kWeightUnits) {
    if (row.symbol == symbol) return row.member;
  }
  return std::nullopt;
}

}  // namespace boxvane
