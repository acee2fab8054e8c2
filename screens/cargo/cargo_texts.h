#pragma once
// How the cargo screens show the numbers of a box type (UTF-8, no Qt).

#include <cstdint>
#include <string>

#include "model/box_type.h"

namespace boxvane::screens::cargo {

// Editor fields. Empty for 0 mm; centimetres with one decimal unless the
// millimetres are a whole multiple of 10 (600 -> "60", 605 -> "60.5").
std::string centimetreText(double mm);
// Empty for 0; one decimal when there is a fractional part (18.25 -> "18.3").
std::string weightText(double kg);
// Empty for 0; else the shortest decimal text ("12.0", "12.5").
std::string priceText(double price);

// Loading dimensions in whole centimetres joined by `separator`, then
// " cm · " and the gross weight with `weightDecimals` decimals:
// "60 × 40 × 40 cm · 18.0 kg" (cards) or "60×40×40 cm · 18 kg" (lists).
std::string loadSizeLine(const BoxType& box, const std::string& separator, int weightDecimals);

// The colour of a box type left on automatic, from its list index: palette
// entry i mod 24, its variant i div 24 past the first round.
std::uint32_t autoColor(int index);

// The library copy of `box`: a new id, " 副本" after the name, updated now,
// everything else as it was.
BoxType copyOfCargo(const BoxType& box);

inline constexpr const char* kCopySuffix = " 副本";

// What an orientation means for the box, beside its letter in the rule
// editor: the face it stands on and the edge that runs along the
// container's length, e.g. "长×宽朝下，长沿柜长" for A.
std::string orientationHint(OrientationId orientation);

}  // namespace boxvane::screens::cargo
