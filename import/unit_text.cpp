/*
 * Recognises unit words by folding the text to one spelling and comparing it with fixed tables.
 * The whole folded text must equal a table word, so "60cm" finds nothing and the number has to be
 * split off first. Table words must themselves be in folded form, or they could never match.
 */
#include "import/unit_text.h"

#include <array>
#include <utility>

#include "model/number_text.h"

namespace boxvane::import {
namespace {

// The array size must equal the number of entries: a larger one would add empty words at the end,
// and blank text would then match a unit.
constexpr std::array<std::pair<std::string_view, LengthUnit>, 17> kLengthWords{{
    {"mm", LengthUnit::mm},     {"毫米", LengthUnit::mm},   {"cm", LengthUnit::cm},
    {"厘米", LengthUnit::cm},   {"公分", LengthUnit::cm},   {"m", LengthUnit::m},
    {"米", LengthUnit::m},      {"in", LengthUnit::inch},   {"inch", LengthUnit::inch},
    {"inches", LengthUnit::inch}, {"\"", LengthUnit::inch}, {"英寸", LengthUnit::inch},
    {"ft", LengthUnit::ft},     {"feet", LengthUnit::ft},   {"foot", LengthUnit::ft},
    {"英尺", LengthUnit::ft},   {"'", LengthUnit::ft},
}};

constexpr std::array<std::pair<std::string_view, WeightUnit>, 13> kWeightWords{{
    {"kg", WeightUnit::kg},     {"kgs", WeightUnit::kg},    {"千克", WeightUnit::kg},
    {"公斤", WeightUnit::kg},   {"lb", WeightUnit::lb},     {"lbs", WeightUnit::lb},
    {"磅", WeightUnit::lb},     {"pound", WeightUnit::lb},  {"pounds", WeightUnit::lb},
    {"g", WeightUnit::g},       {"克", WeightUnit::g},      {"t", WeightUnit::t},
    {"吨", WeightUnit::t},
}};

}  // namespace

std::string foldText(std::string_view text) {
  const std::string trimmed = trimBlanks(text);
  std::string out;
  out.reserve(trimmed.size());
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    const auto c = static_cast<unsigned char>(trimmed[i]);
    // Full-width forms U+FF01..U+FF5E are EF BC 81..EF BD 9E.
    if (c == 0xEF && i + 2 < trimmed.size()) {
      const auto b = static_cast<unsigned char>(trimmed[i + 1]);
      const auto d = static_cast<unsigned char>(trimmed[i + 2]);
      if ((b == 0xBC && d >= 0x81) || (b == 0xBD && d <= 0x9E)) {
        // Rebuilds the code point and shifts it to ASCII: "ｃ" is EF BD 83, so 0xFF00 + 64 + 3 =
        // 0xFF43, and 0xFF43 - 0xFF01 + 0x21 = 0x63, "c".
        const int cp = 0xFF00 + ((b - 0xBC) * 64) + (d - 0x80);
        char plain = static_cast<char>(cp - 0xFF01 + 0x21);
        // Lowered here because the continue below skips the ASCII lowering at the end of the loop.
        if (plain >= 'A' && plain <= 'Z') plain = static_cast<char>(plain - 'A' + 'a');
        out += plain;
        i += 2;
        continue;
      }
    }
    if (c == 0xE3 && i + 2 < trimmed.size() && trimmed[i + 1] == '\x80' &&
        trimmed[i + 2] == '\x80') {
      i += 2;  // ideographic space
      continue;
    }
    // Blanks inside the text go too, so "k g" folds to "kg".
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  }
  return out;
}

std::optional<LengthUnit> lengthUnitFromText(std::string_view text) {
  const std::string folded = foldText(text);
  for (const auto& [word, unit] : kLengthWords) {
    if (folded == word) return unit;
  }
  return std::nullopt;
}

std::optional<WeightUnit> weightUnitFromText(std::string_view text) {
  const std::string folded = foldText(text);
  for (const auto& [word, unit] : kWeightWords) {
    if (folded == word) return unit;
  }
  return std::nullopt;
}

}  // namespace boxvane::import
