#pragma once
// One cell holding all three sizes of a box, as packing lists often write
// them: "60×40×40", "60x40x40", "60*40*40 cm", "60cm × 40cm × 40cm".

#include <array>
#include <optional>
#include <string_view>

#include "import/cell_values.h"

namespace boxvane::import {

// Length, width and height in the order written. A unit after the last
// number stands for all three unless a number names its own. Nothing when
// the text is not three numbers joined by ×, x, X or *.
std::optional<std::array<NumberWithUnit, 3>> splitSizeText(std::string_view text);

}  // namespace boxvane::import
