#pragma once
// Units as people write them in spreadsheets: "mm", "厘米", "公分", "in",
// "英寸", "kg", "公斤", "lbs", "磅" (letter case and blanks ignored).

#include <optional>
#include <string>
#include <string_view>

#include "model/units.h"

namespace boxvane::import {

std::optional<LengthUnit> lengthUnitFromText(std::string_view text);
std::optional<WeightUnit> weightUnitFromText(std::string_view text);

// ASCII lower case, blanks removed, full-width ASCII forms made plain.
std::string foldText(std::string_view text);

}  // namespace boxvane::import
