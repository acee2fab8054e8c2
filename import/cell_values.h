#pragma once
// Reading one cell's text as the value of a field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace boxvane::import {

struct NumberWithUnit {
  double value = 0;
  std::string unit;  // folded text after the number ("cm" in "60 cm"), may be empty
};

// "60", "60.5", "1,200" (thousands), "60,5" (a decimal comma), "60 cm",
// "18kg". Nothing when no number leads the text.
std::optional<NumberWithUnit> readNumber(std::string_view text);

// 是/否, Y/N, yes/no, true/false, 1/0, √/×, ✓/✗; nothing for other texts.
std::optional<bool> readYesNo(std::string_view text);

// "#RRGGBB", "RRGGBB", "#AARRGGBB", "0xAARRGGBB" or a decimal ARGB integer;
// six digits are opaque.
std::optional<std::uint32_t> readColour(std::string_view text);

}  // namespace boxvane::import
