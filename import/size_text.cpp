#include "import/size_text.h"

#include <string>
#include <vector>

#include "import/unit_text.h"

namespace boxvane::import {
namespace {

// "×" (U+00D7) and "✕" (U+2715) besides the ASCII forms; the full-width
// "＊" and "Ｘ" are plain after folding.
constexpr std::string_view kTimesSigns[] = {"\xC3\x97", "\xE2\x9C\x95", "x", "*"};

std::vector<std::string> splitAtTimes(const std::string& folded) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < folded.size();) {
    bool sign = false;
    for (std::string_view s : kTimesSigns) {
      if (folded.compare(i, s.size(), s) == 0) {
        parts.emplace_back();
        i += s.size();
        sign = true;
        break;
      }
    }
    if (!sign) parts.back() += folded[i++];
  }
  return parts;
}

}  // namespace

std::optional<std::array<NumberWithUnit, 3>> splitSizeText(std::string_view text) {
  const std::vector<std::string> parts = splitAtTimes(foldText(text));
  if (parts.size() != 3) return std::nullopt;
  std::array<NumberWithUnit, 3> sizes;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto number = readNumber(parts[i]);
    if (!number) return std::nullopt;
    sizes[i] = *number;
  }
  // "60×40×40cm": the trailing unit is the unit of the whole size.
  if (!sizes[2].unit.empty() && lengthUnitFromText(sizes[2].unit)) {
    for (std::size_t i = 0; i < 2; ++i) {
      if (sizes[i].unit.empty()) sizes[i].unit = sizes[2].unit;
    }
  }
  return sizes;
}

}  // namespace boxvane::import
