/*
 * Reads the text of a table cell as a number with an optional unit, as yes or no, or as a colour.
 * Each reader returns nothing when the text is empty or does not fit, and leaves the wording of
 * the problem to its caller.
 */
#include "import/cell_values.h"

#include <array>

#include "import/unit_text.h"
#include "model/number_text.h"

namespace boxvane::import {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "1,200,000" -> "1200000"; "60,5" -> "60.5"; other commas stay (and fail).
std::string normaliseCommas(const std::string& t) {
  if (t.find(',') == std::string::npos) return t;
  // A single comma with no dot is a decimal comma unless exactly three digits follow: "60,5"
  // becomes 60.5, while "1,200" goes on to the grouping below and becomes 1200.
  if (t.find('.') == std::string::npos && t.find(',') == t.rfind(',')) {
    const auto comma = t.find(',');
    const std::size_t after = t.size() - comma - 1;
    bool digitsAfter = after > 0;
    for (std::size_t i = comma + 1; i < t.size(); ++i) digitsAfter = digitsAfter && isDigit(t[i]);
    if (digitsAfter && after != 3) return t.substr(0, comma) + "." + t.substr(comma + 1);
  }
  // Thousands groups: every comma followed by exactly three digits.
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != ',') {
      out += t[i];
      continue;
    }
    std::size_t k = i + 1;
    while (k < t.size() && isDigit(t[k])) ++k;
    // One badly grouped comma gives the whole text back unchanged, as in "12,34,567". In "1,200.5"
    // the digit count stops at the dot, so the group is accepted.
    if (k - i - 1 != 3 || i == 0 || !isDigit(t[i - 1])) return t;
  }
  return out;
}

}  // namespace

std::optional<NumberWithUnit> readNumber(std::string_view text) {
  const std::string trimmed = trimBlanks(text);
  if (trimmed.empty()) return std::nullopt;
  if (auto plain = parseDecimal(normaliseCommas(trimmed))) return NumberWithUnit{*plain, {}};
  // A unit written after the number.
  std::size_t end = 0;
  // For "60,5 cm" the scan stops at the blank: "60,5" becomes 60.5 and the rest, folded, is the
  // unit. A sign counts only as the first character.
  while (end < trimmed.size() && (isDigit(trimmed[end]) || trimmed[end] == '.' ||
                                  trimmed[end] == ',' || (end == 0 && trimmed[end] == '-') ||
                                  (end == 0 && trimmed[end] == '+'))) {
    ++end;
  }
  if (end == 0 || end == trimmed.size()) return std::nullopt;
  const auto value = parseDecimal(normaliseCommas(trimmed.substr(0, end)));
  if (!value) return std::nullopt;
  const std::string unit = foldText(trimmed.substr(end));
  if (unit.empty()) return std::nullopt;
  return NumberWithUnit{*value, unit};
}

std::optional<bool> readYesNo(std::string_view text) {
  static constexpr std::array<std::string_view, 10> kYes{
      "是", "y", "yes", "true", "1", "√", "✓", "✔", "仅正放", "正放"};
  static constexpr std::array<std::string_view, 10> kNo{
      "否", "n", "no", "false", "0", "×", "✗", "✘", "x", "不限"};
  // New words must be listed in the form foldText yields, or they never match.
  const std::string folded = foldText(text);
  for (auto word : kYes) {
    if (folded == word) return true;
  }
  for (auto word : kNo) {
    if (folded == word) return false;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> readColour(std::string_view text) {
  std::string t = foldText(text);
  if (t.empty()) return std::nullopt;
  bool hex = false;
  if (t.front() == '#') {
    t.erase(0, 1);
    hex = true;
  } else if (t.size() > 2 && t[0] == '0' && t[1] == 'x') {
    t.erase(0, 2);
    hex = true;
  }
  auto hexDigits = [&] {
    for (char c : t) {
      if (!isDigit(c) && (c < 'a' || c > 'f')) return false;
    }
    return true;
  };
  // Six bare hex digits are enough, so "123456" is read as hexadecimal and not as a decimal
  // number; eight need a # or 0x in front.
  if ((hex || t.size() == 6) && (t.size() == 6 || t.size() == 8) && hexDigits()) {
    std::uint32_t value = 0;
    for (char c : t) value = value * 16 + static_cast<std::uint32_t>(isDigit(c) ? c - '0' : c - 'a' + 10);
    // Six digits get full opacity in the top byte, so "#ff8000" gives 0xFFFF8000; eight digits
    // bring their own top byte.
    return t.size() == 6 ? (0xFF000000u | value) : value;
  }
  // A marked value of the wrong length, such as "#123", is not tried again as a decimal number.
  if (hex) return std::nullopt;
  const auto number = parseInteger(t);
  if (!number || *number < 0 || *number > 0xFFFFFFFFLL) return std::nullopt;
  return static_cast<std::uint32_t>(*number);
}

}  // namespace boxvane::import
