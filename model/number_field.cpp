/*
 * Turns the text of an editor field into a value, no value, or a refusal whose message quotes the
 * field's label. The rule makers supply the limits, and readNumberField applies them after
 * parseTypedDecimal has settled what the comma means. Integer fields differ in that a value
 * outside the range is clamped, not refused, unless it is negative.
 */
#include "model/number_field.h"

#include <algorithm>

#include "model/number_text.h"

namespace boxvane {
namespace {

constexpr double kMaxLengthCm = 10000;      // 100 m
constexpr double kMaxWeightKg = 1000000;    // 1,000 t
// U+FF0C, the comma of a Chinese input method.
constexpr std::string_view kWideComma = "\xEF\xBC\x8C";

std::string quoted(const std::string& field) { return "「" + field + "」"; }

}  // namespace

NumberFieldRule lengthCmField(std::string field) {
  return {std::move(field), kMaxLengthCm, "100 m", false};
}

NumberFieldRule weightKgField(std::string field) {
  return {std::move(field), kMaxWeightKg, "1000 t", false};
}

// The zero maximum switches the upper limit off; negative amounts are still refused.
NumberFieldRule moneyField(std::string field) { return {std::move(field), 0, {}, false}; }

std::optional<double> parseTypedDecimal(std::string_view text) {
  std::string t = trimBlanks(text);
  // Each pass removes one wide comma and puts an ASCII one in its place, so the search ends once
  // none is left.
  for (std::size_t at = t.find(kWideComma); at != std::string::npos; at = t.find(kWideComma)) {
    t.replace(at, kWideComma.size(), ",");
  }
  // One comma and no point: the comma is the decimal separator. Anything
  // else with a comma (thousands groups, two separators) is ambiguous.
  const std::size_t comma = t.find(',');
  // "40,5" becomes 40.5, while "1,234,5" and "1,234.5" give nothing.
  if (comma != std::string::npos) {
    if (t.find(',', comma + 1) != std::string::npos || t.find('.') != std::string::npos) {
      return std::nullopt;
    }
    t[comma] = '.';
  }
  return parseDecimal(t);
}

std::string notANumberText(const std::string& field) { return quoted(field) + "请输入数字"; }

std::string notAnIntegerText(const std::string& field) { return quoted(field) + "请输入整数"; }

std::string negativeText(const std::string& field) { return quoted(field) + "不能为负数"; }

std::string tooLargeText(const std::string& field, const std::string& maxText) {
  return quoted(field) + "不能超过 " + maxText;
}

std::string netOverGrossText(const std::string& netField, const std::string& grossField) {
  return quoted(netField) + "不能大于" + quoted(grossField);
}

FieldReading readNumberField(std::string_view text, const NumberFieldRule& rule) {
  // Must come before parsing, because an empty text also parses to nothing and would be refused as
  // not a number.
  if (trimBlanks(text).empty()) return std::optional<double>{};
  const std::optional<double> value = parseTypedDecimal(text);
  if (!value) return FieldRefusal{notANumberText(rule.field)};
  if (*value < 0 && !rule.allowNegative) return FieldRefusal{negativeText(rule.field)};
  // The limit itself is accepted: 10000 passes in a length field and 10000.5 does not. The lower
  // bound matters only to rules that allow negatives, as the others have returned by now.
  if (rule.max > 0 && (*value > rule.max || *value < -rule.max)) {
    return FieldRefusal{tooLargeText(rule.field, rule.maxText)};
  }
  return value;
}

IntegerReading readIntegerField(std::string_view text, const IntegerFieldRule& rule) {
  if (trimBlanks(text).empty()) return std::optional<long long>{};
  const std::optional<long long> value = parseInteger(text);
  if (!value) return FieldRefusal{notAnIntegerText(rule.field)};
  if (*value < 0) return FieldRefusal{negativeText(rule.field)};
  // With a range of 1 to 999, "0" reads as 1 and "5000" as 999. std::clamp requires min not to
  // exceed max, so a rule must keep that order.
  return std::optional<long long>{std::clamp(*value, rule.min, rule.max)};
}

}  // namespace boxvane
